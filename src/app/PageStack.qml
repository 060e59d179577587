import QtQuick
import QtQuick.Controls
import OrvaneDict

// Mirrors the navigator's page stack; it neither pushes nor pops on its own.
StackView {
    id: stack

    property int enterDuration: Navigator.slideDurationMs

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
        function onPopped() { stack.pop() }
    }
}
