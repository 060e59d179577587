import QtQuick
import QtQuick.Controls
import QtTest
import OrvaneDict
import AccountTesting

Item {
    id: host
    width: 420
    height: 760

    Component {
        id: pageComponent
        SigninPage { width: host.width; height: host.height }
    }

    TestCase {
        name: "SigninPage"
        when: windowShown

        function find(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function findText(item, text) {
            if (item.text === text && item.visible)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findText(item.children[i], text)
                if (found)
                    return found
            }
            return null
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
            const item = find(page, name)
            return item && item.visible ? item : null
        }

        function test_emailStepHintAndButton() {
            const page = createTemporaryObject(pageComponent, host)
            const field = find(page, "email_text_field")
            verify(field)
            verify(!find(page, "password_text_field"))
            const button = find(page, "signinPrimaryButton")
            compare(button.control.text, S.button_continue)
            verify(!button.control.enabled)
            verify(!visibleFind(page, "emailHint"))
            verify(findText(page, S.will_automatically_register_if_user_not_exists))

            field.forceActiveFocus()
            typeText("a@")
            compare(page.viewModel.input.email, "a@")
            verify(visibleFind(page, "emailHint"))
            verify(!button.control.enabled)
            typeText("b.de")
            tryVerify(() => !visibleFind(page, "emailHint"))
            verify(button.control.enabled)

            // The clear icon empties the field and hides the hint.
            const clear = find(field, "clearButton")
            compare(clear.Accessible.name, S.clear)
            mouseClick(clear)
            tryCompare(field, "text", "")
            tryCompare(page.viewModel.input, "email", "")
            verify(!button.control.enabled)
            verify(!visibleFind(page, "emailHint"))
        }

        function test_passwordStep() {
            const page = createTemporaryObject(pageComponent, host)
            find(page, "email_text_field").forceActiveFocus()
            typeText("Anna@Example.de")
            AccountTesting.toPasswordStep(page.viewModel.input)
            verify(!find(page, "email_text_field"))
            const password = find(page, "password_text_field")
            verify(password)
            compare(password.echoMode, TextInput.Password)
            compare(password.passwordCharacter, "\u2022")
            verify(password.Accessible.passwordEdit)
            compare(find(page, "shownEmail").text, "anna@example.de")
            verify(findText(page, S.please_enter_password))
            const button = find(page, "signinPrimaryButton")
            compare(button.control.text, S.signup)
            verify(!visibleFind(page, "forgotPasswordButton"))

            password.forceActiveFocus()
            typeText("short")
            verify(visibleFind(page, "passwordHint"))
            typeText("12345")
            verify(!visibleFind(page, "passwordHint"))
            // The terms box is not ticked yet.
            verify(!button.control.enabled)
            const box = find(page, "tcCheckBox")
            mouseClick(box)
            verify(page.viewModel.checkedAgreeTC)
            verify(box.checked)
            verify(button.control.enabled)
            // A link opens the terms without ticking the box.
            mouseClick(find(page, "tcLink"))
            verify(page.viewModel.checkedAgreeTC)
            tryCompare(WebViewSheetModel, "open", true)
            WebViewSheetModel.close()

            AccountTesting.setEmailExists(page.viewModel, true)
            compare(button.control.text, S.signin)
            verify(visibleFind(page, "forgotPasswordButton"))

            mouseClick(find(page, "changeEmailButton"))
            verify(find(page, "email_text_field"))
            verify(!visibleFind(page, "forgotPasswordButton"))
            const email = find(page, "email_text_field")
            tryCompare(email, "selectedText", "Anna@Example.de")
            verify(email.activeFocus)
        }

        function test_passwordMenuHasNoCopyOrCut() {
            const page = createTemporaryObject(pageComponent, host)
            const emailMenu = find(page, "email_text_field").editMenu
            compare(emailMenu.count, 4)
            AccountTesting.toPasswordStep(page.viewModel.input)
            const menu = find(page, "password_text_field").editMenu
            compare(menu.count, 2)
            compare(menu.itemAt(0).text, EditMenuTexts.label("paste"))
            compare(menu.itemAt(1).text, S.select_all)
        }

        function test_noWeChatButtonOnDesktop() {
            const page = createTemporaryObject(pageComponent, host)
            wait(50)
            verify(!findText(page, "微信账号登录"))
        }
    }
}
