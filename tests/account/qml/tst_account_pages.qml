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

    TestCase {
        name: "AccountPages"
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
        function cleanup() {
            while (Navigator.depth > 1)
                Navigator.goBack()
        }

        function test_accountPageWithoutRecordOffersLogIn() {
            const page = createTemporaryObject(accountPage, host)
            const row = find(page, "userRow")
            compare(row.label, S.login)
            compare(row.Accessible.name, S.login)
            row.Accessible.pressAction()
            compare(Navigator.currentPath, "/signin")
            find(page, "contactRow").clicked()
            compare(Navigator.currentPath, "/user/contact")
            find(page, "aboutRow").Accessible.pressAction()
            compare(Navigator.currentPath, "/user/about")
            compare(find(page, "versionText").text, "")
        }

        function test_meMenuRows() {
            const page = createTemporaryObject(meMenuPage, host)
            const email = find(page, "emailRow")
            compare(email.label, S.email)
            compare(find(email, "cellAction").text, S.link)
            compare(find(email, "cellValue").text, "")
            email.clicked()
            compare(Navigator.currentPath, "/user/me_menu/link_email")
            find(page, "nicknameRow").clicked()
            find(page, "wechatRow").clicked()
            compare(Navigator.currentPath, "/user/me_menu/link_email")
            find(page, "logOutRow").clicked()
            tryVerify(() => ToastLayer.popupModel.rowCount() === 1)
            ToastLayer.closeAll()
        }

        function test_linkNeedsAValidAddressUpdateSendsAnything() {
            const link = createTemporaryObject(linkPage, host)
            const linkButton = find(link, "emailPagePrimaryButton")
            compare(linkButton.control.text, S.button_continue)
            verify(!linkButton.control.enabled)
            compare(find(link, "stepHint").text, S.link_email)
            const update = createTemporaryObject(updatePage, host)
            const updateButton = find(update, "emailPagePrimaryButton")
            compare(updateButton.control.text, S.update)
            verify(updateButton.control.enabled)
            compare(find(update, "stepHint").text, S.please_enter_email_address)
        }

        function test_forgotPasswordStartsFromTheArgument() {
            const page = createTemporaryObject(forgotPage, host, { email: "Anna@Example.de" })
            const field = find(page, "email_text_field")
            compare(field.text, "Anna@Example.de")
            verify(find(page, "emailFormButton").control.enabled)
            verify(!find(page, "emailHint").visible)
            const invalid = createTemporaryObject(forgotPage, host, { email: "anna@" })
            verify(find(invalid, "emailHint").visible)
            verify(!find(invalid, "emailFormButton").control.enabled)
            const empty = createTemporaryObject(forgotPage, host)
            verify(!find(empty, "emailHint").visible)
            verify(!find(empty, "emailFormButton").control.enabled)
        }

        function test_contactTextOutlivesThePage() {
            let page = createTemporaryObject(contactPage, host)
            const field = find(page, "contactMessageField")
            field.forceActiveFocus()
            keyClick("h"); keyClick("i")
            compare(page.message.text, "hi")
            page.destroy()
            wait(0)
            page = createTemporaryObject(contactPage, host)
            compare(find(page, "contactMessageField").text, "hi")
            compare(find(page, "supportEmail").text, page.viewModel.supportEmail)
            verify(find(page, "contactSubmitButton").control.enabled)
            find(page, "contactMessageField").text = ""
            compare(page.message.text, "")
        }

        function test_contactHintWrapsInsideTheField() {
            const page = createTemporaryObject(contactPage, host, { width: 220 })
            const field = find(page, "contactMessageField")
            field.text = ""
            const hint = find(page, "contactMessageHint")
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
            const page = createTemporaryObject(exportPage, host)
            const field = find(page, "email_text_field")
            compare(field.text, "")
            verify(!find(page, "emailHint").visible)
            const button = find(page, "emailFormButton")
            compare(button.control.text, S.submit)
            verify(!button.control.enabled)
            field.forceActiveFocus()
            keyClick("a")
            verify(find(page, "emailHint").visible)
            verify(!button.control.enabled)
        }

        function test_aboutOpensContact() {
            const page = createTemporaryObject(aboutPage, host)
            find(page, "aboutContactButton").Accessible.pressAction()
            compare(Navigator.currentPath, "/user/contact")
        }
    }
}
