"""The main road with the keyboard alone: agree to the terms, open the search, look a word up,
open its row, open its forms and come back, add it to a wordbook, then open My Wordbooks and that
wordbook. Every control the road uses is checked on the way for what a screen reader needs: a
name, a role, an extent inside the window and an action."""
import re

import pyatspi

from dictionary_road import catalog
from ovdrive import E2EFailure, check, launch, run, wait_until

T = catalog("zh_CN")
HEADWORD = "gehen"


def is_focused(app, acc):
    return app.states(acc).contains(pyatspi.STATE_FOCUSED)


def _focused_safe(app, find):
    try:
        acc = find()
        return acc is not None and is_focused(app, acc)
    except Exception:
        return False


def focused_control(app):
    """The showing accessible that has the keyboard focus, or None."""
    return next((a for a in app.query(role=None) if _focused_safe(app, lambda: a)), None)


def check_accessible(app, acc, role):
    """Name, role, an extent inside the window and an action, as a screen reader needs them."""
    name = acc.name
    check(bool(name), f"a {role} without a name")
    check(acc.getRoleName() == role, f"{name!r} is a {acc.getRoleName()}, not a {role}")
    x, y, w, h = app.extents(acc)
    fx, fy, fw, fh = app.extents(app.find(role="frame"))
    check(w > 0 and h > 0, f"{name!r} has no extent on screen")
    check(fx <= x and x + w <= fx + fw + 1 and fy <= y and y + h <= fy + fh + 1,
          f"{name!r} at {(x, y, w, h)} lies outside the window {(fx, fy, fw, fh)}")
    action = acc.queryAction()
    check(action.nActions > 0, f"{name!r} offers no action")


def check_fresh(app, find, role):
    """check_accessible on a control found afresh each time: rows vanish while a list is rebuilt."""
    def attempt():
        try:
            acc = find()
            if acc is None:
                return None
            check_accessible(app, acc, role)
            return acc
        except E2EFailure:
            raise
        except Exception:
            return None

    return wait_until(attempt, what=f"a {role} to check")


def key_until(app, keys, done, what, limit=60):
    """Presses keys one at a time until done() holds, waiting after each press for the focus to
    settle, so a slow frame never lets a press skip past the control sought."""
    for _ in range(limit):
        result = done()
        if result:
            return result
        before = focused_control(app)
        app.key(keys)
        # Some presses move the focus nowhere the tree shows: after a while the next one goes.
        # Polled with pauses, so the walks of the tree leave the window its share of the machine.
        try:
            wait_until(lambda: focused_control(app) != before, timeout=3, what="the focus to move")
        except E2EFailure:
            pass
    raise E2EFailure(f"{what} not reached with {keys} in {limit} presses")


def focus_on(app, name, role, keys="Tab", contains=False):
    """Moves the focus with keys to the control named name and checks it."""
    def reached():
        return next((a for a in app.query(name, role, contains=contains)
                     if _focused_safe(app, lambda: a)), None)

    acc = key_until(app, keys, reached, f"{role} {name!r}")
    check_accessible(app, acc, role)
    return acc


def scenario():
    with launch(language="zh_CN") as app:
        # The terms dialog takes the keyboard; Enter agrees.
        dialog = app.find(T["TC_title"], role="dialog")
        wait_until(lambda: is_focused(app, dialog), what="the dialog to take the focus")
        check_accessible(app, app.find(T["agree"], role="push button"), "push button")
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
        wait_until(lambda: _focused_safe(app, first_row), what="the first row to take the focus")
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
