"""From a search row's chip to the tables of inflected forms: the present tense leaves the table
when its chip is turned off in the filter sheet and comes back when it is turned on; back leads
to the search page again."""
from dictionary_road import FIELD, agree_to_terms, open_search
from ovdrive import act_until, check, launch, run


def scenario():
    with launch(language="zh_CN") as app:
        agree_to_terms(app)
        open_search(app)
        app.type("gehen", delay_ms=60)
        app.find("gehen", role="list item", contains=True)

        # The rows change while the word is typed; a tap on a row that is being replaced is lost.
        def tap_chip():
            if app.exists(FIELD, role="text"):
                app.tap("动词变位", role="push button", contains=True)

        act_until(tap_chip, lambda: app.exists("du gehst", role="label"), what="the forms page",
                  timeout=30)
        app.find("ich ging", role="label")
        app.screenshot("forms-gehen-zh")

        app.click(app.find("更多", role="push button"))
        sheet = app.find("更多", role="dialog")
        app.click(app.find("现在时", role="push button", within=sheet))
        app.wait_gone("du gehst", role="label")
        check(app.exists("ich ging", role="label"), "the past tense stays in the table")
        app.screenshot("forms-filtered-zh")
        app.click(app.find("现在时", role="push button", within=sheet))
        app.find("du gehst", role="label")

        app.key("Escape")
        app.wait_gone("更多", role="dialog")
        app.click(app.find("返回", role="push button"))
        app.find(FIELD, role="text")
        app.find("gehen", role="list item", contains=True)


run(scenario)
