import QtQuick
import QtQuick.Controls
import QtTest
import OrvaneDict
import OverlayTestSupport
import "../../support/qml/find.js" as Find

Item {
    id: root
    width: 400
    height: 600

    property int pageTaps: 0

    // Stands for the page below the overlay.
    MouseArea {
        anchors.fill: parent
        onClicked: root.pageTaps += 1
    }

    // A control of the page that has the keyboard.
    Button {
        id: pageButton
        x: 250
        y: 380
        property int presses: 0
        text: "Update"
        onClicked: presses += 1
    }
    TextField {
        id: pageField
        x: 250
        y: 440
        width: 120
    }

    ToastOverlay {
        id: overlay
        anchors.fill: parent
    }

    TestCase {
        name: "ToastOverlay"
        when: windowShown

        function init() {
            ToastLayer.closeAll();
            PromptTestSupport.reset();
            root.pageTaps = 0;
        }

        function test_toastShowsAndClosesOnTap() {
            ToastLayer.showText("Please check your internet connection.", 4000);
            const label = findChild(overlay, "toastText");
            verify(label !== null);
            compare(label.text, "Please check your internet connection.");
            compare(label.Accessible.role, Accessible.StaticText);
            const toast = findChild(overlay, "toast");
            tryVerify(() => toast.width > 0 && toast.mapToItem(root, 0, 0).y > root.height / 2);
            mouseClick(toast);
            tryCompare(ToastLayer.toastModel, "count", 0);
            compare(root.pageTaps, 0);
        }

        function test_loadingOverlaySwallowsTaps() {
            const id = ToastLayer.showLoading();
            const dim = findChild(overlay, "loadingOverlay");
            verify(dim.visible);
            const spinner = findChild(overlay, "loadingSpinner");
            verify(spinner && spinner.running);
            compare(spinner.Accessible.name, S.loading);
            mouseClick(root, 200, 300);
            compare(root.pageTaps, 0);
            ToastLayer.closeLoading(id);
            verify(!dim.visible);
            tryVerify(() => !findChild(overlay, "loadingSpinner"));
            mouseClick(root, 200, 300);
            compare(root.pageTaps, 1);
        }

        function test_loadingOverlayHoldsTheKeyboard() {
            pageButton.presses = 0;
            pageButton.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(pageButton.presses, 1);
            const id = ToastLayer.showLoading();
            keyClick(Qt.Key_Space);
            keyClick(Qt.Key_Tab);
            keyClick(Qt.Key_Space);
            compare(pageButton.presses, 1);
            verify(pageButton.activeFocus);
            pageField.forceActiveFocus();
            keyClick(Qt.Key_A);
            compare(pageField.text, "");
            ToastLayer.closeLoading(id);
            keyClick(Qt.Key_A);
            compare(pageField.text, "a");
            pageButton.forceActiveFocus();
            keyClick(Qt.Key_Space);
            compare(pageButton.presses, 2);
        }

        function test_attachedCardOverDimmedPage_data() {
            return [
                { tag: "below the control", anchor: Qt.rect(50, 100, 40, 20), x: 50, y: 120 },
                { tag: "kept inside the window", anchor: Qt.rect(350, 100, 40, 20), x: 300, y: 120 },
                { tag: "above when no room below", anchor: Qt.rect(50, 570, 40, 20), x: 50, y: 510 },
            ];
        }

        function test_attachedCardOverDimmedPage(data) {
            const id = ToastLayer.showPopup(Qt.resolvedUrl("TestCard.qml"), { label: "menu" },
                                            { backgroundColor: Qt.rgba(0, 0, 0, 0.12),
                                              anchor: data.anchor });
            const card = findChild(overlay, "testCard");
            verify(card !== null);
            compare(card.popupId, id);
            compare(card.label, "menu");
            const pos = card.mapToItem(root, 0, 0);
            compare(pos.x, data.x);
            compare(pos.y, data.y);
            const dim = findChild(overlay, "popupBackground");
            fuzzyCompare(dim.color.a, 0.12, 0.01);

            mouseClick(card, 10, 10); // the card itself is not the background
            verify(ToastLayer.isPopupOpen(id));
            mouseClick(root, 5, 5);
            verify(!ToastLayer.isPopupOpen(id));
            compare(root.pageTaps, 0);
        }

        function test_tapThroughPopupLetsThePageSeeTaps_data() {
            return [
                { tag: "stays", closeOnBackgroundTap: false },
                { tag: "closes", closeOnBackgroundTap: true },
            ];
        }

        function test_tapThroughPopupLetsThePageSeeTaps(data) {
            const id = ToastLayer.showPopup(Qt.resolvedUrl("TestCard.qml"), {},
                                            { tapThrough: true,
                                              closeOnBackgroundTap: data.closeOnBackgroundTap });
            mouseClick(root, 5, 5);
            compare(root.pageTaps, 1);
            compare(ToastLayer.isPopupOpen(id), !data.closeOnBackgroundTap);
        }

        function test_promptLayout_data() {
            return [
                { tag: "two in a row", count: 2, column: false },
                { tag: "three in a column", count: 3, column: true },
            ];
        }

        function test_promptLayout(data) {
            PromptTestSupport.openPrompt(data.count, "Title", "Some text");
            const prompt = findChild(overlay, "prompt");
            verify(prompt !== null);
            compare(findChild(prompt, "promptTitle").text, "Title");
            compare(findChild(prompt, "promptContent").text, "Some text");
            // Sized in pixels like every other text of the screens.
            compare(findChild(prompt, "promptTitle").font.pixelSize, 16);
            compare(findChild(prompt, "promptContent").font.pixelSize, 16);
            compare(prompt.color, ThemeUtils.dialogColor);
            const buttons = Find.children(findChild(prompt, "promptButtons"), "promptButton");
            compare(buttons.length, data.count);
            tryVerify(() => buttons[1].width > 0);
            if (data.column) {
                compare(buttons[0].x, buttons[1].x);
                verify(buttons[1].y > buttons[0].y);
            } else {
                compare(buttons[0].y, buttons[1].y);
                verify(buttons[1].x > buttons[0].x);
            }
            mouseClick(buttons[1]);
            compare(PromptTestSupport.pressed, ["B1"]);
            tryCompare(ToastLayer.popupModel, "count", 0);
        }

        function test_backgroundTapClosesThePrompt() {
            PromptTestSupport.openPrompt(2, "Title", "");
            verify(findChild(overlay, "prompt") !== null);
            mouseClick(root, 5, 5);
            tryCompare(ToastLayer.popupModel, "count", 0);
            compare(PromptTestSupport.pressed, []);
            compare(root.pageTaps, 0);
        }

        function test_confirmSpinsThenCloses() {
            PromptTestSupport.openConfirm("Sure?");
            const prompt = findChild(overlay, "prompt");
            const buttons = Find.children(findChild(prompt, "promptButtons"), "promptButton");
            compare(buttons[0].text, S.cancel);
            compare(buttons[1].text, S.confirm);
            tryVerify(() => buttons[1].width > 0);
            mouseClick(buttons[1]);
            compare(PromptTestSupport.pressed, ["confirm"]);
            verify(buttons[1].isLoading);
            verify(!buttons[1].control.enabled);
            PromptTestSupport.finish(true);
            tryCompare(ToastLayer.popupModel, "count", 0);
        }
    }
}
