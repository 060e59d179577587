"""Moving through the window by keys alone, as the keyboard scenarios do: what has the focus,
pressing keys until a control has it, and what a screen reader needs of each control."""
import pyatspi

from ovdrive import E2EFailure, check, wait_until


def is_focused(app, acc):
    return app.states(acc).contains(pyatspi.STATE_FOCUSED)


def focused_safe(app, find):
    """Whether the control find() returns has the focus; False while it is being rebuilt."""
    try:
        acc = find()
        return acc is not None and is_focused(app, acc)
    except Exception:
        return False


def focused_control(app):
    """The showing accessible that has the keyboard focus, or None."""
    return next((a for a in app.query(role=None) if focused_safe(app, lambda: a)), None)


def check_accessible(app, acc, role):
    """Name, role, an extent inside the window and an action, as a screen reader needs them."""
    name = acc.name
    check(bool(name), f"a {role} without a name")
    check(acc.getRoleName() == role, f"{name!r} is a {acc.getRoleName()}, not a {role}")
    x, y, w, h = app.extents(acc)
    fx, fy, fw, fh = app.extents(app.find(role="frame"))
    check(w > 0 and h > 0, f"{name!r} has no extent on screen")
    check(fx <= x and x + w <= fx + fw + 1 and fy <= y and y + h <= fy + fh + 1,
          f"{name!r} at {(x, y, w, h)} lies outside the window {(fx, fy, fw, fh)}")
    action = acc.queryAction()
    check(action.nActions > 0, f"{name!r} offers no action")


def check_fresh(app, find, role):
    """check_accessible on a control found afresh each time: rows vanish while a list is rebuilt."""
    def attempt():
        try:
            acc = find()
            if acc is None:
                return None
            check_accessible(app, acc, role)
            return acc
        except E2EFailure:
            raise
        except Exception:
            return None

    return wait_until(attempt, what=f"a {role} to check")


def key_until(app, keys, done, what, limit=60):
    """Presses keys one at a time until done() holds, waiting after each press for the focus to
    settle, so a slow frame never lets a press skip past the control sought."""
    for _ in range(limit):
        result = done()
        if result:
            return result
        before = focused_control(app)
        app.key(keys)
        # Some presses move the focus nowhere the tree shows: after a while the next one goes.
        # Polled with pauses, so the walks of the tree leave the window its share of the machine.
        try:
            wait_until(lambda: focused_control(app) != before, timeout=3, what="the focus to move")
        except E2EFailure:
            pass
    raise E2EFailure(f"{what} not reached with {keys} in {limit} presses")


def focus_on(app, name, role, keys="Tab", contains=False):
    """Moves the focus with keys to the control named name and checks it."""
    def reached():
        return next((a for a in app.query(name, role, contains=contains)
                     if focused_safe(app, lambda: a)), None)

    acc = key_until(app, keys, reached, f"{role} {name!r}")
    check_accessible(app, acc, role)
    return acc
