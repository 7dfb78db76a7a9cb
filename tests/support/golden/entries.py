#!/usr/bin/env python3
"""Writes entries.csv and entries.expected.csv: every entry of the rate table at fifteen
quantities, with the figures worked out here, on Python's exact fractions, and not by the
program under test: each airflow is the whole part of the exact product of the quantity as written
and the rate as the table writes it. Run it with the table as `ventorix-schedule --table` prints it:
    python3 entries.py < table.csv
"""
import csv
import math
import sys
from decimal import Decimal
from fractions import Fraction

QUANTITIES = ["0", "1", "3", "8.2", ".5", "5.", "12", "350", "1e3", "1E3", "2.675",
              "123456789012", "7e14", "3e15", "1e300"]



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
            whole = math.floor(Fraction(Decimal(quantity)) * Fraction(Decimal(rate)))
            total += whole
            into.writerow([application_class, specific, quantity])
            out.writerow([application_class, specific, quantity, basis, rate, str(whole)])
    out.writerow(["Total", "", "", "", "", str(total)])
