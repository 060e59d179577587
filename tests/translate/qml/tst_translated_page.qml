import QtQuick
import QtTest
import OrvaneDict
import OrvaneDictStandin
import "../../support/qml/find.js" as Find

Item {
    id: root
    width: 400
    height: 700

    Component {
        id: pageComponent
        TranslatedPage {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "TranslatedPage"
        when: windowShown

        function init() {
            StandinSupport.reset()
            while (Navigator.depth > 1)
                Navigator.goBack()
        }

        function test_noTextShowsTheNoTranslationStateAndSendsNothing() {
            const page = createTemporaryObject(pageComponent, root, {})
            const translation = findChild(page, "translationText")
            verify(!findChild(page, "translationSpinner").visible)
            verify(translation.visible)
            compare(translation.text, S.no_translation_available)
            compare(findChild(page, "translateTitle").text, S.translate)
            compare(StandinSupport.requestCount("translate.dezh") + StandinSupport.requestCount("translate.zhde"), 0)
        }

        function test_spinnerGivesWayToTappableTranslation() {
            StandinSupport.delay("translate.zhde", 300)
            const page = createTemporaryObject(pageComponent, root, {text: "我回家。"})
            const spinner = findChild(page, "translationSpinner")
            const translation = findChild(page, "translationText")
            compare(findChild(page, "sourceText").text, "我回家。")
            verify(spinner.visible)
            verify(!translation.visible)
            tryVerify(() => translation.visible, 10000)
            verify(!spinner.visible)
            compare(translation.text, "Ich gehe nach Hause.")
            tryCompare(translation, "width", root.width - 48)
            const targets = Find.children(translation, "tapableWord")
            compare(targets.map(t => t.Accessible.name), ["Ich", "gehe", "nach", "Hause"])
            mouseClick(targets[3])
            compare(Navigator.currentPath, "/word")
        }

        function test_errorCodeLeavesTheSourceAlone() {
            StandinSupport.fail("translate.dezh", "INVALID_PARAMS")
            const page = createTemporaryObject(pageComponent, root, {text: "Guten Tag"})
            tryVerify(() => !page.viewModel.isLoading, 10000)
            verify(!findChild(page, "translationSpinner").visible)
            verify(!findChild(page, "translationText").visible)
            compare(findChild(page, "sourceText").text, "Guten Tag")
        }
    }
}
