import QtQuick
import QtQuick.Controls
import QtTest
import OrvaneDict
import AccountTesting
import "../../support/qml/find.js" as Find

Item {
    id: host
    width: 420
    height: 760

    Component {
        id: pageComponent
        SigninPage { width: host.width; height: host.height }
    }

    SignalSpy { id: loadings; target: ToastLayer; signalName: "loadingChanged" }

    TestCase {
        name: "SigninPage"
        when: windowShown

        function init() {
            ToastLayer.closeAll()
            loadings.clear()
        }

        function typeText(text) {
            for (const c of text) {
                if (c === "@")
                    keyClick(Qt.Key_At)
                else if (c === ".")
                    keyClick(Qt.Key_Period)
                else if (c >= "A" && c <= "Z")
                    keyClick(c, Qt.ShiftModifier)
                else
                    keyClick(c)
            }
        }
        function visibleFind(page, name) {
            const item = findChild(page, name)
            return item && item.visible ? item : null
        }

        function test_emailStepHintAndButton() {
            const page = createTemporaryObject(pageComponent, host)
            const field = findChild(page, "email_text_field")
            verify(field)
            verify(!findChild(page, "password_text_field"))
            const button = findChild(page, "signinPrimaryButton")
            compare(button.control.text, S.button_continue)
            verify(!button.control.enabled)
            verify(!visibleFind(page, "emailHint"))
            verify(Find.byText(page, S.will_automatically_register_if_user_not_exists))

            field.forceActiveFocus()
            typeText("a@")
            compare(page.viewModel.input.email, "a@")
            verify(visibleFind(page, "emailHint"))
            verify(!button.control.enabled)
            typeText("b.de")
            tryVerify(() => !visibleFind(page, "emailHint"))
            verify(button.control.enabled)

            // The clear icon empties the field and hides the hint.
            const clear = findChild(field, "clearButton")
            compare(clear.Accessible.name, S.clear)
            mouseClick(clear)
            tryCompare(field, "text", "")
            tryCompare(page.viewModel.input, "email", "")
            verify(!button.control.enabled)
            verify(!visibleFind(page, "emailHint"))
        }

        function test_passwordStep() {
            const page = createTemporaryObject(pageComponent, host)
            findChild(page, "email_text_field").forceActiveFocus()
            typeText("Anna@Example.de")
            AccountTesting.toPasswordStep(page.viewModel.input)
            tryVerify(() => !findChild(page, "email_text_field"))
            const password = findChild(page, "password_text_field")
            verify(password)
            compare(password.echoMode, TextInput.Password)
            compare(password.passwordCharacter, "\u2022")
            verify(password.Accessible.passwordEdit)
            compare(findChild(page, "shownEmail").text, "anna@example.de")
            verify(Find.byText(page, S.please_enter_password))
            const button = findChild(page, "signinPrimaryButton")
            compare(button.control.text, S.signup)
            verify(!visibleFind(page, "forgotPasswordButton"))

            password.forceActiveFocus()
            typeText("short")
            verify(visibleFind(page, "passwordHint"))
            typeText("12345")
            verify(!visibleFind(page, "passwordHint"))
            // The terms box is not ticked yet.
            verify(!button.control.enabled)
            const box = findChild(page, "tcCheckBox")
            mouseClick(box)
            verify(page.viewModel.checkedAgreeTC)
            verify(box.checked)
            verify(button.control.enabled)
            // A link opens the terms without ticking the box.
            mouseClick(findChild(page, "tcLink"))
            verify(page.viewModel.checkedAgreeTC)
            tryCompare(WebViewSheetModel, "open", true)
            WebViewSheetModel.close()

            AccountTesting.setEmailExists(page.viewModel, true)
            compare(button.control.text, S.signin)
            verify(visibleFind(page, "forgotPasswordButton"))

            mouseClick(findChild(page, "changeEmailButton"))
            verify(findChild(page, "email_text_field"))
            verify(!visibleFind(page, "forgotPasswordButton"))
            const email = findChild(page, "email_text_field")
            tryCompare(email, "selectedText", "Anna@Example.de")
            verify(email.activeFocus)
        }

        // Enter in the e-mail field continues and Enter in the password field signs up, each only
        // when its button is enabled (the check and the sign-up show the loading overlay at once).
        function test_enterRunsTheStepsButton() {
            const page = createTemporaryObject(pageComponent, host)
            const email = findChild(page, "email_text_field")
            email.forceActiveFocus()
            typeText("anna@")
            keyClick(Qt.Key_Return)
            compare(loadings.count, 0)
            typeText("example.de")
            keyClick(Qt.Key_Enter)
            verify(loadings.count > 0)
            ToastLayer.closeAll()

            AccountTesting.toPasswordStep(page.viewModel.input)
            const password = findChild(page, "password_text_field")
            tryVerify(() => password.activeFocus)
            typeText("secret123")
            loadings.clear()
            keyClick(Qt.Key_Return)
            compare(loadings.count, 0)
            page.viewModel.toggleAgreeTC()
            password.forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(loadings.count > 0)
            ToastLayer.closeAll()
        }

        function test_passwordMenuHasNoCopyOrCut() {
            const page = createTemporaryObject(pageComponent, host)
            const emailMenu = findChild(page, "email_text_field").editMenu
            compare(emailMenu.count, 4)
            AccountTesting.toPasswordStep(page.viewModel.input)
            const menu = findChild(page, "password_text_field").editMenu
            compare(menu.count, 2)
            compare(menu.itemAt(0).text, EditMenuTexts.label("paste"))
            compare(menu.itemAt(1).text, S.select_all)
        }

        function test_fieldsTakeTheThemesUnderlineAndSelection() {
            const page = createTemporaryObject(pageComponent, host)
            const field = findChild(page, "email_text_field")
            const line = findChild(field, "fieldUnderline")
            tryVerify(() => field.width > 100)
            compare(line.width, field.width)
            compare(line.y + line.height, field.height)
            compare(line.color, ThemeUtils.theme.inputBorder)
            compare(ThemeUtils.theme.inputBorder, ThemeUtils.colorC2)
            field.forceActiveFocus()
            compare(line.height, ThemeUtils.theme.inputFocusedBorderWidth)
            findChild(page, "primaryButtonControl").forceActiveFocus()
            compare(line.height, ThemeUtils.theme.inputBorderWidth)
            compare(field.selectionColor, ThemeUtils.theme.textSelection)
        }

        function test_noWeChatButtonOnDesktop() {
            const page = createTemporaryObject(pageComponent, host)
            wait(50)
            verify(!Find.byText(page, "微信账号登录"))
        }
    }
}
