"""The dictionary pages at the narrowest window the application allows (400 px) and in a wide one
(1400 px), in Chinese, German and English: nothing runs past the window's edges, and in the wide
window every control stays in the centred page column instead of stretching across.

OV_E2E_APPEARANCE (light, dark) picks the theme; the screenshots of every page and width land in
the artifacts folder as layout-<page>-<width>-<language>-<appearance>.png."""
import os
import subprocess

from dictionary_road import catalog, open_search
from ovdrive import act_until, check, launch, run, wait_until

APPEARANCE = os.environ.get("OV_E2E_APPEARANCE", "light")
LANGUAGES = ["zh_CN", "de_DE", "en_US"]
SIZES = [(400, 700), (1400, 900)]
# The page column of a wide window (the touch layout's width).
COLUMN = 600
SENTENCE = "Wir gehen heute nach Hause und kaufen noch etwas ein"


def resize(app, width, height):
    subprocess.run(["xdotool", "windowsize", "--sync", app.window_id, str(width), str(height)],
                   check=True)
    frame = app.find(role="frame")
    wait_until(lambda: tuple(app.extents(frame)[2:]) == (width, height),
               what=f"the window at {width}x{height}")


def check_layout(app, page, width, language):
    """Every showing control lies inside the window, and inside the centred column when the
    window is wider than it."""
    frame = app.find(role="frame")
    fx, fy, fw, fh = app.extents(frame)
    left, right = fx, fx + fw
    if fw > COLUMN:
        left = fx + (fw - COLUMN) / 2
        right = left + COLUMN
    offenders = []

    def settled():
        offenders.clear()
        for acc in app.query():
            if acc.getRoleName() in ("frame", "window", "filler"):
                continue
            try:
                x, y, w, h = app.extents(acc)
            except Exception:
                continue
            if w <= 0 or h <= 0:
                continue
            if x < left - 1 or x + w > right + 1:
                offenders.append(f"[{acc.getRoleName()}] {acc.name!r} at x {x - fx}..{x + w - fx}")
        return not offenders

    # Layouts follow a resize within a frame or two.
    try:
        wait_until(settled, what="the layout to settle", interval=0.2)
    except AssertionError:
        pass
    check(not offenders, f"{page} at {width} px in {language}: outside "
                         f"{left - fx:.0f}..{right - fx:.0f}: " + "; ".join(offenders[:8]))
    app.screenshot(f"layout-{page}-{width}-{language[:2]}-{APPEARANCE}")


def each_size(app, page, language):
    for width, height in SIZES:
        resize(app, width, height)
        check_layout(app, page, width, language)


def road(language, first):
    T = catalog(language)
    with launch(language=language, appearance=APPEARANCE) as app:
        # The terms are asked for once: on the first start.
        if first:
            app.find(T["TC_title"], role="dialog")
            each_size(app, "terms", language)
            app.click(app.find(T["agree"], role="push button"))
            app.wait_gone(T["TC_title"], role="dialog")
        app.find(T["my_wordbooks"], role="push button")
        each_size(app, "home", language)

        open_search(app, T["type_words_here"])
        app.type("gehen", delay_ms=40)
        app.find("gehen ", role="list item", contains=True)
        each_size(app, "search", language)

        # The rows are rebuilt while the lookup settles; a press on a row that went is lost.
        def press_row():
            for acc in app.query("gehen ", role="list item", contains=True):
                app.press(acc)
                break

        act_until(press_row, lambda: app.exists("/ˈɡeːən/", role="label"), what="the word page",
                  started=lambda: app.query("/ˈɡeːən/", role="label", showing=False))
        each_size(app, "word", language)
        app.press(app.find(T["back"], role="push button"))

        field = app.find(T["type_words_here"], role="text")
        app.click(field)
        app.key("ctrl+a")
        app.type(SENTENCE, delay_ms=10)
        app.press(app.find(T["translate"], role="push button"))
        app.find(T["translate"], role="label")
        each_size(app, "translation", language)


def scenario():
    for i, language in enumerate(LANGUAGES):
        road(language, i == 0)


run(scenario)
