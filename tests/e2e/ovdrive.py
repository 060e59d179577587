"""Drives the real application window from outside, as a person or a screen reader would.

Controls are found through the accessibility tree (AT-SPI) by role and name; clicks and key
presses are real X events (xdotool). Run a scenario through run-e2e, which provides the X server,
the session bus, the accessibility bus and a fresh home folder.

    from ovdrive import launch, check

    with launch() as app:
        app.click(app.find("同意", role="push button"))
        field = app.find(role="text")
        app.type("gehen")
        app.find("gehen", role="list item")

Every wait is a deadline for a condition; nothing sleeps for a fixed time.
"""

import contextlib
import json
import os
import re
import subprocess
import sys
import time

import pyatspi

DEFAULT_TIMEOUT = float(os.environ.get("OV_E2E_TIMEOUT", "15"))
ARTIFACTS = os.environ.get("OV_E2E_ARTIFACTS", os.path.join(os.getcwd(), "e2e-artifacts"))
APP_NAME = "orvane-dict"


class E2EFailure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise E2EFailure(message)


def wait_until(predicate, timeout=DEFAULT_TIMEOUT, what="condition", interval=0.05):
    """Polls predicate until it returns a truthy value; exceptions count as not yet."""
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        try:
            value = predicate()
            if value:
                return value
        except Exception as error:  # the tree changes under us while Qt rebuilds items
            last_error = error
        if time.monotonic() > deadline:
            detail = f" (last error: {last_error!r})" if last_error else ""
            raise E2EFailure(f"timed out after {timeout:.1f} s waiting for {what}{detail}")
        time.sleep(interval)


def act_until(act, done, what, timeout=DEFAULT_TIMEOUT, patience=3.0, acted=False, started=None):
    """Acts, then waits for done(); acts again only when done() has not come within patience
    seconds (a control does nothing while the start-up sign-in runs, a tap on a row that is being
    replaced is lost). Acting at every poll would tap again what the first tap opened, and so
    would a patience shorter than a slow machine takes to open a page. `acted`:
    the caller has acted once already. `started`: holds once an act has taken effect though
    done() may still be on its way (a page built but not yet shown on a slow machine); no act
    follows then, since a second one would open a second page."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            if done():
                return
            if not acted and not (started and started()):
                act()
        except Exception:  # the tree changes under us while Qt rebuilds items
            pass
        acted = False
        try:
            wait_until(done, timeout=min(patience, max(0.0, deadline - time.monotonic())), what=what)
            return
        except E2EFailure:
            if time.monotonic() > deadline:
                raise


def _safe(fn, default=None):
    try:
        return fn()
    except Exception:
        return default


def _showing(acc):
    states = _safe(lambda: acc.getState())
    return bool(states) and states.contains(pyatspi.STATE_SHOWING)


def _matches(acc, name, role, contains):
    if role is not None and _safe(lambda: acc.getRoleName()) != role:
        return False
    if name is None:
        return True
    acc_name = _safe(lambda: acc.name) or ""
    if isinstance(name, re.Pattern):
        return bool(name.search(acc_name))
    return name in acc_name if contains else acc_name == name


def _walk(acc, depth=0, max_depth=80):
    if acc is None or depth > max_depth:
        return
    yield acc
    count = _safe(lambda: acc.childCount, 0) or 0
    for i in range(count):
        child = _safe(lambda: acc.getChildAtIndex(i))
        if child is not None:
            yield from _walk(child, depth + 1, max_depth)


class App:
    def __init__(self, process, standin_process, standin_url, name):
        self.process = process
        self.standin_process = standin_process
        self.standin_url = standin_url
        self.name = name
        self._root = None
        self._keycodes = {}
        self.window_id = None

    # --- the tree ---------------------------------------------------------------------------
    def root(self):
        if self._root is None or _safe(lambda: self._root.childCount) is None:
            desktop = pyatspi.Registry.getDesktop(0)
            self._root = wait_until(
                lambda: next((a for a in desktop if a is not None and a.name == self.name), None),
                what=f"application {self.name!r} on the accessibility bus",
            )
        return self._root

    def query(self, name=None, role=None, within=None, contains=False, showing=True):
        """All accessibles below `within` (the application by default) matching name and role."""
        base = within if within is not None else self.root()
        return [
            a
            for a in _walk(base)
            if _matches(a, name, role, contains) and (not showing or _showing(a))
        ]

    def find(self, name=None, role=None, within=None, contains=False, timeout=DEFAULT_TIMEOUT):
        """The first showing accessible matching name (text, or a compiled regex) and role name
        (e.g. "push button", "text", "list item", "label", "page tab", "check box")."""
        return wait_until(
            lambda: next(iter(self.query(name, role, within, contains)), None),
            timeout,
            what=f"{role or 'anything'} named {name!r}",
        )

    def exists(self, name=None, role=None, within=None, contains=False):
        return bool(self.query(name, role, within, contains))

    def wait_gone(self, name=None, role=None, within=None, contains=False,
                  timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: not self.query(name, role, within, contains), timeout,
                   what=f"{role or 'anything'} named {name!r} to disappear")

    def dump(self, within=None, file=sys.stderr):
        """Prints the showing part of the tree: a scenario's best friend when a find fails."""
        base = within if within is not None else self.root()

        def rec(acc, depth):
            if depth > 60:
                return
            if _showing(acc) or depth == 0:
                print("  " * depth + f"[{_safe(acc.getRoleName, '?')}] {(_safe(lambda: acc.name) or '')!r}",
                      file=file)
            for i in range(_safe(lambda: acc.childCount, 0) or 0):
                child = _safe(lambda: acc.getChildAtIndex(i))
                if child is not None:
                    rec(child, depth + 1)

        rec(base, 0)

    # --- reading ----------------------------------------------------------------------------
    def text(self, acc):
        """The text of a field, or the name of anything else."""
        t = _safe(lambda: acc.queryText())
        if t is not None:
            return t.getText(0, -1)
        return acc.name

    MASK = "\u2022"

    def is_secret(self, acc):
        """A field that hides its text: a password field."""
        return _safe(lambda: acc.getRoleName()) == "password text"

    def extents(self, acc):
        e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return e.x, e.y, e.width, e.height

    def states(self, acc):
        return acc.getState()

    def enabled(self, acc):
        return acc.getState().contains(pyatspi.STATE_ENABLED)

    # --- acting -----------------------------------------------------------------------------
    def click(self, acc, dx=0.5, dy=0.5, button=1):
        """A real pointer click at a point of the control (its centre by default); button 3 for
        the context menu."""
        x, y, w, h = wait_until(lambda: (lambda e: e if e[2] > 0 and e[3] > 0 else None)(
            self.extents(acc)), what="the control to have a size on screen")
        # No --sync: it waits for a motion event, which never comes when the pointer is there.
        self._xdotool("mousemove", str(int(x + w * dx)), str(int(y + h * dy)), "click", str(button))

    def tap(self, name=None, role=None, within=None, contains=False, timeout=DEFAULT_TIMEOUT):
        """Finds the control afresh and clicks its centre, again while the tree is rebuilt under
        it (rows of a list that changes as the user types)."""

        def attempt():
            acc = next(iter(self.query(name, role, within, contains)), None)
            if acc is None:
                return False
            x, y, w, h = self.extents(acc)
            if w <= 0 or h <= 0:
                return False
            self._xdotool("mousemove", str(int(x + w / 2)), str(int(y + h / 2)), "click", "1")
            return True

        wait_until(attempt, timeout, what=f"{role or 'anything'} named {name!r} to tap")

    def press(self, acc):
        """The accessible Press action, as a screen reader would trigger it."""
        action = acc.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in ("Press", "press", "click"):
                action.doAction(i)
                return
        raise E2EFailure(f"{acc.name!r} has no press action")

    def focus(self, acc):
        acc.queryComponent().grabFocus()

    def key(self, *keys):
        """Key presses by X key name: "Return", "Escape", "BackSpace", "ctrl+a"."""
        self._xdotool("key", "--clearmodifiers", *keys)

    def type(self, text, delay_ms=15):
        """Types text key by key; characters outside ASCII get a keycode of their own first,
        because xdotool's on-the-fly remapping drops them under load."""
        chunk = ""
        for ch in text:
            if ord(ch) < 128:
                chunk += ch
                continue
            if chunk:
                self._xdotool("type", "--delay", str(delay_ms), chunk)
                chunk = ""
            self._xdotool("key", self._keysym_for(ch))
        if chunk:
            self._xdotool("type", "--delay", str(delay_ms), chunk)

    def fill(self, field, text):
        """Replaces a field's text by typing and waits until the field holds it. Under load a
        click can land before the field takes the focus: it is repeated until the field has it."""

        act_until(lambda: self.click(field), lambda: self.states(field).contains(pyatspi.STATE_FOCUSED),
                  what="the field to take the focus", patience=0.5)
        self.key("ctrl+a")
        self.key("BackSpace")
        self.type(text)
        if not self.is_secret(field):
            wait_until(lambda: self.text(field) == text, what=f"the field to hold {text!r}")
            return
        # A password field tells assistive technology how long its text is, never the text.
        shown = wait_until(lambda: (lambda s: s if len(s) == len(text) else None)(self.text(field) or ""),
                           what=f"the password field to hold {len(text)} characters")
        check(shown == self.MASK * len(text),
              f"the password field exposes {shown!r} instead of {len(text)} bullets")

    def screenshot(self, name):
        """Saves the window (the whole screen before it is known or after it has gone) under the
        artifacts folder."""
        os.makedirs(ARTIFACTS, exist_ok=True)
        path = os.path.join(ARTIFACTS, name if name.endswith(".png") else name + ".png")
        # Given a window that no longer exists, import waits for a click to choose one.
        window = self.window_id if self.window_id and self.process.poll() is None else "root"
        subprocess.run(["import", "-window", window, path], check=True, timeout=60)
        return path

    # --- ending -----------------------------------------------------------------------------
    def close_window(self):
        """Asks the window to close as a window manager does when its close button is pressed:
        a WM_PROTOCOLS client message with WM_DELETE_WINDOW (Xvfb has no manager to send it)."""
        from Xlib import X, display
        from Xlib.protocol import event

        screen = display.Display()
        try:
            window = screen.create_resource_object("window", int(self.window_id))
            protocols = screen.intern_atom("WM_PROTOCOLS")
            delete = screen.intern_atom("WM_DELETE_WINDOW")
            window.send_event(event.ClientMessage(window=window, client_type=protocols,
                                                  data=(32, [delete, X.CurrentTime, 0, 0, 0])),
                              event_mask=X.NoEventMask)
            screen.sync()
        finally:
            screen.close()

    def wait_ended(self, timeout=DEFAULT_TIMEOUT, what="the application to end"):
        """Waits for the application's process to end; returns its exit status."""
        wait_until(lambda: self.process.poll() is not None, timeout, what=what)
        return self.process.returncode

    # --- internals --------------------------------------------------------------------------
    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], check=True)

    def _keysym_for(self, ch):
        if ch in self._keycodes:
            return self._keycodes[ch]
        table = subprocess.run(["xmodmap", "-pke"], check=True, capture_output=True,
                               text=True).stdout
        used = set(self._keycodes.values())
        free = [m.group(1) for m in re.finditer(r"^keycode\s+(\d+)\s*=\s*$", table, re.M)]
        free = [k for k in free if f"k{k}" not in used]
        check(free, "no free keycode left for typing non-ASCII characters")
        code = free[-1]
        keysym = f"U{ord(ch):04X}"
        subprocess.run(["xmodmap", "-e", f"keycode {code} = {keysym} {keysym}"], check=True)
        self._keycodes[ch] = keysym
        return keysym


@contextlib.contextmanager
def clipboard(length):
    """Holds a text of `length` characters ("Haus Haus …") on the clipboard for a paste."""
    owner = subprocess.Popen([os.environ["OV_E2E_CLIPBOARD"], str(length)], stdout=subprocess.PIPE,
                             text=True)
    try:
        check(owner.stdout.readline().strip() == "ready", "the clipboard holds no text")
        yield
    finally:
        owner.terminate()
        owner.wait(timeout=10)


# The word caches' files, in the temporary folder under the application's cache folder.
CACHE_FILES = ("ovdedict_wordIdBriefMapCache.json", "ovdedict_wordWDetailsMapCache.json",
               "ovdedict_searchResultsCache.json")


def cache_folder():
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.environ["HOME"], ".cache")
    return os.path.join(base, "Orvane", APP_NAME)


def cache_files():
    """The three cache files by name, each read as JSON; None for a missing file. A file that is
    not JSON fails the scenario: a quit must never leave one half written."""
    folder = os.path.join(cache_folder(), "tmp")
    files = {}
    for name in CACHE_FILES:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            files[name] = None
            continue
        with open(path, encoding="utf-8") as f:
            text = f.read()
        try:
            files[name] = json.loads(text)
        except ValueError as error:
            raise E2EFailure(f"{name} is not JSON ({error}): {text[:200]!r}")
    return files


def _start_standin(path):
    proc = subprocess.Popen([path, "--port", "0"], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True)
    line = proc.stdout.readline()
    match = re.search(r"listening on (http\S+)", line or "")
    if not match:
        proc.kill()
        raise E2EFailure(f"the stand-in service did not start: {line!r}")
    return proc, match.group(1)


@contextlib.contextmanager
def standin_service():
    """A stand-in service for several launches, as the real one outlives the application's runs:
    pass it as launch(standin=...). Yields (process, url)."""
    proc, url = _start_standin(os.environ["OV_E2E_STANDIN"])
    try:
        yield proc, url
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()


@contextlib.contextmanager
def launch(args=(), language="zh_CN", appearance="light", env=None, standin=True,
           timeout=DEFAULT_TIMEOUT, tree=True):
    """Starts the stand-in service and the application pointed at it, waits for its window on
    the accessibility bus, gives it keyboard focus, and stops both at the end. standin: True for
    a service of this launch's own, False for none, or the (process, url) of standin_service().
    tree=False: yields as soon as the window shows, while the application is still starting."""
    app_path = os.environ["OV_E2E_APP"]
    standin_proc, url, own_standin = None, None, False
    if isinstance(standin, tuple):
        standin_proc, url = standin
    elif standin:
        standin_proc, url = _start_standin(os.environ["OV_E2E_STANDIN"])
        own_standin = True
    environment = dict(os.environ)
    environment.update({
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_QPA_PLATFORM": "xcb",
        "QT_ACCESSIBILITY": "1",
        "QTWEBENGINE_CHROMIUM_FLAGS": "--no-sandbox",
        "ORVANE_APPEARANCE": appearance,
        "LANGUAGE": language.split(".")[0],
        "LANG": language if "." in language else language + ".UTF-8",
        "LC_ALL": "",
    })
    environment.pop("LC_ALL")
    if env:
        environment.update(env)
    command = [app_path, *(["--api-base-url", url] if url else []), *args]
    process = subprocess.Popen(command, env=environment)
    app = App(process, standin_proc, url, APP_NAME)
    try:
        if tree:
            app.root()
        window = wait_until(lambda: subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--pid", str(process.pid)],
            capture_output=True, text=True).stdout.split(), timeout, what="the window",
            interval=0.05 if tree else 0.01)
        app.window_id = window[0]
        if tree:
            # Without a window manager the window gets key events only once focused by hand.
            subprocess.run(["xdotool", "windowfocus", "--sync", window[0]], check=True)
        yield app
    except BaseException:
        with contextlib.suppress(Exception):
            app.screenshot("failure-" + os.path.basename(sys.argv[0]).removesuffix(".py"))
        with contextlib.suppress(Exception):
            app.dump()
        raise
    finally:
        for proc in (process, standin_proc if own_standin else None):
            if proc is None:
                continue
            proc.terminate()
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()


def run(scenario):
    """Runs scenario() and prints one closing line, so a failure reads as a test failure."""
    try:
        scenario()
    except E2EFailure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    print("PASS")
