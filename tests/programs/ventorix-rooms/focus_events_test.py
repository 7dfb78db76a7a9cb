"""Where a screen reader is told the keyboard has gone, in the schedule window: the focus events
sent through the accessibility bus (AT-SPI) as the window is driven by keys, each of which must
name the widget that has the keyboard (or its current cell or entry) and nothing else.  Next
Problem (F8) moves the keyboard to the cell at fault while the Problems list's current entry
follows it: the cell is heard, not the list; Enter on a Problems entry puts the keyboard in the
Rooms table, which is heard, and the list is not; choosing a system, typing in the filter and
finding a cell move the Rooms table's current cell while the keyboard stays where it was.

Run inside a D-Bus session of its own (dbus-run-session); starts a private Xvfb server and the
program on it, gives the program's window the X input focus and types into it with XTEST.
python3 focus_events_test.py PROGRAM GOLDEN_DIR
"""
import ctypes
import os
import subprocess
import sys
import time

import pyatspi

from accessibility_session import (application, end, program_environment, pump, start_xvfb,
                                   verdict, wait_for)

PROGRAM, GOLDEN = sys.argv[1], sys.argv[2]


class WindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class_", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class Keyboard:
    """The X server's keyboard, pressed through XTEST, and its input focus."""

    IS_VIEWABLE = 2
    REVERT_TO_PARENT = 2

    def __init__(self, display_name):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                      ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.c_ulong),
                                      ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                      ctypes.POINTER(ctypes.c_uint)]
        self.x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                ctypes.POINTER(WindowAttributes)]
        self.x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                          ctypes.c_ulong]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                 ctypes.c_ulong]
        self.display = self.x.XOpenDisplay(display_name.encode())
        if not self.display:
            sys.exit(f"cannot open the display {display_name}")

    def program_window(self):
        """The top-level window on show (the program's window, with no window manager)."""
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        self.x.XQueryTree(self.display, self.x.XDefaultRootWindow(self.display),
                          ctypes.byref(root), ctypes.byref(parent), ctypes.byref(children),
                          ctypes.byref(count))
        shown = []
        for i in range(count.value):
            attributes = WindowAttributes()
            if (self.x.XGetWindowAttributes(self.display, children[i], ctypes.byref(attributes))
                    and attributes.map_state == self.IS_VIEWABLE
                    and not attributes.override_redirect):
                shown.append(children[i])
        return shown[0] if len(shown) == 1 else None

    def focus(self, window):
        self.x.XSetInputFocus(self.display, window, self.REVERT_TO_PARENT, 0)
        self.x.XSync(self.display, 0)

    def press(self, *keysyms):
        """Presses the keys in order, holding each down until the last, then lets them go."""
        codes = [self.x.XKeysymToKeycode(self.display, keysym) for keysym in keysyms]
        for code in codes:
            self.xtest.XTestFakeKeyEvent(self.display, code, 1, 0)
        for code in reversed(codes):
            self.xtest.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x.XSync(self.display, 0)


F8, RETURN, DOWN, UP = 0xffc5, 0xff0d, 0xff54, 0xff52
ALT, CONTROL, SHIFT = 0xffe9, 0xffe3, 0xffe1

heard = []


def describe(node):
    """What a screen reader knows of an object: its role, its name, and its parent's."""
    try:
        parent = node.parent
        return (node.getRoleName(), node.name,
                parent.getRoleName() if parent is not None else "",
                parent.name if parent is not None else "")
    except Exception:  # gone before it was asked about
        return ("", "", "", "")


def on_event(event):
    # Only gains: a focus: event, or the focused state set.
    if event.type.startswith("focus") or event.detail1 == 1:
        heard.append((event.type, describe(event.source)))


server, display = start_xvfb()
config, environment = program_environment(display)
keyboard = Keyboard(display)
program = subprocess.Popen([PROGRAM, os.path.join(GOLDEN, "systems_bad_room.csv")],
                           env=environment)
failures = []


def find(app, role, name):
    """The widget of this role whose name starts so."""
    return pyatspi.findDescendant(
        app, lambda node: node is not None and node.getRoleName() == role
        and node.name.startswith(name))


def belongs(heard_of, role, name):
    """Whether an object heard of is the widget, or one of its cells or entries."""
    own_role, own_name, parent_role, parent_name = heard_of
    return ((own_role, own_name.startswith(name)) == (role, True)
            or (parent_role, parent_name.startswith(name)) == (role, True))


def settle(role, name, control, seconds=30):
    """Waits until the widget has the keyboard, `control` has held for an event heard (when
    given), and no event has come for a second."""
    deadline = time.time() + seconds
    count, quiet_since = -1, time.time()
    while time.time() < deadline:
        pump(0.25)
        if len(heard) != count:
            count, quiet_since = len(heard), time.time()
        widget = find(app, role, name)
        if (time.time() - quiet_since >= 1.0 and widget is not None
                and widget.getState().contains(pyatspi.STATE_FOCUSED)
                and (control is None or any(control(event[1]) for event in heard))):
            return


def step(what, keys, role, name, control, since_start=False):
    """Presses the keys, then checks that the widget (role, name) has the keyboard, that every
    focus event heard since (or since the program started) named it or one of its items, and
    that `control`, a test of a heard object, held for one of them."""
    if not since_start:
        heard.clear()
    for each in keys:
        keyboard.press(*each)
        pump(0.2)
    settle(role, name, control)
    widget = find(app, role, name)
    if widget is None or not widget.getState().contains(pyatspi.STATE_FOCUSED):
        failures.append(f"{what}: the keyboard is not in the {role} {name!r}")
    astray = [event for event in heard if not belongs(event[1], role, name)]
    if astray:
        failures.append(f"{what}: focus events named what does not have the keyboard "
                        f"(the {role} {name!r} has it):\n    "
                        + "\n    ".join(repr(event) for event in astray))
    if control is not None and not any(control(event[1]) for event in heard):
        failures.append(f"{what}: the {role} {name!r} was not heard; heard: {heard!r}")


try:
    app = wait_for(lambda: application(program.pid), "the program on the accessibility bus")
    rooms = wait_for(lambda: find(app, "table", "Rooms"), "the Rooms table")
    wait_for(lambda: rooms.queryTable().nRows or None, "the rooms")
    window = wait_for(lambda: keyboard.program_window(), "the program's window")
    # Listening from here: asked for while the accessibility bus's registry was starting, the
    # listening could leave the registry without an answer when the machine was busy.
    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:focused", "focus:")
    pump(1)
    keyboard.focus(window)

    # As the window takes the keyboard, only the Rooms table, which has it, may be heard.
    step("giving the window the keyboard", [], "table", "Rooms", None, since_start=True)

    def rooms_cell(named=None):
        return lambda heard_of: (heard_of[0] == "table cell" and heard_of[3] == "Rooms"
                                 and (named is None or heard_of[1] == named))

    # Next Problem: the cell at fault is heard; the Problems list, whose current entry follows
    # it (from the second problem on), is not.
    step("F8", [(F8,)], "table", "Rooms", rooms_cell("Office Spac"))
    step("F8 again", [(F8,)], "table", "Rooms", rooms_cell())
    step("F8 a third time", [(F8,)], "table", "Rooms", rooms_cell())

    # The Problems list by its title's key; Up moves its current entry, Enter goes to the
    # entry's cell, which is the last heard.
    step("Alt+P to the Problems list", [(ALT, ord("p"))], "list", "Problems",
         lambda heard_of: heard_of[0] == "list")
    step("Up in the Problems list", [(UP,)], "list", "Problems",
         lambda heard_of: heard_of[0] == "list item")
    step("Enter on a Problems entry", [(RETURN,)], "table", "Rooms", rooms_cell())
    if heard and not rooms_cell()(heard[-1][1]):
        failures.append(f"Enter on a Problems entry: the last heard is not a Rooms cell: "
                        f"{heard[-1]!r}")

    # Choosing a system filters the rooms; AHU-6 (the third) hides the current room, of AHU-5,
    # moving the Rooms table's current cell.
    step("Alt+Y to the Systems table, Down twice", [(ALT, ord("y")), (DOWN,), (DOWN,)], "table",
         "Systems",
         lambda heard_of: heard_of[0] == "table cell" and heard_of[3] == "Systems")
    # Typing in the filter hides the current room, 601, moving the current cell to 602.
    step("Ctrl+Shift+F, 602 in the filter",
         [(CONTROL, SHIFT, ord("f")), (ord("6"),), (ord("0"),), (ord("2"),)], "text",
         "Filter rooms", lambda heard_of: heard_of[:2] == ("text", "Filter rooms"))
    # Finding moves the Rooms table's current cell to the cell found.
    step("Ctrl+F, o, Enter in the find bar", [(CONTROL, ord("f")), (ord("o"),), (RETURN,)],
         "text", "Find", lambda heard_of: heard_of[:2] == ("text", "Find"))
finally:
    end(program, server)

verdict(failures, "focus events named only the widget with the keyboard: Next Problem, the "
        "Problems list, the Systems table, the filter and the find bar")
