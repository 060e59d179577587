"""The account screens in the real window against the stand-in: sign up with an e-mail address,
sign out, sign in again (a wrong password first), change the address, send a contact message,
ask for a password reset and delete the account, checking the account page and the me menu
after each step."""
import pyatspi

from dictionary_road import agree_to_terms, catalog
from ovdrive import act_until, check, launch, run, wait_until

EN = catalog("en_US")

EMAIL = "anna.e2e@example.de"
NEW_EMAIL = "berg.e2e@example.de"
PASSWORD = "Geheim#2024"


def open_account(app):
    # The button does nothing until the start-up sign-in has brought a user record.
    button = app.find("Account Information", role="push button")

    act_until(lambda: app.press(button), lambda: app.exists("About", role="list item"),
              what="the account page to open")


def check_password_hidden(app, field, password):
    """What a screen reader reads of the typed password: its name and as many bullets as it has
    characters, by any way of asking for its text."""
    check(app.is_secret(field), "the password field has the password text role")
    check(field.name == "Password", f"the password field is named: {field.name!r}")
    text = field.queryText()
    masked = app.MASK * len(password)
    check(text.characterCount == len(password), "the password field tells its length")
    read = [text.getText(0, -1)]
    for boundary in (pyatspi.TEXT_BOUNDARY_CHAR, pyatspi.TEXT_BOUNDARY_WORD_START,
                     pyatspi.TEXT_BOUNDARY_LINE_START):
        read.append(text.getTextAtOffset(0, boundary)[0])
    app.key("ctrl+a")
    wait_until(lambda: text.getNSelections() == 1, what="the password to be selected")
    start, end = text.getSelection(0)
    read.append(text.getText(start, end))
    app.key("End")
    for shown in read:
        check(shown and set(shown) == {app.MASK} and shown in masked,
              f"the password field exposes {shown!r}")


def sign_in_steps(app, email, password, button):
    """From the sign-in page to the pressed Sign In / Sign Up button."""
    app.fill(app.find("Email Address", role="text"), email)
    app.press(app.find("Continue", role="push button"))
    field = app.find(role="password text")
    app.fill(field, password)
    check_password_hidden(app, field, password)
    box = app.find("I have read and agreed", role="check box")
    if not app.states(box).contains(pyatspi.STATE_CHECKED):
        app.press(box)
    app.press(app.find(button, role="push button"))


def scenario():
    with launch(language="en_US") as app:
        # A run's home is fresh: the first start always asks.
        agree_to_terms(app, EN["agree"], EN["TC_title"])
        open_account(app)
        app.screenshot("account-anonymous-en")

        # Sign up.
        app.press(app.find("Log In", role="list item"))
        app.find("Sign in / Sign up", role="label")
        app.screenshot("signin-email-en")
        sign_in_steps(app, EMAIL, PASSWORD, "Sign Up")
        app.find(EMAIL, role="list item", contains=True)
        app.screenshot("account-signed-in-en")

        # The me menu shows the address and offers Update.
        app.press(app.find(EMAIL, role="list item", contains=True))
        app.find("Account Information", role="label")
        app.find(EMAIL, role="label")
        app.find("Update", role="label")
        app.screenshot("me-menu-en")

        # Sign out.
        app.press(app.find("Log Out", role="list item"))
        app.press(app.find("Confirm", role="push button"))
        app.find("Log In", role="list item")

        # Sign in, the wrong password first.
        app.press(app.find("Log In", role="list item"))
        sign_in_steps(app, EMAIL, "wrongpass1", "Sign In")
        app.find("Email or password invalid.", contains=True)
        app.find("Forgot password?", role="push button")
        app.fill(app.find(role="password text"), PASSWORD)
        app.press(app.find("Sign In", role="push button"))
        app.find(EMAIL, role="list item", contains=True)

        # Change the address.
        app.press(app.find(EMAIL, role="list item", contains=True))
        app.press(app.find("mail", role="list item"))
        app.fill(app.find("Email Address", role="text"), NEW_EMAIL)
        app.press(app.find("Update", role="push button"))
        app.find(NEW_EMAIL, role="label")

        # A contact message from the me menu.
        app.press(app.find("Contact Us", role="list item"))
        message = app.find("If you need a reply, please make sure to leave your contact details.")
        app.fill(message, "Hallo from the e2e run")
        app.press(app.find("Submit", role="push button"))
        app.find("Email sent.", contains=True)
        app.key("Escape")
        app.find(NEW_EMAIL, role="label")

        # Delete the account: the account page offers Log In again.
        app.click(app.find("Delete Account", role="link"))
        app.press(app.find("Confirm", role="push button"))
        app.find("Log In", role="list item")
        app.find("Account has been deleted.", contains=True)

        # A password reset for an address without account.
        app.press(app.find("Log In", role="list item"))
        app.fill(app.find("Email Address", role="text"), "nobody.e2e@example.de")
        app.press(app.find("Continue", role="push button"))
        app.find("Sign Up", role="push button")
        check(not app.exists("Forgot password?", role="push button"), "no forgot button for an unknown address")
        app.press(app.find("Change Email", role="push button"))
        app.fill(app.find("Email Address", role="text"), NEW_EMAIL)
        app.press(app.find("Continue", role="push button"))
        check(not app.exists("Forgot password?", role="push button"), "the deleted address is unknown")


run(scenario)
