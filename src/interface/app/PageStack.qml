import QtQuick
import QtQuick.Controls
import OrvaneDict

// Mirrors the navigator's page stack; it neither pushes nor pops on its own.
StackView {
    id: stack

    property int enterDuration: Navigator.slideDurationMs
    // The item that last had the focus on each page of the stack, by depth: going back returns
    // the keyboard to where it left the page.
    property var focusMemory: []

    // A slide starts beside the page column, not on the page beside it.
    clip: true

    // StackView takes a page's address as text, not as a url value.
    initialItem: Navigator.firstPage.toString()
    // A stack made while the navigator already holds pages starts from them.
    Component.onCompleted: {
        for (const page of Navigator.pages())
            stack.push(page.component, page.properties, StackView.Immediate)
    }

    Transition {
        id: slideIn
        XAnimator { from: stack.width; to: 0; duration: stack.enterDuration; easing.type: Easing.OutCubic }
    }
    Transition {
        id: fadeIn
        OpacityAnimator { from: 0; to: 1; duration: stack.enterDuration }
    }

    pushExit: Transition {}
    popEnter: Transition {}
    popExit: Transition {
        XAnimator { from: 0; to: stack.width; duration: Navigator.slideDurationMs; easing.type: Easing.InCubic }
    }

    Connections {
        target: Navigator
        function onPushed(component, properties, transition, durationMs) {
            stack.enterDuration = durationMs
            stack.pushEnter = transition === Navigator.Fade ? fadeIn : slideIn
            stack.push(component, properties)
        }
        function onPopped() {
            stack.pop()
            stack.focusMemory.length = stack.depth
            stack.restoreFocus()
        }
    }

    Connections {
        target: stack.Window.window
        function onActiveFocusItemChanged() { stack.rememberFocus(stack.Window.activeFocusItem) }
    }

    function rememberFocus(item) {
        const page = stack.currentItem
        // The page itself holds the focus only once its control let go of it (on leaving the
        // page), which is no place to come back to.
        if (item === page)
            return
        for (let p = item; p && page; p = p.parent) {
            if (p === page) {
                stack.focusMemory[stack.depth - 1] = item
                return
            }
        }
    }

    function restoreFocus() {
        const item = stack.focusMemory[stack.depth - 1]
        // A remembered item may have gone with a rebuilt row; its wrapper then has no parent.
        if (item && item.parent && item.visible)
            item.forceActiveFocus(Qt.OtherFocusReason)
    }
}
