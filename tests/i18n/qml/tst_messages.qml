import QtQuick
import QtTest
import OrvaneDict
import I18nTest

TestCase {
    name: "Messages"

    Text { id: cancelLabel; text: S.cancel }
    Item { id: frame; property string title: S.german_dictionary }

    function cleanup() { Languages.use(["en-US"]) }

    function test_keysReadAsProperties() {
        Languages.use(["en-GB"])
        compare(S.cancel, "Cancel")
        compare(S.and, "and")
        compare(S.export, "Export")
        compare(S.create, "Create")
        compare(S.default_, "Default")
        compare(S.i_have_read_and_agree_, "I have read and agreed")
        compare(S.ADJ, "Adjective")
        compare(S.TC_privacy_title, "Privary Policy")
    }

    function test_bindingsFollowTheSystemLanguage_data() {
        return [
            { tag: "Chinese", preferred: ["zh-CN"], cancel: "取消", title: "德语词典" },
            { tag: "German", preferred: ["fr-FR", "de-DE"], cancel: "Abbrechen", title: "Deutschwörterbuch" },
            { tag: "unsupported", preferred: ["fr-FR"], cancel: "取消", title: "德语词典" },
        ]
    }
    function test_bindingsFollowTheSystemLanguage(data) {
        Languages.use(["en-US"])
        compare(cancelLabel.text, "Cancel")
        compare(frame.title, "German Dictionary")
        Languages.use(data.preferred)
        compare(cancelLabel.text, data.cancel)
        compare(frame.title, data.title)
    }
}
