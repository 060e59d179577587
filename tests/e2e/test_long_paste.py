"""A paste of a million characters into the search field: the field keeps the first 5000 and
says so, the translate row and the translation page take the cut text, and the window answers
at once throughout."""
from dictionary_road import FIELD, agree_to_terms, catalog, open_search
from ovdrive import check, clipboard, launch, run, wait_until

BOUND = 5000
# Far more than the few hundred milliseconds the steps take here; a window that stalls on the
# whole text needs many seconds.
PROMPT = 8


def scenario():
    texts = catalog("zh_CN")
    with launch(language="zh_CN") as app, clipboard(1_000_000):
        agree_to_terms(app)
        field = open_search(app)
        app.key("ctrl+v")
        wait_until(lambda: len(app.text(field) or "") == BOUND, PROMPT,
                   what=f"the field to keep {BOUND} characters")
        check(app.text(field).startswith("Haus Haus"), "the field keeps the start of the paste")
        app.find(texts["text_too_long_first_5000_characters_kept"], contains=True, timeout=PROMPT)
        translate = app.find(texts["translate"], role="push button", timeout=PROMPT)
        wait_until(lambda: len(translate.description) == BOUND, PROMPT,
                   what="the translate row to show the cut text")

        app.click(translate)
        app.wait_gone(FIELD, role="text", timeout=PROMPT)
        app.screenshot("long-paste-translated")
        app.key("Escape")
        app.find(FIELD, role="text", timeout=PROMPT)


run(scenario)
