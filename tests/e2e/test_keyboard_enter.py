"""Enter where a keyboard learner expects it, by keys alone: the consent dialog opens on Agree and
Enter agrees, leaving the keyboard on the search bar; the sign-up runs by Enter in the e-mail and
the password field; the log-out question opens on Cancel, and Enter cancels it, the keyboard back
on Log Out and the account still signed in."""
import pyatspi

from dictionary_road import catalog
from keyboard import focus_on, focused_safe, is_focused, key_until
from ovdrive import check, launch, run, wait_until

T = catalog("en_US")
EMAIL = "enter.e2e@example.de"
PASSWORD = "Geheim#2024"


def wait_focused(app, find, what):
    wait_until(lambda: focused_safe(app, find), what=what)


def scenario():
    with launch(language="en_US") as app:
        app.find(T["TC_title"], role="dialog")
        wait_focused(app, lambda: app.find(T["agree"], role="push button"), "Agree to take the focus")
        app.key("Return")
        app.wait_gone(T["TC_title"], role="dialog")
        wait_focused(app, lambda: app.find(T["type_words_here"], role="push button"),
                     "the search bar to take the focus")

        # The account page, then the sign-in page, whose e-mail field takes the keyboard.
        focus_on(app, T["account_information"], "push button", keys="shift+Tab")
        key_until(app, "Return", lambda: app.exists(T["login"], role="list item"), "the account page")
        focus_on(app, T["login"], "list item")
        app.key("Return")
        wait_focused(app, lambda: app.find(T["email_address"], role="text"), "the e-mail field")

        # Enter in the e-mail field continues; in the password field it signs up, once the terms
        # are ticked.
        app.type(EMAIL)
        app.key("Return")
        wait_focused(app, lambda: app.find(role="password text"), "the password field")
        app.type(PASSWORD)
        box = focus_on(app, T["i_have_read_and_agree_"], "check box")
        app.key("space")
        wait_until(lambda: app.states(box).contains(pyatspi.STATE_CHECKED), what="the terms ticked")
        focus_on(app, T["password"], "password text", keys="shift+Tab")
        app.key("Return")
        app.find(EMAIL, role="list item", contains=True)

        # Logging out cannot be undone: its question opens on Cancel, which Enter runs.
        focus_on(app, EMAIL, "list item", contains=True)
        app.key("Return")
        log_out = focus_on(app, T["log_out"], "list item")
        app.key("Return")
        app.find(T["sure_to_log_out"], role="dialog")
        wait_focused(app, lambda: app.find(T["cancel"], role="push button"), "Cancel to take the focus")
        app.key("Return")
        app.wait_gone(T["sure_to_log_out"], role="dialog")
        wait_until(lambda: is_focused(app, log_out), what="the focus back on Log Out")
        check(app.exists(EMAIL, role="label"), "the me menu no longer shows the account")


run(scenario)
