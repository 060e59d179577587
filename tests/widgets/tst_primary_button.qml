import QtQuick
import QtTest
import OrvaneDict
import OrvaneDictTesting

Item {
    id: host
    width: 300
    height: 200

    Component {
        id: buttonComponent
        PrimaryButton { width: host.width; text: "Send" }
    }

    TestCase {
        name: "PrimaryButton"
        when: windowShown

        function test_withoutActionDisabledAndInert() {
            const button = createTemporaryObject(buttonComponent, host)
            verify(!button.control.enabled)
            mouseClick(button)
            button.control.Accessible.pressAction()
            // A later action is not run retroactively.
            let calls = 0
            button.action = () => calls++
            compare(calls, 0)
            verify(button.control.enabled)
        }

        function test_actionRunsOnTapAndPressAction() {
            let calls = 0
            const button = createTemporaryObject(buttonComponent, host, { action: () => calls++ })
            verify(button.control.enabled)
            mouseClick(button)
            compare(calls, 1)
            button.control.Accessible.pressAction()
            compare(calls, 2)
            compare(button.control.Accessible.name, "Send")
            compare(button.control.Accessible.role, Accessible.Button)
        }

        function test_geometryAndColours() {
            const button = createTemporaryObject(buttonComponent, host, { action: () => {} })
            verify(button.height >= 40)
            compare(button.control.background.radius, 10)
            compare(button.control.background.color, ThemeUtils.colorC4)
            button.fillColor = "#ff0000"
            compare(button.control.background.color, Qt.color("#ff0000"))
            const label = findChild(button, "primaryButtonLabel")
            compare(label.color, ThemeUtils.colorC0Light)
            compare(label.font.weight, 600)
        }

        function test_disabledIsAVisibleButtonInBothModes_data() {
            return [{ tag: "light", dark: false }, { tag: "dark", dark: true }]
        }

        function test_disabledIsAVisibleButtonInBothModes(data) {
            AppearanceForTesting.setDark(data.dark)
            const button = createTemporaryObject(buttonComponent, host)
            const fill = button.control.background.color
            const label = findChild(button, "primaryButtonLabel")
            // A faint box in the text colour, so a disabled button still reads as a button.
            verify(Math.abs(fill.a - 31 / 255) < 0.01, "fill alpha " + fill.a)
            compare(Qt.rgba(fill.r, fill.g, fill.b, 1), Qt.rgba(ThemeUtils.colorC4.r, ThemeUtils.colorC4.g, ThemeUtils.colorC4.b, 1))
            verify(Math.abs(label.color.a - 97 / 255) < 0.01, "label alpha " + label.color.a)
            AppearanceForTesting.setDark(null)
        }

        function test_loadingShowsSpinnerInsteadOfLabel() {
            const button = createTemporaryObject(buttonComponent, host, { isLoading: true, fillColor: "#00ff00" })
            const label = findChild(button, "primaryButtonLabel")
            const spinner = findChild(button, "primaryButtonSpinner")
            verify(!label.visible)
            verify(spinner.visible)
            compare(spinner.width, 18)
            compare(spinner.color, Qt.color("#00ff00"))
            button.isLoading = false
            verify(label.visible)
            verify(!spinner.visible)
        }
    }
}
