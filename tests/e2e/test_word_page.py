"""Open an entry from the search rows: the word page shows it with its pronunciation, plays its
audio, offers the word page of a word tapped in an example sentence through the popup, and opens
a related word; back returns to the first page of the entry."""
from dictionary_road import agree_to_terms, open_entry
from ovdrive import launch, run


def scenario():
    with launch(language="zh_CN") as app:
        agree_to_terms(app)
        open_entry(app, "gehen", "/ˈɡeːən/")
        app.screenshot("word-gehen-zh")

        # Audio: the icon gives way to the loading text and comes back.
        audio = app.find("/ˈɡeːən/", role="push button")
        app.click(audio)
        app.find("/ˈɡeːən/", role="push button", timeout=20)

        # A word of an example sentence that is not the headword opens the popup.
        sentence_word = app.find("nach", role="push button")
        app.click(sentence_word)
        card = app.find("nach详细释义", role="push button")
        app.screenshot("word-popup-zh")
        app.click(card)
        app.find("nach", role="label")
        app.click(app.find("返回", role="push button"))
        app.wait_gone("nach详细释义", role="push button")

        # A related word opens its own word page.
        related = app.find("laufen", role="push button")
        app.click(related)
        app.find("laufen", role="label")
        app.click(app.find("返回", role="push button"))
        app.find("/ˈɡeːən/", role="label")


run(scenario)
