#!/usr/bin/env python3
"""Writes entries.csv and entries.expected.csv: every entry of the rate table at fifteen
quantities, with the figures worked out here, by Python's own doubles and whole numbers, and not
by the program under test. Run it with the table as `ventorix-schedule --table` prints it:
    python3 entries.py < table.csv
"""
import csv
import math
import sys

QUANTITIES = ["0", "1", "3", "8.2", ".5", "5.", "12", "350", "1e3", "1E3", "2.675",
              "123456789012", "7e14", "3e15", "1e300"]


def shown(whole):
    """A whole number as the window shows it, without the blank kept for a sign."""
    if whole < 1e15:
        return "%d" % whole
    mantissa, exponent = ("%.14e" % whole).split("e")
    mantissa = mantissa.rstrip("0").rstrip(".")
    return mantissa + "E" + exponent


rows = list(csv.reader(sys.stdin))[1:]
total = 0
with open("entries.csv", "w", newline="") as schedule, \
        open("entries.expected.csv", "w", newline="") as expected:
    into = csv.writer(schedule, lineterminator="\n")
    out = csv.writer(expected, lineterminator="\n")
    into.writerow(["Application Class", "Specific Application", "Quantity"])
    out.writerow(["Application Class", "Specific Application", "Quantity", "Basis", "Rate",
                  "Airflow (cfm)"])
    for application_class, specific, basis, rate in rows:
        for quantity in QUANTITIES:
            whole = math.floor(float(quantity) * float(rate))
            total += whole
            into.writerow([application_class, specific, quantity])
            out.writerow([application_class, specific, quantity, basis, rate, shown(whole)])
    out.writerow(["Total", "", "", "", "", str(total)])
