"""A walk through every page and state outside the wordbooks, with a screenshot of each, for a
person to look at: run-e2e APP STANDIN screen_tour.py LANGUAGE APPEARANCE [SEGMENT...]
(LANGUAGE zh, de or en; APPEARANCE light or dark; segments: dictionary, errors, account).
Not a CTest scenario: it asserts only that each page can be reached."""
import json
import os
import signal
import subprocess
import sys
import traceback

import dictionary_road
from ovdrive import E2EFailure, act_until, launch, wait_until

HERE = os.path.dirname(os.path.abspath(__file__))
LOCALES = {"zh": "zh_CN", "de": "de_DE", "en": "en_US"}
LANG = sys.argv[1] if len(sys.argv) > 1 else "zh"
MODE = sys.argv[2] if len(sys.argv) > 2 else "light"
SEGMENTS = sys.argv[3:] or ["dictionary", "errors", "account"]
with open(os.path.join(HERE, "..", "..", "src", "core", "i18n", f"messages_{LANG}.json"), encoding="utf-8") as f:
    T = json.load(f)
# The terms are asked for once per tour: its home is fresh, and later starts find them agreed.
AGREED = False


def grab(app):
    return subprocess.run(["import", "-window", app.window_id, "rgb:-"], check=True,
                          capture_output=True).stdout


def shot(app, name, still=True):
    """Saves the window once it has stopped changing (page transitions, fades), or after 3 s
    for a page that animates on (a spinner)."""
    if still:
        previous = [grab(app)]

        def steady():
            current = grab(app)
            same = current == previous[0]
            previous[0] = current
            return same

        try:
            wait_until(steady, timeout=3, interval=0.15)
        except E2EFailure:
            pass
    app.screenshot(f"tour-{LANG}-{MODE}-{name}")


def scroll(app, acc, clicks=5, down=True):
    x, y, w, h = app.extents(acc)
    app._xdotool("mousemove", str(x + w // 2), str(y + h // 2))
    app._xdotool("click", "--repeat", str(clicks), "--delay", "40", "5" if down else "4")


def window(app):
    return app.find(role="frame")


def agree(app):
    app.find(T["TC_title"], role="dialog")
    shot(app, "01-home-terms")
    app.click(app.find(T["disagree"], role="push button"))
    app.wait_gone(T["TC_title"], role="dialog")
    app.find(T["confirm"], role="push button")
    shot(app, "02-home-terms-second")
    app.click(app.find(T["confirm"], role="push button"))
    app.find(T["TC_title"], role="dialog")
    app.click(app.find(T["agree"], role="push button"))
    app.wait_gone(T["TC_title"], role="dialog")
    global AGREED
    AGREED = True


def open_search(app):
    return dictionary_road.open_search(app, T["type_words_here"])


def retype(app, text):
    field = app.find(T["type_words_here"], role="text")
    app.click(field)
    app.key("ctrl+a")
    app.key("BackSpace")
    app.type(text, delay_ms=40)


def open_row(app, headword):
    act_until(lambda: app.tap(headword, role="list item", contains=True),
              lambda: not app.exists(T["type_words_here"], role="text"), what="the word page",
              timeout=30)
    app.find(headword, role="label")


def back(app):
    app.click(app.find(T["back"], role="push button"))


def dictionary(app):
    agree(app)
    app.find(T["my_wordbooks"], role="push button")
    shot(app, "03-home-empty")
    open_search(app)
    shot(app, "04-search-empty")
    app.type("ge", delay_ms=40)
    shot(app, "05-search-typing", still=False)
    app.type("hen", delay_ms=40)
    app.find("gehen", role="list item", contains=True)
    shot(app, "06-search-results-de")
    open_row(app, "gehen")
    app.find("/ˈɡeːən/", role="label")
    shot(app, "07-word-gehen")
    app.click(app.find("/ˈɡeːən/", role="push button"))
    shot(app, "07-word-gehen-audio", still=False)
    app.find("/ˈɡeːən/", role="push button", timeout=20)
    scroll(app, app.find("/ˈɡeːən/", role="label"))
    shot(app, "08-word-gehen-scrolled")
    scroll(app, window(app), clicks=10)
    shot(app, "09-word-gehen-bottom")
    scroll(app, window(app), clicks=20, down=False)
    app.click(app.find("nach", role="push button"))
    app.find("nach" + T["detailed_explaination"], role="push button")
    shot(app, "10-word-popup")
    back(app)

    retype(app, "gut")
    app.find("gut", role="list item", contains=True)
    open_row(app, "gut")
    shot(app, "11-word-gut")
    scroll(app, window(app), clicks=6)
    shot(app, "12-word-gut-scrolled")
    back(app)

    for word, chip, name in (("gehen", T["verb_conjugation"], "verb"),
                             ("Haus", T["noun_flexions"], "noun"),
                             ("schön", T["adj_flexions"], "adj")):
        retype(app, word)
        app.find(word, role="list item", contains=True)
        if name != "verb":  # a noun's row has no chip; take the word page's
            open_row(app, word)
            app.tap(chip, role="push button", contains=True)
            app.wait_gone(T["related_words"])
        else:
            act_until(lambda: app.tap(chip, role="push button", contains=True),
                      lambda: not app.exists(T["type_words_here"], role="text"), what="the forms page",
                      timeout=30)
        wait_until(lambda: len(app.query(role="label")) > 8, what="the forms")
        shot(app, f"13-forms-{name}")
        if app.exists(T["more_verb_conjugation"], role="push button"):
            app.click(app.find(T["more_verb_conjugation"], role="push button"))
            app.find(T["more_verb_conjugation"], role="dialog")
            shot(app, f"14-forms-{name}-sheet")
            app.key("Escape")
            app.wait_gone(T["more_verb_conjugation"], role="dialog")
        scroll(app, window(app), clicks=8)
        shot(app, f"15-forms-{name}-scrolled")
        back(app)
        if name != "verb":
            app.find(T["related_words"])
            back(app)
        app.find(T["type_words_here"], role="text")

    app.tap("清空", role="push button")
    app.find("gehen", role="list item", contains=True)
    shot(app, "15-search-recent")
    retype(app, "房子")
    app.find(T["translate"], contains=True)
    shot(app, "16-search-results-zh")
    retype(app, "qqxz")
    wait_until(lambda: not app.exists("gehen", role="list item", contains=True), what="no rows")
    shot(app, "17-search-no-result")
    retype(app, "Das Haus ist schön.")
    app.find(T["translate"], contains=True)
    shot(app, "18-search-sentence")
    app.tap(T["translate"], contains=True)
    app.find("这房子很漂亮。", contains=True)
    shot(app, "19-translated-de-zh")
    back(app)
    retype(app, "我在学德语。")
    app.tap(T["translate"], contains=True)
    app.find("Ich lerne Deutsch", contains=True)
    shot(app, "20-translated-zh-de")
    back(app)
    retype(app, "龘龘龘")
    app.tap(T["translate"], contains=True)
    app.find(T["no_translation_available"], contains=True)
    shot(app, "21-translated-none")
    back(app)
    back(app)
    app.find(T["history_records"])
    wait_until(lambda: app.exists("schön", contains=True), what="history rows")
    shot(app, "22-home-history")

    # The terms in the web-view sheet, from the home page's second consent path is gone now;
    # the me menu's links open it in the account segment.


def agree_if_asked(app):
    """The first start of a tour asks for the terms; the later ones find them agreed."""
    global AGREED
    if not AGREED:
        app.click(app.find(T["agree"], role="push button"))
        app.wait_gone(T["TC_title"], role="dialog")
        AGREED = True


def errors(app):
    agree_if_asked(app)
    open_search(app)
    app.type("machen", delay_ms=40)
    app.find("machen", role="list item", contains=True)
    app.standin_process.send_signal(signal.SIGKILL)
    app.type("x")
    shot(app, "23-search-error")
    open_row(app, "machen")
    app.find(T["network_issue_please_check"], contains=True, timeout=30)
    shot(app, "24-word-skeleton-toast")
    app.find(T["cannot_find_word"], contains=True, timeout=30)
    shot(app, "25-word-cannot-find-toast")


def account(app):
    agree_if_asked(app)
    button = app.find(T["account_information"], role="push button")

    act_until(lambda: app.press(button), lambda: app.exists(T["about"], role="list item"),
              what="the account page")
    shot(app, "30-account-anonymous")
    app.press(app.find(T["login"], role="list item"))
    app.find(T["title_sign_in_sign_up"], role="label")
    shot(app, "31-signin-email")
    field = app.find(T["email_address"], role="text")
    app.click(field)
    app.type("lange.adresse.e2e@beispiel-domain.de")
    shot(app, "32-signin-email-typed")
    app.press(app.find(T["button_continue"], role="push button"))
    field = app.find(role="password text")
    shot(app, "33-signup-password")
    app.click(field)
    app.type("Geheim#2024")
    box = app.find(T["i_have_read_and_agree_"], role="check box")
    app.press(box)
    app.click(app.find(T["TC"], contains=True, within=None))
    app.find(T["close"], role="push button")
    try:  # the web view's own tree, where the engine exposes it
        app.find("这是本地测试服务提供的示例页面", contains=True, timeout=10)
    except E2EFailure:
        pass
    shot(app, "34-webview-sheet")
    app.key("Escape")
    os.kill(app.standin_process.pid, signal.SIGSTOP)
    try:
        app.press(app.find(T["signup"], role="push button"))
        shot(app, "35-loading-overlay", still=False)
    finally:
        os.kill(app.standin_process.pid, signal.SIGCONT)
    app.find(T["signed_up"], contains=True)
    shot(app, "36-toast-signed-up")
    app.find("lange.adresse.e2e@beispiel-domain.de", role="list item", contains=True)
    shot(app, "37-account-signed-in")
    app.press(app.find("lange.adresse.e2e@beispiel-domain.de", role="list item", contains=True))
    app.find(T["account_information"], role="label")
    shot(app, "38-me-menu")
    app.press(app.find(T["log_out"], role="list item"))
    app.find(T["sure_to_log_out"], contains=True)
    shot(app, "39-me-menu-logout-dialog")
    app.press(app.find(T["cancel"], role="push button"))
    app.click(app.find(T["delete_account"], role="link"))
    app.find(T["delete_account_confirm_text"][:10], contains=True)
    shot(app, "40-me-menu-delete-dialog")
    app.press(app.find(T["cancel"], role="push button"))
    app.press(app.find(T["email"], role="list item", contains=True))
    shot(app, "41-update-email")
    back(app)
    app.press(app.find(T["contact_us"], role="list item"))
    shot(app, "42-contact")
    back(app)
    app.press(app.find(T["log_out"], role="list item"))
    app.press(app.find(T["confirm"], role="push button"))
    app.find(T["login"], role="list item")
    shot(app, "43-account-logged-out")
    app.press(app.find(T["about"], role="list item"))
    shot(app, "44-about")
    back(app)
    app.press(app.find(T["login"], role="list item"))
    field = app.find(T["email_address"], role="text")
    app.click(field)
    app.type("lange.adresse.e2e@beispiel-domain.de")
    app.press(app.find(T["button_continue"], role="push button"))
    field = app.find(role="password text")
    app.click(field)
    app.type("falsch1234")
    box = app.find(T["i_have_read_and_agree_"], role="check box")
    app.press(box)
    app.press(app.find(T["signin"], role="push button"))
    app.find(T["email_or_password_invalid"], contains=True)
    shot(app, "45-signin-wrong-password")
    app.press(app.find(T["forgot_password"], role="push button"))
    shot(app, "46-forgot-password")


def main():
    failures = []
    for segment in SEGMENTS:
        try:
            with launch(language=LOCALES[LANG], appearance=MODE) as app:
                globals()[segment](app)
        except Exception:
            failures.append(segment)
            traceback.print_exc()
    print("FAILED SEGMENTS: " + ", ".join(failures) if failures else "TOUR DONE")


main()
