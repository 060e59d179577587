"""A paste of a million characters into the search field: the field keeps the first 5000 and
says so, the translate row and the translation page take the cut text, and the window goes on
answering."""
from dictionary_road import FIELD, agree_to_terms, catalog, open_search
from ovdrive import check, clipboard, launch, run, wait_until

BOUND = 5000


def scenario():
    texts = catalog("zh_CN")
    with launch(language="zh_CN") as app, clipboard(1_000_000):
        agree_to_terms(app)
        field = open_search(app)
        app.key("ctrl+v")
        # The notice shows for three seconds from the cut: it is looked for first.
        app.find(texts["text_too_long_first_5000_characters_kept"], contains=True)
        wait_until(lambda: len(app.text(field) or "") == BOUND,
                   what=f"the field to keep {BOUND} characters")
        check(app.text(field).startswith("Haus Haus"), "the field keeps the start of the paste")
        translate = app.find(texts["translate"], role="push button")
        wait_until(lambda: len(translate.description) == BOUND,
                   what="the translate row to show the cut text")

        app.click(translate)
        app.wait_gone(FIELD, role="text")
        app.screenshot("long-paste-translated")
        app.key("Escape")
        app.find(FIELD, role="text")


run(scenario)
