"""A screen-reader learner's road, by keys alone: look words up and find the result rows in the
accessibility tree in the order they are drawn; open an entry, Tab past its examples one stop
each, pick a word of an example with the arrow keys, show its popup with Enter, close only the
popup with Escape (from the word and from the popup), Tab to the popup and open the word it
offers; after several lookups the home history is read in the order it is drawn too. Every
control the keys reach tells the bus that it takes the focus and has it, and a focus event names
it."""
import pyatspi
from gi.repository import GLib

from dictionary_road import FIELD, catalog
from ovdrive import E2EFailure, act_until, check, launch, run, wait_until

T = catalog("zh_CN")
# The containers that hold the focus scope of what has the focus.
CONTAINERS = {"frame", "filler", "layered pane", "page tab", "panel", "scroll pane", "list"}


class FocusEvents:
    """The focus events on the accessibility bus: (role, name) of each control that got it."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(self._heard, "object:state-changed:focused")

    def _heard(self, event):
        if event.detail1 != 1:
            return
        try:
            self.seen.append((event.source.getRoleName(), event.source.name))
        except Exception:  # the control went while the event travelled
            pass

    def pump(self):
        context = GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def heard(self, role, name):
        self.pump()
        return (role, name) in self.seen


def focused(app):
    """The control with the keyboard focus (not the containers around it), or None."""
    for acc in app.query():
        try:
            if acc.getRoleName() not in CONTAINERS and acc.getState().contains(pyatspi.STATE_FOCUSED):
                return acc
        except Exception:
            continue
    return None


def focused_is(app, name, role):
    acc = focused(app)
    return acc if acc is not None and acc.name == name and acc.getRoleName() == role else None


def told(app, events, acc, name, role):
    """The control with the focus says it takes the focus, and a focus event named it."""
    check(acc.getState().contains(pyatspi.STATE_FOCUSABLE), f"{role} {name!r} is not focusable")
    wait_until(lambda: events.heard(role, name), what=f"a focus event for {name!r}")
    return acc


def expect_focus(app, events, name, role):
    """The focus comes to the control named name (after a key pressed already)."""
    try:
        acc = wait_until(lambda: focused_is(app, name, role), what=f"the focus on {name!r}")
    except E2EFailure:
        other = focused(app)
        raise E2EFailure(f"the focus on {role} {name!r}, not on "
                         f"{other.getRoleName() + ' ' + repr(other.name) if other else 'nothing'}")
    return told(app, events, acc, name, role)


def move_to(app, events, keys, name, role, limit=40):
    """Presses keys until the control named name has the focus; checks what the bus was told."""
    for _ in range(limit):
        acc = focused_is(app, name, role)
        if acc:
            return told(app, events, acc, name, role)
        before = focused(app)
        app.key(keys)
        # Some presses move the focus nowhere the tree shows: after a while the next one goes.
        try:
            wait_until(lambda: focused(app) != before, timeout=3, what="the focus to move", interval=0.1)
        except E2EFailure:
            pass
    raise E2EFailure(f"{role} {name!r} not reached with {keys} in {limit} presses")


def check_reading_order(app, what):
    """The showing rows of the list, by their place among their parent's children, are the rows
    from top to bottom on the screen; returns their names from the top."""
    def orders():
        rows = app.query(role="list item")
        placed = [(row.getIndexInParent(), app.extents(row)[1], row.name) for row in rows]
        return [n for _, _, n in sorted(placed)], [n for _, _, n in sorted(placed, key=lambda p: p[1])]

    previous = [None]

    def settled():
        current = orders()
        same = current == previous[0] and current[0]
        previous[0] = current
        return current if same else None

    read, drawn = wait_until(settled, what=f"the rows of {what} to settle", interval=0.3)
    check(read == drawn, f"{what}: the tree reads {read}, the screen shows {drawn}")
    return drawn


def look_up(app, events, text):
    """Types text into the search field, reached with Up from the rows."""
    field = move_to(app, events, "Up", FIELD, "text")
    app.key("ctrl+a")
    app.type(text, delay_ms=40)
    wait_until(lambda: app.text(field) == text, what=f"the field to hold {text!r}")


def open_row(app, events, headword):
    """Down into the rows, Down to the row of headword, Enter."""
    row = next(r for r in app.query(role="list item") if r.name.split(" ")[0] == headword)
    move_to(app, events, "Down", row.name, "list item")
    app.key("Return")
    app.find(headword, role="label")


def scenario():
    events = FocusEvents()
    with launch(language="zh_CN") as app:
        app.find(T["TC_title"], role="dialog")
        move_to(app, events, "Tab", T["agree"], "push button")
        app.key("Return")
        app.wait_gone(T["TC_title"], role="dialog")

        # Until the sign-in has given a user record Enter on the bar only starts a sign-in.
        move_to(app, events, "Tab", T["type_words_here"], "push button")
        # Not once the page is built: each Enter that comes through opens a search page of its own.
        act_until(lambda: app.key("Return"), lambda: app.exists(FIELD, role="text"),
                  what="the search page to open", started=lambda: app.query(FIELD, role="text", showing=False))
        expect_focus(app, events, FIELD, "text")

        # Lookups one after another: the rows that a list reuses keep the screen's order.
        for text in ("gehen", "haus", "sch", "schön", "ge", "gut", "sch", "s", "ha"):
            look_up(app, events, text)
            check_reading_order(app, f"the results for {text!r}")

        # The entry: its examples are one Tab stop each.
        look_up(app, events, "gehen")
        check_reading_order(app, "the results for 'gehen'")
        open_row(app, events, "gehen")
        app.find("/ˈɡeːən/", role="label")
        move_to(app, events, "Tab", "Ich", "push button")
        app.key("Tab")
        expect_focus(app, events, "Wir", "push button")
        app.key("shift+Tab")
        expect_focus(app, events, "Ich", "push button")
        app.key("End")
        expect_focus(app, events, "Schule", "push button")
        app.key("Left")
        expect_focus(app, events, "die", "push button")
        app.key("Right")
        expect_focus(app, events, "Schule", "push button")

        # Enter shows the popup and leaves the focus on the word; Escape closes only the popup.
        app.key("Return")
        card = app.find("Schule" + T["detailed_explaination"], role="push button")
        check(focused_is(app, "Schule", "push button"), "the focus left the word for the popup")
        app.key("Escape")
        app.wait_gone(card.name, role="push button")
        check(app.exists("/ˈɡeːən/", role="label"), "Escape left the word page")
        wait_until(lambda: focused_is(app, "Schule", "push button"), what="the focus on the word")

        # Again, Tab to the popup; Escape there closes it and the focus is back on the word.
        app.key("Return")
        card = app.find("Schule" + T["detailed_explaination"], role="push button")
        app.key("Tab")
        expect_focus(app, events, card.name, "push button")
        app.key("Escape")
        app.wait_gone(card.name, role="push button")
        expect_focus(app, events, "Schule", "push button")

        # Once more, and Enter on the popup: the word page it offers.
        app.key("Return")
        card = app.find("Schule" + T["detailed_explaination"], role="push button")
        app.key("Tab")
        expect_focus(app, events, card.name, "push button")
        app.key("Return")
        app.find("Schule", role="label")
        app.wait_gone("/ˈɡeːən/", role="label")
        app.key("Escape")
        app.find("/ˈɡeːən/", role="label")
        app.key("Escape")
        app.find(FIELD, role="text")

        # Two more lookups, then the home history, newest first as on the screen.
        for headword, typed in (("Haus", "haus"), ("schön", "schön")):
            look_up(app, events, typed)
            check_reading_order(app, f"the results for {typed!r}")
            open_row(app, events, headword)
            app.key("Escape")
            app.find(FIELD, role="text")
        app.key("Escape")
        app.find(T["history_records"], role="heading")
        history = check_reading_order(app, "the home history")
        heads = [name.split(" ")[0] for name in history]
        check(len(heads) >= 3 and heads[0] == "schön", f"the history from the top: {heads}")


run(scenario)
