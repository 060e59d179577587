"""Steps of the Chinese-language dictionary road that several scenarios share."""
from ovdrive import wait_until

FIELD = "输入单词或句子"


def agree_to_terms(app):
    app.click(app.find("同意", role="push button"))
    app.wait_gone("个人信息保护指引", role="dialog")


def open_search(app):
    """Opens the search page from the home page's search bar and returns its field."""
    bar = app.find(FIELD, role="push button")
    app.click(bar)

    # Until the sign-in has given a user record a tap only starts a sign-in; tap again (a second
    # pointer move to the same spot would wait for motion that never comes).
    def opened():
        if app.exists(FIELD, role="text"):
            return True
        if app.exists(FIELD, role="push button"):
            app.press(bar)
        return False

    wait_until(opened, what="the search page to open", interval=1.0)
    return app.find(FIELD, role="text")
