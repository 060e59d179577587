"""A change of user in the real window against the stand-in: an account made by sign-up creates a
wordbook and adds a word, signs out; the anonymous user that follows sees neither the mark nor the
wordbook on the same word page; the account signs in again and a word it adds lands in its
wordbook."""
import re

from account_road import (MENU, T, add_to_book, create_wordbook, leave_word_page, open_account,
                          open_word_page, press_until, sign_in, sign_out, starts_with)
from dictionary_road import agree_to_terms
from ovdrive import check, launch, run

EMAIL = "mira.switch@example.de"
PASSWORD = "Wechsel#2024"
BOOK = "Privat"


def scenario():
    with launch(language="en_US") as app:
        agree_to_terms(app, T["agree"], T["TC_title"])
        open_account(app, EMAIL)
        sign_in(app, T["signup"], EMAIL, PASSWORD)
        create_wordbook(app, BOOK)
        open_word_page(app, "gehen")
        add_to_book(app, "gehen", BOOK)
        leave_word_page(app)

        sign_out(app, EMAIL)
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

        open_account(app, EMAIL)
        sign_in(app, T["signin"], EMAIL, PASSWORD)
        open_word_page(app, "Haus")
        add_to_book(app, "Haus", BOOK)
        leave_word_page(app)
        # It landed: the account's wordbook holds both words.
        press_until(app, (T["my_wordbooks"], "push button"),
                    lambda: app.exists(T["create_wordbook"], role="push button"), "the wordbooks page")
        app.find(re.compile(rf"^{BOOK} {re.escape(T['used_most_recently'])} 2$"), role="push button")


run(scenario)
