"""What a screen reader reads of the schedule window, through the accessibility bus (AT-SPI)
as Orca reads it: the Rooms and Systems tables cell by cell, against the command line's golden
output for the same file, the descriptions of cells in rows with problems (an empty supply among
them), the Problems list's count, and a note written in Latin-1.

Run inside a D-Bus session of its own (dbus-run-session); starts a private Xvfb server and the
program on it.  python3 screen_reader_test.py PROGRAM GOLDEN_DIR
"""
import csv
import os
import subprocess
import sys

import pyatspi

from accessibility_session import (application, end, program_environment, start_xvfb,
                                   verdict, wait_for)

PROGRAM, GOLDEN = sys.argv[1], sys.argv[2]


def table(app, name):
    return pyatspi.findDescendant(
        app, lambda node: node is not None and node.getRole() == pyatspi.ROLE_TABLE
        and node.name == name)


def cells(node):
    """The table's header and rows as a screen reader reads them, cell by cell."""
    grid = node.queryTable()
    rows = [[grid.getColumnHeader(c).name for c in range(grid.nColumns)]]
    for r in range(grid.nRows):
        rows.append([grid.getAccessibleAt(r, c).name for c in range(grid.nColumns)])
    return rows


def golden(name):
    with open(os.path.join(GOLDEN, name), newline="", encoding="utf-8") as file:
        return list(csv.reader(file))


failures = []


def expect(what, actual, expected):
    if actual != expected:
        failures.append(f"{what}:\n  read:     {actual!r}\n  expected: {expected!r}")


server, display = start_xvfb()
config, environment = program_environment(display)
program = subprocess.Popen([PROGRAM, os.path.join(GOLDEN, "systems_bad_room.csv")],
                           env=environment)
try:
    app = wait_for(lambda: application(program.pid), "the program")
    rooms = wait_for(lambda: table(app, "Rooms"), "the Rooms table")
    wait_for(lambda: rooms.queryTable().nRows or None, "the rooms")
    systems = wait_for(lambda: table(app, "Systems"), "the Systems table")

    # Rooms: the command line's rooms output, with the bad rows (lines 3 and 4) in their places
    # as they stand and no computed cells.
    read = cells(rooms)
    written = golden("systems_bad_room.rooms.expected.csv")
    source = golden("systems_bad_room.csv")
    expect("Rooms header", read[0], written[0])
    expect("Rooms, the first room", read[1], written[1])
    expect("Rooms, the bad row of line 3", read[2], source[2] + ["", "", "", ""])
    expect("Rooms, the last room", read[-1], written[-1])

    # The bad cell's description is the command line's message for its line.
    bad = rooms.queryTable().getAccessibleAt(1, 3)
    expect("the bad cell", bad.name, "Office Spac")
    expect("the bad cell's description", bad.description,
           "unknown specific application 'Office Spac' (did you mean 'Office Space'?)")

    # Systems: the one system with figures reads as --systems writes it.
    read = cells(systems)
    written = golden("systems_bad_room.expected.csv")
    expect("Systems header", read[0], written[0])
    expect("Systems, AHU-7", [row for row in read if row[0] == "AHU-7"], [written[1]])
    expect("Systems, AHU-4B", read[1][:2], ["AHU-4B", "No figures: line 3 has a problem"])

    # The room of line 6 gives no supply, which its system needs: a problem of its supply cell,
    # and the Problems list's name counts the three.
    empty = rooms.queryTable().getAccessibleAt(4, 5)
    expect("the empty supply", empty.name, "")
    expect("the empty supply's description", empty.description, "no supply")
    problems = wait_for(lambda: pyatspi.findDescendant(
        app, lambda node: node is not None and node.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX)
        and node.name.startswith("Problems")), "the Problems list")
    expect("the Problems list's name", problems.name, "Problems (3)")
finally:
    end(program)

# A note written in Latin-1 reads as the printed report prints it.
program = subprocess.Popen([PROGRAM, os.path.join(GOLDEN, "latin1_notes.csv")], env=environment)
try:
    app = wait_for(lambda: application(program.pid), "the program with the Latin-1 notes")
    rooms = wait_for(lambda: table(app, "Rooms"), "the Rooms table")
    wait_for(lambda: rooms.queryTable().nRows or None, "the rooms")
    expect("the Latin-1 note", rooms.queryTable().getAccessibleAt(0, 4).name,
           "Caf\u00e9 \u00e0 c\u00f4t\u00e9")
finally:
    end(program, server)

verdict(failures, "the screen reader read Rooms, Systems, the bad cells' descriptions, the "
        "Problems list's count and a Latin-1 note as written")
