"""Whatever an earlier run left behind, the application starts: a lock file left empty by a power
loss, one with garbage in it, or one naming a dead process on another host. And a running
instance stays the only one when a cache cleaner empties its cache folder: a second start brings
the first window forward and ends."""
import glob
import os
import shutil
import subprocess

from ovdrive import APP_NAME, check, launch, run, wait_until

HOME_CACHE = os.path.join(os.environ["XDG_CACHE_HOME"], "Orvane")
LEFT_BEHIND = {
    "empty": b"",
    "garbage": b"\x01\xff\xfe not a lock\n",
    "a dead process on another host": b"2147483646\norvane-dict\nsome-other-host\n",
}


def running_locks():
    return glob.glob(os.path.join(os.environ["XDG_CONFIG_HOME"], "**", "*.lock"), recursive=True)


def windows_of(pid):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                          capture_output=True, text=True).stdout.split()


def second_start(app):
    """Starts the application again as a learner would and waits for it to end."""
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QTWEBENGINE_CHROMIUM_FLAGS="--no-sandbox")
    later = subprocess.Popen([os.environ["OV_E2E_APP"], "--api-base-url", app.standin_url], env=env)
    try:
        status = later.wait(timeout=30)
    except subprocess.TimeoutExpired:
        later.kill()
        raise
    return status, later.pid


def scenario():
    with launch(language="en_US"):
        # Where the running instance keeps its lock; and where an earlier version kept one.
        lock_files = running_locks() + [os.path.join(HOME_CACHE, "orvane-dict", "instance.lock")]
    check(len(lock_files) == 2, f"the running instance holds one lock file: {lock_files}")
    check(not running_locks(), "an instance that ended took its lock file with it")

    for state, text in LEFT_BEHIND.items():
        for path in lock_files:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(text)
        with launch(language="en_US") as app:
            app.find(role="frame")
            print(f"started over a lock file left {state}")

    with launch(language="en_US") as app:
        first = app.process.pid
        # A cache cleaner empties the folder under the running application.
        shutil.rmtree(HOME_CACHE)
        status, later = second_start(app)
        check(status == 0, f"the second start ended with status {status}")
        check(not windows_of(later), "the second start showed a window of its own")
        check(app.process.poll() is None and windows_of(first), "the first window is still there")
        wait_until(lambda: app.root() is not None and app.root().name == APP_NAME, what="the first instance")


run(scenario)
