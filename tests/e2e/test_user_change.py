"""A change of user in the real window against the stand-in: an account made by sign-up creates a
wordbook and adds a word, signs out; the anonymous user that follows sees neither the mark nor the
wordbook on the same word page; the account signs in again and a word it adds lands in its
wordbook."""
import re

import pyatspi

from dictionary_road import agree_to_terms, catalog, open_search
from ovdrive import act_until, check, launch, run, wait_until

T = catalog("en_US")
EMAIL = "mira.switch@example.de"
PASSWORD = "Wechsel#2024"
BOOK = "Privat"
# Qt 6.4 gives the popup cards the role of their pane.
MENU = "panel"


def starts_with(text):
    return re.compile(rf"^{re.escape(text)}( |$)")


def back(app):
    app.press(app.find(T["back"], role="push button"))


def press_until(app, control, done, what):
    """Presses a control until done(): it does nothing while the start-up sign-in runs."""
    act_until(lambda: app.press(app.find(*control)), done, what)


def open_account(app):
    press_until(app, (T["account_information"], "push button"),
                lambda: app.exists(T["login"], role="list item") or app.exists(EMAIL, role="list item", contains=True),
                "the account page")


def sign_in(app, button):
    """From the account page of an anonymous user, signed in (or up) and back on the home page."""
    app.press(app.find(T["login"], role="list item"))
    field = app.find(T["email_address"], role="text")
    app.click(field)
    app.type(EMAIL)
    app.press(app.find(T["button_continue"], role="push button"))
    app.click(app.find(role="password text"))
    app.type(PASSWORD)
    box = app.find(T["i_have_read_and_agree_"], role="check box")
    if not app.states(box).contains(pyatspi.STATE_CHECKED):
        app.press(box)
    app.press(app.find(button, role="push button"))
    app.find(EMAIL, role="list item", contains=True)
    back(app)


def sign_out(app):
    open_account(app)
    app.press(app.find(EMAIL, role="list item", contains=True))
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


def add_to_book(app, headword):
    """On the word page: the first tap adds the word to the most recent wordbook, BOOK."""
    app.press(app.find(T["add_to_wordbook"], role="push button"))
    menu = app.find(T["select_wordbook"], role=MENU)
    row = app.find(f"{BOOK} {T['used_most_recently']}", role="check box", within=menu)
    wait_until(lambda: app.states(row).contains(pyatspi.STATE_CHECKED), what=f"{headword} in {BOOK}")
    app.click(app.find(role="frame"), dx=0.02, dy=0.98)
    app.wait_gone(T["select_wordbook"], role=MENU)
    app.find(T["added"], role="push button")


def scenario():
    with launch(language="en_US") as app:
        agree_to_terms(app, T["agree"], T["TC_title"])
        open_account(app)
        sign_in(app, T["signup"])
        create_wordbook(app, BOOK)
        open_word_page(app, "gehen")
        add_to_book(app, "gehen")
        leave_word_page(app)

        sign_out(app)
        open_word_page(app, "gehen")
        app.find(T["add_to_wordbook"], role="push button")
        check(not app.exists(T["added"], role="push button"), "no mark of the former account")
        app.press(app.find(T["add_to_wordbook"], role="push button"))
        menu = app.find(T["select_wordbook"], role=MENU)
        app.find(starts_with(T["default_"]), role="check box", within=menu)
        check(not app.exists(starts_with(BOOK), role="check box", within=menu), "no wordbook of the former account")
        app.screenshot("user-change-anonymous-menu")
        app.click(app.find(role="frame"), dx=0.02, dy=0.98)
        app.wait_gone(T["select_wordbook"], role=MENU)
        leave_word_page(app)

        open_account(app)
        sign_in(app, T["signin"])
        open_word_page(app, "Haus")
        add_to_book(app, "Haus")
        leave_word_page(app)
        # It landed: the account's wordbook holds both words.
        press_until(app, (T["my_wordbooks"], "push button"),
                    lambda: app.exists(T["create_wordbook"], role="push button"), "the wordbooks page")
        app.find(re.compile(rf"^{BOOK} {re.escape(T['used_most_recently'])} 2$"), role="push button")


run(scenario)
