"""Agree to the terms, open the search page from the home page, type a German word letter by
letter and see its rows, type a sentence and find the translate row, clear the field, type
Chinese, go back."""
from dictionary_road import FIELD, agree_to_terms, open_search
from ovdrive import launch, run, wait_until


def scenario():
    with launch(language="zh_CN") as app:
        agree_to_terms(app)

        field = open_search(app)
        app.type("gehen", delay_ms=60)
        # The rows are rebuilt while "geh" and "gehen" are answered: read the name of a live row.
        wait_until(lambda: "走" in app.find("gehen", role="list item", contains=True).name,
                   what="the row shows the entry")
        # An exact headword needs no translate row (it may show while "geh" is still answered).
        app.wait_gone("翻译", role="push button")
        app.screenshot("search-gehen")

        app.key("ctrl+a")
        app.type("Ich gehe heute nach Hause", delay_ms=20)
        translate = app.find("翻译", role="push button")
        wait_until(lambda: translate.description == "Ich gehe heute nach Hause",
                   what="the translate row to show the text as typed")

        app.click(app.find("清空", role="push button"))
        wait_until(lambda: app.text(field) == "", what="the field to be empty")
        app.wait_gone("翻译", role="push button")

        # Chinese is looked up among the explanations; no headword matches, so it can be translated.
        app.type("走")
        app.find("gehen", role="list item", contains=True)
        translate = app.find("翻译", role="push button")
        wait_until(lambda: translate.description == "走", what="the translate row to show 走")

        app.click(app.find("返回", role="push button"))
        app.wait_gone(FIELD, role="text")
        app.find(FIELD, role="push button")


run(scenario)
