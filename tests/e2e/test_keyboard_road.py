"""The main road with the keyboard alone: agree to the terms, open the search, look a word up,
open its row, open its forms and come back, add it to a wordbook, then open My Wordbooks and that
wordbook. Every control the road uses is checked on the way for what a screen reader needs: a
name, a role, an extent inside the window and an action."""
import re

import pyatspi

from dictionary_road import catalog
from keyboard import check_accessible, check_fresh, focus_on, focused_safe, is_focused, key_until
from ovdrive import check, launch, run, wait_until

T = catalog("zh_CN")
HEADWORD = "gehen"


def scenario():
    with launch(language="zh_CN") as app:
        # The terms dialog takes the keyboard on Agree; Enter agrees.
        app.find(T["TC_title"], role="dialog")
        agree = app.find(T["agree"], role="push button")
        wait_until(lambda: is_focused(app, agree), what="Agree to take the focus")
        check_accessible(app, agree, "push button")
        app.key("Return")
        app.wait_gone(T["TC_title"], role="dialog")

        # Home: Tab to the search bar; Enter opens the search page (once signed in).
        bar = focus_on(app, T["type_words_here"], "push button")
        key_until(app, "Return", lambda: app.exists(T["type_words_here"], role="text"),
                  "the search page")
        field = app.find(T["type_words_here"], role="text")
        wait_until(lambda: is_focused(app, field), what="typing to go to the field")

        # The word's row first; Down enters the rows, Enter opens the current one.
        app.type(HEADWORD, delay_ms=60)
        wait_until(lambda: app.text(field) == HEADWORD, what="the typed word")

        def first_row():
            rows = app.query(role="list item")
            rows.sort(key=lambda r: app.extents(r)[1])
            return rows[0] if rows and rows[0].name.startswith(HEADWORD + " ") else None

        wait_until(first_row, what=f"{HEADWORD} as the first row")
        check_fresh(app, first_row, "list item")
        app.key("Tab")
        check(app.text(field) == HEADWORD, f"Tab typed into the field: {app.text(field)!r}")
        app.key("shift+Tab")
        wait_until(lambda: is_focused(app, field), what="Shift+Tab back into the field")
        app.key("Down")
        wait_until(lambda: focused_safe(app, first_row), what="the first row to take the focus")
        app.key("Return")
        app.find(HEADWORD, role="label")
        app.find("/ˈɡeːən/", role="label")

        # Its forms through the form chip, and back.
        chip = focus_on(app, T["verb_conjugation"], "push button", contains=True)
        app.key("Return")
        app.find("du gehst", role="label")
        app.key("Escape")
        app.find("/ˈɡeːən/", role="label")
        wait_until(lambda: is_focused(app, app.find(T["verb_conjugation"], role="push button",
                                                       contains=True)),
                   what="the focus back on the chip")

        # Add it: the first press adds it to the most recent wordbook and opens the menu.
        focus_on(app, T["add_to_wordbook"], "push button", keys="shift+Tab")
        app.key("Return")
        menu = app.find(T["select_wordbook"], role="panel")
        recent = app.find(re.compile(f" {re.escape(T['used_most_recently'])}$"), role="check box",
                          within=menu)
        check_accessible(app, recent, "check box")
        wait_until(lambda: app.states(recent).contains(pyatspi.STATE_CHECKED),
                   what="the word in the most recent wordbook")
        book = recent.name.removesuffix(" " + T["used_most_recently"])
        app.key("Escape")
        app.wait_gone(T["select_wordbook"], role="panel")
        app.find(T["added"], role="push button")

        # Back to the home page, then My Wordbooks and the wordbook with the word.
        app.key("Escape")
        field = app.find(T["type_words_here"], role="text")
        app.key("Escape")
        app.find(T["my_wordbooks"], role="push button")
        focus_on(app, T["my_wordbooks"], "push button", keys="shift+Tab")
        app.key("Return")
        app.find(T["create_wordbook"], role="push button")
        row = re.compile(rf"^{re.escape(book)}( {re.escape(T['used_most_recently'])})? 1$")
        focus_on(app, row, "push button")
        app.key("Return")
        app.find(book, role="label")
        check_fresh(app, lambda: app.find(re.compile(rf"^{HEADWORD}( |$)"), role="list item"),
                    "list item")


run(scenario)
