"""Wordbooks in the real window against the stand-in: sign up, create a wordbook, add words from
their word pages (the first tap goes to the most recent wordbook and opens the menu), open the
wordbook, sort it both ways, select several words and move them, remove words from the editing
bar and from a row's menu, export it, rename it and delete it.

Runs in Chinese and light by default; OV_E2E_LANGUAGE (zh_CN, de_DE, en_US) and
OV_E2E_APPEARANCE (light, dark) run the same road in another language or theme, with screenshots
of every wordbook screen under the artifacts folder."""
import os
import re

import pyatspi

from account_road import open_account, press_until, sign_in
from dictionary_road import agree_to_terms, catalog, open_search
from ovdrive import act_until, check, launch, run, wait_until

LANGUAGE = os.environ.get("OV_E2E_LANGUAGE", "zh_CN")
APPEARANCE = os.environ.get("OV_E2E_APPEARANCE", "light")
T = catalog(LANGUAGE)
EMAIL = "lena.wb@example.de"
PASSWORD = "Vokabel#2024"
BOOK = "Reise"
# Added in this order; "Übung" sorts after the lower-case "gehen" by code units.
WORDS = ["gehen", "Haus", "Übung", "Apfel", "Zeit"]
BY_DATE = list(reversed(WORDS))
BY_ALPHABET = ["Apfel", "Haus", "Zeit", "gehen", "Übung"]
# Qt 6.4 gives the popup cards the role of their pane.
MENU = "panel"


def shot(app, name):
    app.screenshot(f"wordbooks-{name}-{LANGUAGE[:2]}-{APPEARANCE}")


def row_name(headword):
    return re.compile(rf"^{re.escape(headword)}( |$)")


def checked(app, acc):
    return app.states(acc).contains(pyatspi.STATE_CHECKED)


def tap_outside(app):
    """A real click on the dimmed page below a popup, in the window's bottom left corner."""
    app.click(app.find(role="frame"), dx=0.02, dy=0.98)


def sign_up(app):
    open_account(app, EMAIL, T)
    sign_in(app, T["signup"], EMAIL, PASSWORD, T)


def open_wordbooks(app):
    press_until(app, (T["my_wordbooks"], "push button"),
                lambda: app.exists(T["create_wordbook"], role="push button"), "the wordbooks page")


def wordbook_row(app, name, count, most_recent=None):
    """The row of a wordbook with its word count; with or without the mark unless told."""
    recent = re.escape(T["used_most_recently"])
    mark = {True: f" {recent}", False: ""}.get(most_recent, f"( {recent})?")
    label = re.escape(name) + mark + f" {count}"
    return app.find(re.compile(f"^{label}$"), role="push button")


def create_wordbook(app, name):
    app.press(app.find(T["create_wordbook"], role="push button"))
    dialog = app.find(T["create_wordbook"], role="dialog")
    action = app.find(T["create"], role="push button", within=dialog)
    shot(app, "create-dialog")
    # Qt 6.4 does not tell assistive technology that a Qt Quick control is disabled; a press
    # shows it: the dialog stays until a name is typed.
    app.press(action)
    app.type(name)
    wait_until(lambda: app.text(app.find(role="text", within=dialog)) == name, what="the typed name")
    check(app.exists(T["create_wordbook"], role="dialog"), "Create does nothing before a name is typed")
    app.press(action)
    app.wait_gone(T["create_wordbook"], role="dialog")


def open_entry(app, field, headword):
    """From the search page to the word page of headword."""
    app.click(field)
    app.key("ctrl+a")
    app.key("BackSpace")
    app.type(headword.lower(), delay_ms=60)
    row = row_name(headword)
    app.find(row, role="list item")

    act_until(lambda: app.tap(row, role="list item"),
              lambda: not app.exists(T["type_words_here"], role="text"),
              f"the word page of {headword}", timeout=30)
    app.find(headword, role="label")


def add_words(app):
    field = open_search(app, T["type_words_here"])
    for i, headword in enumerate(WORDS):
        open_entry(app, field, headword)
        button = app.find(T["add_to_wordbook"], role="push button")
        app.press(button)
        # One tap: the most recent wordbook gets the word and the menu shows its progress.
        menu = app.find(T["select_wordbook"], role=MENU)
        recent = app.find(f"{BOOK} {T['used_most_recently']}", role="check box", within=menu)
        wait_until(lambda: checked(app, recent), what=f"{headword} to be in {BOOK}")
        default_row = lambda: app.find(row_name(T["default_"]), role="check box", within=menu)
        check(not checked(app, default_row()), "the word went to the most recent wordbook only")
        if i == 0:
            shot(app, "word-page-menu")
        if i == len(WORDS) - 1:
            # In and out of the other wordbook from the menu (which makes it the most recent);
            # the word stays added.
            app.press(default_row())
            wait_until(lambda: checked(app, default_row()), what="the word in the default wordbook")
            app.press(default_row())
            wait_until(lambda: not checked(app, default_row()), what="the word out of it again")
        tap_outside(app)
        app.wait_gone(T["select_wordbook"], role=MENU)
        app.find(T["added"], role="push button")
        app.press(app.find(T["back"], role="push button"))
        field = app.find(T["type_words_here"], role="text")
    app.press(app.find(T["back"], role="push button"))


def shown_order(app):
    rows = [app.find(row_name(w), role="list item") for w in WORDS if app.exists(row_name(w), role="list item")]
    rows.sort(key=lambda acc: app.extents(acc)[1])
    return [acc.name.split(" ")[0] for acc in rows]


def expect_order(app, order, what):
    wait_until(lambda: shown_order(app) == order, what=f"{what}: {order} (shown {shown_order(app)})")


def choose_sort(app, label):
    app.click(app.find(role="combo box"))
    # The drop-down's entries keep the role of the item delegate they are.
    app.find(T["sort_by_alphabet"], role="list item")
    if label == T["sort_by_alphabet"]:
        shot(app, "wordbook-sort-menu")
    app.press(app.find(label, role="list item"))
    app.wait_gone(T["sort_by_alphabet"], role="list item")


def open_more_menu(app):
    app.press(app.find(T["more"], role="push button"))
    return app.find(T["export_wordbook"], role="menu item")


def confirm(app, text):
    app.find(text, role="label")
    dialog = app.find(role="dialog")
    app.press(app.find(T["confirm"], role="push button", within=dialog))
    app.wait_gone(text, role="label")


def select(app, headword):
    row = app.find(row_name(headword), role="list item")
    app.press(row)
    wait_until(lambda: app.states(row).contains(pyatspi.STATE_SELECTED), what=f"{headword} selected")


def edit_wordbook(app):
    app.press(wordbook_row(app, BOOK, len(WORDS)))
    app.find(BOOK, role="label")
    expect_order(app, BY_DATE, "newest first")
    shot(app, "wordbook-page")

    choose_sort(app, T["sort_by_alphabet"])
    expect_order(app, BY_ALPHABET, "by code units")
    choose_sort(app, T["sort_by_addtime"])
    expect_order(app, BY_DATE, "newest first again")

    open_more_menu(app)
    shot(app, "wordbook-more-menu")
    app.press(app.find(T["edit"], role="menu item"))
    move = app.find(T["move"], role="push button")
    app.press(move)
    select(app, "Haus")
    check(not app.exists(T["select_wordbook"], role=MENU), "Move does nothing without a selection")
    select(app, "Zeit")
    shot(app, "wordbook-editing")

    # Move two words to the default wordbook, the only other one the picker offers.
    app.press(move)
    picker = app.find(T["select_wordbook"], role=MENU)
    app.find(T["create_wordbook"], role="menu item", within=picker)
    check(not app.exists(BOOK, role="menu item", within=picker), "the picker leaves out this wordbook")
    shot(app, "wordbook-picker")
    app.press(app.find(T["default_"], role="menu item", within=picker))
    app.find(T["sure_to_move_these_words"], role="label")
    shot(app, "wordbook-move-confirm")
    confirm(app, T["sure_to_move_these_words"])
    app.find(T["moved_successfuly"], contains=True)
    expect_order(app, ["Apfel", "Übung", "gehen"], "the moved words gone")
    check(app.exists(T["select_all"], role="push button"), "still editing while words remain")

    # Remove one word from the bar.
    select(app, "Übung")
    app.press(app.find(T["remove"], role="push button"))
    shot(app, "wordbook-remove-confirm")
    confirm(app, T["sure_to_remove_word_from_list"])
    app.find(T["removed_successfully"], contains=True)
    expect_order(app, ["Apfel", "gehen"], "the removed word gone")
    app.press(app.find(T["exit"], role="push button"))
    app.wait_gone(T["select_all"], role="push button")

    # Remove one word through its row's menu.
    gehen = app.find(row_name("gehen"), role="list item")
    more = [a for a in app.query(T["more"], role="push button")
            if app.extents(a)[1] >= app.extents(gehen)[1] - 1
            and app.extents(a)[1] < app.extents(gehen)[1] + app.extents(gehen)[3]]
    check(more, "the row offers its menu to assistive technology")
    app.press(more[0])
    app.find(T["multiselect"], role="menu item")
    shot(app, "wordbook-word-menu")
    app.press(app.find(T["remove"], role="menu item"))
    confirm(app, T["sure_to_remove_word_from_list"])
    expect_order(app, ["Apfel"], "the word removed from its menu")

    # Export to the address of the account.
    open_more_menu(app)
    app.press(app.find(T["export_wordbook"], role="menu item"))
    field = app.find(T["email_address"], role="text")
    check(app.text(field) == EMAIL, f"the export address is the account's: {app.text(field)!r}")
    shot(app, "export-page")
    # An address that is not one shows the hint; one without an account is refused by the service.
    app.press(app.find(T["clear"], role="push button"))
    wait_until(lambda: app.text(field) == "", what="the field cleared")
    app.click(field)
    app.type("nobody.wb")
    app.find(T["please_enter_email_address"], role="label")
    app.type("@example.de")
    app.wait_gone(T["please_enter_email_address"], role="label")
    app.press(app.find(T["submit"], role="push button"))
    app.find(T["user_not_exists_please_try_again"], contains=True)
    app.click(field)
    app.key("ctrl+a")
    app.type(EMAIL)
    wait_until(lambda: app.text(field) == EMAIL, what="the account's address typed again")
    app.press(app.find(T["submit"], role="push button"))
    app.find(T["export_succeeded_check_email"], contains=True)
    app.find(BOOK, role="label")
    app.press(app.find(T["back"], role="push button"))


def manage_wordbooks(app):
    row_menu = lambda row: next(a for a in app.query(T["more"], role="push button")
                                if abs(app.extents(a)[1] - app.extents(row)[1]) <= 1)

    # Rename: the action waits for an edit of the name.
    book = wordbook_row(app, BOOK, 1)
    wordbook_row(app, T["default_"], 2)
    app.press(row_menu(book))
    app.find(T["remove"], role="menu item")
    shot(app, "wordbooks-row-menu")
    app.press(app.find(T["rename"], role="menu item"))
    dialog = app.find(T["rename"], role="dialog")
    field = app.find(role="text", within=dialog)
    action = app.find(T["rename"], role="push button", within=dialog)
    check(app.text(field) == BOOK, f"rename starts from the name: {app.text(field)!r}")
    shot(app, "rename-dialog")
    app.press(action)
    check(app.exists(T["rename"], role="dialog"), "Rename does nothing before the name is edited")
    app.click(field)
    app.key("ctrl+a")
    app.type("Urlaub")
    wait_until(lambda: app.text(field) == "Urlaub", what="the new name")
    app.press(action)
    app.wait_gone(T["rename"], role="dialog")
    renamed = wordbook_row(app, "Urlaub", 1)
    if app.exists(T["rename"], role="menu item"):
        tap_outside(app)

    # Delete it; the moved words are in the default wordbook.
    app.press(row_menu(renamed))
    app.press(app.find(T["remove"], role="menu item"))
    app.find(T["sure_to_remove_wordbook"], role="label")
    shot(app, "wordbooks-remove-confirm")
    confirm(app, T["sure_to_remove_wordbook"])
    app.wait_gone(re.compile("^Urlaub "), role="push button")
    app.press(wordbook_row(app, T["default_"], 2, most_recent=True))
    expect_order(app, ["Zeit", "Haus"], "the moved words in the default wordbook")


def scenario():
    with launch(language=LANGUAGE, appearance=APPEARANCE) as app:
        agree_to_terms(app, T["agree"], T["TC_title"])
        sign_up(app)
        open_wordbooks(app)
        wordbook_row(app, T["default_"], 0, most_recent=True)
        create_wordbook(app, BOOK)
        wordbook_row(app, BOOK, 0, most_recent=True)
        shot(app, "wordbooks-page")
        app.press(app.find(T["back"], role="push button"))

        add_words(app)
        open_wordbooks(app)
        edit_wordbook(app)
        manage_wordbooks(app)


run(scenario)
