"""What both accessibility tests of the schedule window need: a private Xvfb server, the
program's environment, the program found on the accessibility bus (AT-SPI) by its process, and
their end."""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib


def start_xvfb():
    for number in range(140 + os.getpid() % 50, 400, 7):
        if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1024x768x24",
                                   "-nolisten", "tcp"], stderr=subprocess.DEVNULL)
        for _ in range(300):
            if os.path.exists(f"/tmp/.X11-unix/X{number}"):
                return server, f":{number}"
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
    sys.exit("Xvfb did not start")


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def pump(seconds):
    """Hands the accessibility bus's events to their listeners for this long."""
    context = GLib.MainContext.default()
    deadline = time.time() + seconds
    while time.time() < deadline:
        if not context.iteration(False):
            time.sleep(0.01)


def wait_for(find, what, seconds=30):
    """What find gives, once it gives something; the test ends where it never does."""
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = find()
        if found is not None:
            return found
        pump(0.2)
    sys.exit(f"not found: {what}")


def program_environment(display):
    """The program's environment: the private display, accessibility on, and settings in a
    folder of their own, which lasts as long as the folder returned with it."""
    config = tempfile.TemporaryDirectory()
    environment = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
                       QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", XDG_CONFIG_HOME=config.name)
    environment.pop("QT_SCALE_FACTOR", None)
    return config, environment


def end(program, server=None):
    program.kill()
    program.wait()
    if server is not None:
        server.terminate()
        server.wait()


def verdict(failures, passed):
    if failures:
        sys.exit("\n".join(failures))
    print(passed)
