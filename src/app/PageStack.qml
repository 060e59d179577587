import QtQuick
import QtQuick.Controls
import OrvaneDict

// Mirrors the navigator's page stack.
StackView {
    id: stack

    property int enterDuration: Navigator.slideDurationMs

    initialItem: Component { HomePage {} }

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
            if (stack.depth > 1)
                stack.pop()
        }
    }
}
