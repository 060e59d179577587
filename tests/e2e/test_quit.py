"""Every way of ending the application ends it within seconds, writes the word caches first and
lets go of the instance lock: closing the window (at once, during start-up, with the terms
dialog, a popup or the word page open, with a request pending), and SIGTERM, SIGINT and SIGHUP.
Each start after an end gets its own window: no earlier process lingers in its place."""
import os
import signal

from dictionary_road import FIELD, agree_to_terms, open_entry, open_search
from ovdrive import CACHE_FILES, cache_files, check, launch, run, standin_service, wait_until

# A deadline for the process to be gone; a quit takes well under a second here.
ENDED = 10
IDS, DETAILS, RESULTS = CACHE_FILES
PRONUNCIATIONS = {"gehen": "/ˈɡeːən/", "Haus": "/haʊ̯s/", "schön": "/ʃøːn/", "essen": "/ˈɛsn̩/"}
QUICK_CLOSES = 30


def lock_files():
    """Instance lock files anywhere in the run's home and XDG folders."""
    found = []
    for variable in ("HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"):
        for folder, _, names in os.walk(os.environ[variable]):
            found += [os.path.join(folder, n) for n in names if n.endswith(".lock") and "instance" in n]
    return found


def missing(word, files, details=True):
    """Which of the three files do not hold the word: the id map as an entry, the details by its
    headword (once its page was open), the results under a text typed on the way to it (the rows
    that showed the word may have answered a part of it)."""
    gaps = []
    if not any(entry.get("w") == word for entry in (files[IDS] or {}).values()):
        gaps.append(IDS)
    if details and word not in (files[DETAILS] or {}):
        gaps.append(DETAILS)
    if not any(text and word.lower().startswith(text.lower()) for text in (files[RESULTS] or {})):
        gaps.append(RESULTS)
    return gaps


def ended(app, how):
    status = app.wait_ended(ENDED, what=f"the application to end after {how}")
    check(status == 0, f"after {how} the application exited with {status}")
    check(not lock_files(), f"after {how} the instance lock is left: {lock_files()}")
    return cache_files()


def open_word(app, word):
    """The word page with the entry's details in: the audio's round trip to the service comes
    after the details' one."""
    open_entry(app, word, PRONUNCIATIONS[word])
    app.click(app.find(PRONUNCIATIONS[word], role="push button"))
    app.find(PRONUNCIATIONS[word], role="push button", timeout=20)


def scenario():
    with standin_service() as service:
        cycles(service)


def cycles(service):
    # The very first start, closed as soon as its window shows.
    with launch(language="zh_CN", standin=service, tree=False) as app:
        app.close_window()
        ended(app, "a close during start-up")

    with launch(language="zh_CN", standin=service) as app:
        app.find("个人信息保护指引", role="dialog")
        app.close_window()
        ended(app, "a close with the terms dialog open")

    with launch(language="zh_CN", standin=service) as app:
        agree_to_terms(app)
        open_word(app, "gehen")
        app.close_window()
        files = ended(app, "a close on the word page")
        check(not missing("gehen", files), f"a close leaves gehen out of {missing('gehen', files)}")

    # The field's edit menu: a popup over the page.
    with launch(language="zh_CN", standin=service) as app:
        field = open_search(app)
        app.type("machen", delay_ms=60)
        app.find("machen", role="list item", contains=True)
        app.click(field, dx=1 / 3, button=3)
        app.find("粘贴", contains=True)
        app.close_window()
        files = ended(app, "a close with a popup open")
        check(not missing("machen", files, details=False), "a close with a popup open leaves machen out")

    # A lookup the service has not answered yet: the close does not wait for it.
    with launch(language="zh_CN", standin=service) as app:
        field = open_search(app)
        app.type("lernen", delay_ms=60)
        app.find("lernen", role="list item", contains=True)
        os.kill(service[0].pid, signal.SIGSTOP)
        try:
            app.key("ctrl+a")
            app.type("q")
            wait_until(lambda: app.text(field) == "q", what="the field to hold the new text")
            app.close_window()
            files = ended(app, "a close with a request pending")
        finally:
            os.kill(service[0].pid, signal.SIGCONT)
        check(not missing("lernen", files, details=False), "a close with a request pending leaves lernen out")

    # Closes as soon as the window shows and as soon as its controls do, over and over: each
    # ends, and none loses what the earlier runs stored.
    for i in range(QUICK_CLOSES):
        with launch(language="zh_CN", standin=service, tree=i % 2 == 1) as app:
            if i % 2 == 1:
                app.find(FIELD, role="push button")
            app.close_window()
            files = ended(app, f"quick close {i + 1}")
        for word, details in (("gehen", True), ("machen", False), ("lernen", False)):
            check(not missing(word, files, details), f"quick close {i + 1} lost {word}")

    # Termination signals end it the same way.
    for sig, word in ((signal.SIGTERM, "Haus"), (signal.SIGINT, "schön"), (signal.SIGHUP, "essen")):
        with launch(language="zh_CN", standin=service) as app:
            open_word(app, word)
            os.kill(app.process.pid, sig)
            files = ended(app, sig.name)
            check(not missing(word, files), f"{sig.name} leaves {word} out of {missing(word, files)}")
            check(not missing("gehen", files), f"{sig.name} lost gehen")

    # And the next start is a start of its own.
    with launch(language="zh_CN", standin=service) as app:
        wait_until(lambda: app.exists(FIELD, role="push button"), what="the home page after the signals")


run(scenario)
