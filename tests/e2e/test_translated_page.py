"""Translate a German sentence and a Chinese one from the search page's translate row; the German
translation's words open their word page."""
from dictionary_road import FIELD, agree_to_terms, open_search
from ovdrive import check, launch, run, wait_until


def translate(app, text):
    app.key("ctrl+a")
    app.type(text, delay_ms=20)
    app.click(app.find("翻译", role="push button"))
    app.find(text, role="label")


def tappable_words(app, translation):
    """The buttons that stand for a part of the translation: its tappable words."""
    return sorted({b.name for b in app.query(role="push button") if b.name and b.name in translation})


def scenario():
    with launch(language="zh_CN") as app:
        agree_to_terms(app)
        open_search(app)

        translate(app, "Ich lerne Deutsch.")
        app.find("我在学德语。", role="label")
        words = tappable_words(app, "我在学德语。")
        check(not words, f"a Chinese translation has no words to tap, found {words}")
        app.screenshot("translated-de-zh")
        app.click(app.find("返回", role="push button"))

        translate(app, "我回家。")
        app.find("Ich gehe nach Hause.", role="label")
        app.find("Hause", role="push button")
        words = tappable_words(app, "Ich gehe nach Hause.")
        check(words == ["Hause", "Ich", "gehe", "nach"], f"every German word can be tapped, found {words}")
        app.screenshot("translated-zh-de")
        app.click(app.find("Hause", role="push button"))
        # The inflected form opens the page of the entry the service answers for it.
        app.find("Haus", role="label")


run(scenario)
