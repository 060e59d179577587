"""Steps of the account and wordbook road that several scenarios share (in English unless a
scenario hands its own texts in as `t`)."""
import re

import pyatspi

from dictionary_road import catalog, open_search
from ovdrive import act_until, wait_until

T = catalog("en_US")
# Qt 6.4 gives the popup cards the role of their pane.
MENU = "panel"


def starts_with(text):
    return re.compile(rf"^{re.escape(text)}( |$)")


def back(app, t=T):
    app.press(app.find(t["back"], role="push button"))


def press_until(app, control, done, what):
    """Presses a control until done(): it does nothing while the start-up sign-in runs."""
    act_until(lambda: app.press(app.find(*control)), done, what)


def open_account(app, email, t=T):
    press_until(app, (t["account_information"], "push button"),
                lambda: app.exists(t["login"], role="list item") or app.exists(email, role="list item", contains=True),
                "the account page")


def sign_in(app, button, email, password, t=T):
    """From the account page of an anonymous user, signed in (or up) and back on the home page."""
    app.press(app.find(t["login"], role="list item"))
    field = app.find(t["email_address"], role="text")
    app.click(field)
    app.type(email)
    app.press(app.find(t["button_continue"], role="push button"))
    app.click(app.find(role="password text"))
    app.type(password)
    box = app.find(t["i_have_read_and_agree_"], role="check box")
    if not app.states(box).contains(pyatspi.STATE_CHECKED):
        app.press(box)
    app.press(app.find(button, role="push button"))
    app.find(email, role="list item", contains=True)
    back(app, t)


def sign_out(app, email):
    open_account(app, email)
    app.press(app.find(email, role="list item", contains=True))
    app.press(app.find(T["log_out"], role="list item"))
    app.press(app.find(T["confirm"], role="push button"))
    app.find(T["login"], role="list item")
    back(app)


def create_wordbook(app, name):
    press_until(app, (T["my_wordbooks"], "push button"),
                lambda: app.exists(T["create_wordbook"], role="push button"), "the wordbooks page")
    app.press(app.find(T["create_wordbook"], role="push button"))
    dialog = app.find(T["create_wordbook"], role="dialog")
    app.click(app.find(role="text", within=dialog))
    app.type(name)
    wait_until(lambda: app.text(app.find(role="text", within=dialog)) == name, what="the typed name")
    app.press(app.find(T["create"], role="push button", within=dialog))
    app.wait_gone(T["create_wordbook"], role="dialog")
    app.find(starts_with(name), role="push button")
    back(app)


def open_word_page(app, headword):
    field = open_search(app, T["type_words_here"])
    app.click(field)
    app.type(headword.lower(), delay_ms=60)
    row = starts_with(headword)
    app.find(row, role="list item")

    act_until(lambda: app.tap(row, role="list item"), lambda: not app.exists(T["type_words_here"], role="text"),
              what=f"the word page of {headword}", timeout=30)
    app.find(headword, role="label")


def leave_word_page(app):
    back(app)
    app.find(T["type_words_here"], role="text")
    back(app)
    app.find(T["type_words_here"], role="push button")


def add_to_book(app, headword, book):
    """On the word page: the first tap adds the word to the most recent wordbook, `book`."""
    app.press(app.find(T["add_to_wordbook"], role="push button"))
    menu = app.find(T["select_wordbook"], role=MENU)
    row = app.find(f"{book} {T['used_most_recently']}", role="check box", within=menu)
    wait_until(lambda: app.states(row).contains(pyatspi.STATE_CHECKED), what=f"{headword} in {book}")
    app.click(app.find(role="frame"), dx=0.02, dy=0.98)
    app.wait_gone(T["select_wordbook"], role=MENU)
    app.find(T["added"], role="push button")
