import QtQuick
import QtQuick.Controls
import QtTest
import OrvaneDict
import AccountTesting

Item {
    id: host
    width: 420
    height: 760

    Component { id: accountPage; AccountPage { width: host.width; height: host.height } }
    Component { id: meMenuPage; MeMenuPage { width: host.width; height: host.height } }
    Component { id: linkPage; LinkEmailPage { width: host.width; height: host.height } }
    Component { id: updatePage; UpdateEmailPage { width: host.width; height: host.height } }
    Component { id: forgotPage; ForgotPassPage { width: host.width; height: host.height } }
    Component { id: contactPage; ContactPage { width: host.width; height: host.height } }
    Component { id: aboutPage; AboutPage { width: host.width; height: host.height } }
    Component { id: exportPage; ExportWordbookPage { width: host.width; height: host.height } }
    Component { id: menuCell; MenuCell { width: 480; label: S.email; actionText: S.update } }

    // As in the window: the pages and the overlay share a focus scope, which takes the focus
    // back when the focused control of a closing popup goes.
    FocusScope {
        id: scope
        anchors.fill: parent
        focus: true
        ToastOverlay { id: overlay; anchors.fill: parent; z: 10 }
    }

    SignalSpy { id: loadings; target: ToastLayer; signalName: "loadingChanged" }

    TestCase {
        name: "AccountPages"
        when: windowShown

        function init() {
            ToastLayer.closeAll()
            loadings.clear()
        }

        function cleanup() {
            while (Navigator.depth > 1)
                Navigator.goBack()
        }

        function test_accountPageWithoutRecordOffersLogIn() {
            const page = createTemporaryObject(accountPage, scope)
            const row = findChild(page, "userRow")
            compare(row.label, S.login)
            compare(row.Accessible.name, S.login)
            row.Accessible.pressAction()
            compare(Navigator.currentPath, "/signin")
            findChild(page, "contactRow").clicked()
            compare(Navigator.currentPath, "/user/contact")
            findChild(page, "aboutRow").Accessible.pressAction()
            compare(Navigator.currentPath, "/user/about")
            compare(findChild(page, "versionText").text, "")
        }

        function test_meMenuRows() {
            const page = createTemporaryObject(meMenuPage, scope)
            const email = findChild(page, "emailRow")
            compare(email.label, S.email)
            compare(findChild(email, "cellAction").text, S.link)
            compare(findChild(email, "cellValue").text, "")
            email.clicked()
            compare(Navigator.currentPath, "/user/me_menu/link_email")
            findChild(page, "nicknameRow").clicked()
            findChild(page, "wechatRow").clicked()
            compare(Navigator.currentPath, "/user/me_menu/link_email")
            findChild(page, "logOutRow").clicked()
            tryVerify(() => ToastLayer.popupModel.rowCount() === 1)
            ToastLayer.closeAll()
            // The cells are parted by the theme's dividers.
            const divider = findChild(page, "menuDivider")
            compare(divider.color, ThemeUtils.theme.divider)
            compare(divider.opacity, ThemeUtils.theme.dividerThickness)
        }

        // An address that the row has room for shows whole, whatever the fraction of a pixel
        // its text measures.
        function test_meMenuAddressShowsWholeWhereItFits() {
            for (const address of ["lena.neu@example.de", "del.user@example.de", "Lena.Neu@Example.DE",
                                   "anna.lange@beispiel.de", "j.m@example.de", "wortschatz.freund@example.org"]) {
                const cell = createTemporaryObject(menuCell, host, { value: address })
                const value = findChild(cell, "cellValue")
                waitForRendering(cell)
                verify(!value.truncated, address + " at " + value.width + " of " + value.implicitWidth)
            }
        }

        function test_linkNeedsAValidAddressUpdateSendsAnything() {
            const link = createTemporaryObject(linkPage, scope)
            const linkButton = findChild(link, "emailPagePrimaryButton")
            compare(linkButton.control.text, S.button_continue)
            verify(!linkButton.control.enabled)
            compare(findChild(link, "stepHint").text, S.link_email)
            const update = createTemporaryObject(updatePage, scope)
            const updateButton = findChild(update, "emailPagePrimaryButton")
            compare(updateButton.control.text, S.update)
            verify(updateButton.control.enabled)
            compare(findChild(update, "stepHint").text, S.please_enter_email_address)
        }

        function test_forgotPasswordStartsFromTheArgument() {
            const page = createTemporaryObject(forgotPage, scope, { email: "Anna@Example.de" })
            const field = findChild(page, "email_text_field")
            compare(field.text, "Anna@Example.de")
            verify(findChild(page, "emailFormButton").control.enabled)
            verify(!findChild(page, "emailHint").visible)
            const invalid = createTemporaryObject(forgotPage, scope, { email: "anna@" })
            verify(findChild(invalid, "emailHint").visible)
            verify(!findChild(invalid, "emailFormButton").control.enabled)
            const empty = createTemporaryObject(forgotPage, scope)
            verify(!findChild(empty, "emailHint").visible)
            verify(!findChild(empty, "emailFormButton").control.enabled)
        }

        function test_contactTextOutlivesThePage() {
            let page = createTemporaryObject(contactPage, scope)
            const field = findChild(page, "contactMessageField")
            field.forceActiveFocus()
            keyClick("h"); keyClick("i")
            compare(page.message.text, "hi")
            page.destroy()
            wait(0)
            page = createTemporaryObject(contactPage, scope)
            compare(findChild(page, "contactMessageField").text, "hi")
            compare(findChild(page, "supportEmail").text, page.viewModel.supportEmail)
            verify(findChild(page, "contactSubmitButton").control.enabled)
            findChild(page, "contactMessageField").text = ""
            compare(page.message.text, "")
        }

        function test_contactHintWrapsInsideTheField() {
            const page = createTemporaryObject(contactPage, scope, { width: 220 })
            const field = findChild(page, "contactMessageField")
            field.text = ""
            const hint = findChild(page, "contactMessageHint")
            verify(hint.visible)
            compare(hint.text, S.support_message_hint)
            // Narrow enough to need more lines: all of them stay inside the field.
            verify(hint.lineCount > 1)
            verify(hint.y + hint.height <= field.height, hint.height + " in " + field.height)
            field.forceActiveFocus()
            keyClick("x")
            verify(!hint.visible)
            field.text = ""
        }

        function test_exportWithoutAddress() {
            const page = createTemporaryObject(exportPage, scope)
            const field = findChild(page, "email_text_field")
            compare(field.text, "")
            verify(!findChild(page, "emailHint").visible)
            const button = findChild(page, "emailFormButton")
            compare(button.control.text, S.submit)
            verify(!button.control.enabled)
            field.forceActiveFocus()
            keyClick("a")
            verify(findChild(page, "emailHint").visible)
            verify(!button.control.enabled)
        }

        // Logging out and deleting the account cannot be undone: their prompts open on Cancel,
        // Enter cancels, and the keyboard is back on the control that asked.
        function test_destructivePromptsOpenOnCancel_data() {
            return [{ tag: "log out", opener: "logOutRow", text: S.sure_to_log_out },
                    { tag: "delete account", opener: "deleteAccountLink", text: S.delete_account_confirm_text }]
        }
        function test_destructivePromptsOpenOnCancel(data) {
            const page = createTemporaryObject(meMenuPage, scope)
            const opener = findChild(page, data.opener)
            opener.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(overlay, "prompt") !== null)
            compare(findChild(overlay, "promptTitle").text, data.text)
            tryVerify(() => host.Window.activeFocusItem && host.Window.activeFocusItem.text === S.cancel)
            keyClick(Qt.Key_Return)
            tryVerify(() => findChild(overlay, "prompt") === null)
            tryVerify(() => host.Window.activeFocusItem === opener)
            compare(loadings.count, 0)
        }

        // Enter in an e-mail or password field runs the page's next step, as its button does,
        // and does nothing while the button is disabled. (Each step starts a request, which
        // shows the loading overlay at once.)
        function test_enterInTheFieldRunsTheNextStep_data() {
            return [{ tag: "link, invalid", page: linkPage, text: "anna@", runs: false },
                    { tag: "link", page: linkPage, text: "anna@example.de", runs: true },
                    { tag: "update", page: updatePage, text: "", runs: true },
                    { tag: "forgot password, invalid", page: forgotPage, text: "anna", runs: false },
                    { tag: "forgot password", page: forgotPage, text: "anna@example.de", runs: true },
                    { tag: "export, empty", page: exportPage, text: "", runs: false },
                    { tag: "export", page: exportPage, text: "anna@example.de", runs: true }]
        }
        function test_enterInTheFieldRunsTheNextStep(data) {
            const page = createTemporaryObject(data.page, scope)
            const field = findChild(page, "email_text_field")
            field.forceActiveFocus()
            for (const c of data.text)
                keyClick(c === "@" ? Qt.Key_At : c === "." ? Qt.Key_Period : c)
            compare(field.text, data.text)
            keyClick(Qt.Key_Return)
            compare(loadings.count > 0, data.runs)
            ToastLayer.closeAllLoading()
        }

        function test_footerLogoInTheLogoRed() {
            const page = createTemporaryObject(aboutPage, scope)
            const logo = findChild(page, "footerLogo")
            compare(logo.source.toString(),
                    "image://tinted/" + String(ThemeUtils.colorC3).substring(1) + "/logo_cn.svg")
            tryCompare(logo, "status", Image.Ready)
            verify(logo.implicitWidth > logo.implicitHeight)
        }

        function test_aboutOpensContact() {
            const page = createTemporaryObject(aboutPage, scope)
            findChild(page, "aboutContactButton").Accessible.pressAction()
            compare(Navigator.currentPath, "/user/contact")
        }
    }
}
