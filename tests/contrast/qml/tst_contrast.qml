import QtQuick
import QtQuick.Controls
import QtTest
import OrvaneDict
import OrvaneDictTesting
import "../../support/qml/find.js" as Find
import "../../support/qml/contrast.js" as Contrast

// Texts whose colour the screens choose themselves read at 4.5:1 on what lies behind them, in
// light and in dark.
Item {
    id: host
    width: 400
    height: 700

    Component { id: searchPage; SearchPage { width: 400; height: 700 } }
    Component { id: translateRow; TranslateRow { width: 400; text: "Das Haus ist schön" } }
    Component {
        id: explainBlock
        ExplainBlock {
            width: 360
            explanation: ({ number: "", runs: [], rows: [{ de: [], cn: "我今天去上学。" }], collapsible: false, expanded: false })
        }
    }
    Component { id: contactPage; ContactPage { width: 400; height: 700 } }
    Component { id: meMenuPage; MeMenuPage { width: 400; height: 700 } }
    Component { id: aboutPage; AboutPage { width: 400; height: 700 } }
    Component { id: termsDialog; TermsDialog {} }

    TestCase {
        name: "Contrast"
        when: windowShown

        function cleanup() {
            AppearanceForTesting.setDark(null)
        }

        function texts() {
            // What it is, where, the item's name and the colour of what lies behind it.
            const page = () => ThemeUtils.theme.background
            return [
                { what: "search field hint", component: searchPage, name: "searchFieldHint", behind: () => ThemeUtils.colorC0 },
                { what: "Translate label", component: translateRow, name: "translateLabel", behind: () => ThemeUtils.colorC0 },
                { what: "example's Chinese", component: explainBlock, name: "sentenceChinese", behind: page },
                { what: "contact hint", component: contactPage, name: "contactMessageHint", behind: page },
                { what: "me menu heading", component: meMenuPage, name: "accountInformationHeading", behind: page },
                { what: "me menu course line", component: meMenuPage, name: "courseLine", behind: page },
                { what: "about course line", component: aboutPage, name: "courseLine", behind: page },
                { what: "Disagree", component: termsDialog, name: "termsDisagree", behind: () => ThemeUtils.dialogColor,
                  color: item => item.contentItem.color },
            ]
        }

        function test_textReadsAtFourAndAHalf_data() {
            const rows = []
            for (const dark of [false, true])
                for (const t of texts())
                    rows.push(Object.assign({ tag: t.what + (dark ? ", dark" : ", light"), dark: dark }, t))
            return rows
        }

        function test_textReadsAtFourAndAHalf(data) {
            AppearanceForTesting.setDark(data.dark)
            const made = createTemporaryObject(data.component, host)
            const item = Find.first(made, c => c.objectName === data.name)
            verify(item, data.name)
            const color = data.color ? data.color(item) : item.color
            const ratio = Contrast.ratio(color, data.behind())
            verify(ratio >= 4.5, data.tag + ": " + ratio.toFixed(2))
        }
    }
}
