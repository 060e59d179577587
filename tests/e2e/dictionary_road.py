"""Steps of the dictionary road that several scenarios share (in Chinese unless told)."""
import json
import os

import pyatspi

from ovdrive import act_until, check, wait_until

FIELD = "输入单词或句子"
_CATALOGS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "core", "i18n")


def catalog(language):
    """The application's texts for a language ("zh_CN", "de_DE", "en_US") by message key."""
    with open(os.path.join(_CATALOGS, f"messages_{language[:2]}.json"), encoding="utf-8") as f:
        return json.load(f)


def agree_to_terms(app, agree="同意", title="个人信息保护指引"):
    app.click(app.find(agree, role="push button"))
    app.wait_gone(title, role="dialog")


def open_search(app, field=FIELD):
    """Opens the search page from the home page's search bar and returns its field once it has
    the keyboard focus."""
    bar = app.find(field, role="push button")
    app.click(bar)

    # Until the sign-in has given a user record a tap only starts a sign-in; tap again (a second
    # pointer move to the same spot would wait for motion that never comes). Not once the page
    # is built: each tap that comes through opens a search page of its own.
    act_until(lambda: app.press(bar), lambda: app.exists(field, role="text"),
              what="the search page to open", acted=True,
              started=lambda: app.query(field, role="text", showing=False))
    pages = app.query(field, role="text", showing=False)
    check(len(pages) == 1, f"{len(pages)} search pages opened")
    text = pages[0]
    wait_until(lambda: app.states(text).contains(pyatspi.STATE_FOCUSED),
               what="the search field to take the keyboard")
    return text


def open_entry(app, headword, pronunciation=None):
    """From the home page: looks the headword up and opens its row; waits for the word page, and
    for the entry's details when its pronunciation is given."""
    open_search(app)
    app.type(headword, delay_ms=60)
    app.find(headword, role="list item", contains=True)

    # The rows change while the word is typed; a tap on a row that is being replaced is lost.
    act_until(lambda: app.tap(headword, role="list item", contains=True),
              lambda: not app.exists(FIELD, role="text"), what="the word page", timeout=30)
    # The headword as the page's first text, and the entry's details arriving.
    app.find(headword, role="label")
    if pronunciation:
        app.find(pronunciation, role="label")
