"""The terms box of the sign-in page as a screen reader and a keyboard user meet it: the pieces of
the password step are not in the tree before that step (a screen reader that read them hidden kept
them without a place on screen), the check box then has its extent, takes the focus and ticks with
Enter and Space."""
import pyatspi

from dictionary_road import agree_to_terms, catalog
from ovdrive import act_until, check, launch, run, wait_until

EN = catalog("en_US")

TERMS = "I have read and agreed"


def scenario():
    with launch(language="en_US") as app:
        # A run's home is fresh: the first start always asks.
        agree_to_terms(app, EN["agree"], EN["TC_title"])
        button = app.find("Account Information", role="push button")

        act_until(lambda: app.press(button), lambda: app.exists("About", role="list item"),
                  what="the account page to open")
        app.press(app.find("Log In", role="list item"))
        app.find("Email Address", role="text")
        check(not app.query(TERMS, role="check box", showing=False),
              "the terms box is not in the tree in the e-mail step")

        app.fill(app.find("Email Address", role="text"), "keys.e2e@example.de")
        app.press(app.find("Continue", role="push button"))
        app.find(role="password text")
        box = app.find(TERMS, role="check box")
        check("Component" in box.get_interfaces(), "the check box has an on-screen component")
        x, y, w, h = app.extents(box)
        check(w > 0 and h > 0, "the check box has an extent")

        def checked():
            return app.states(box).contains(pyatspi.STATE_CHECKED)

        app.focus(box)
        wait_until(lambda: app.states(box).contains(pyatspi.STATE_FOCUSED), what="the box focused")
        check(not checked(), "the box starts unticked")
        app.key("Return")
        wait_until(checked, what="Enter to tick the box")
        app.key("space")
        wait_until(lambda: not checked(), what="Space to untick the box")
        app.screenshot("signin-terms-box-en")


if __name__ == "__main__":
    run(scenario)
