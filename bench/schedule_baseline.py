#!/usr/bin/env python3
"""The straightforward way to do what ventorix-schedule does, with the standard csv module: the
baseline of bench/schedule_bench. Reads the rate table from `ventorix-schedule --table` output
(TABLE), then the schedule (SCHEDULE), and writes the computed schedule to standard output."""
import csv
import math
import sys


def key(name):
    return " ".join(name.split()).replace(", ", ",").casefold()


def main(table_path, schedule_path):
    by_pair, by_specific = {}, {}
    with open(table_path, newline="", encoding="utf-8") as table:
        entries = csv.reader(table)
        next(entries)
        for entry in entries:  # class, specific application, basis, rate
            specific = key(entry[1])
            by_pair[key(entry[0]), specific] = entry
            by_specific[specific] = None if specific in by_specific else entry  # None: ambiguous
    out = csv.writer(sys.stdout, lineterminator="\n")
    total, bad = 0, False
    with open(schedule_path, newline="", encoding="utf-8") as schedule:
        reader = csv.reader(schedule)
        header = next(reader)
        names = [key(name) for name in header]
        c, s, q = (names.index(n) for n in ("application class", "specific application", "quantity"))
        out.writerow(header + ["Basis", "Rate", "Airflow (cfm)"])
        for row in reader:
            if row[c].strip():
                entry = by_pair.get((key(row[c]), key(row[s])))
            else:
                entry = by_specific.get(key(row[s]))
            quantity = float(row[q])
            if entry is None or quantity < 0:
                print(f"{schedule_path}:{reader.line_num}: bad row", file=sys.stderr)
                bad = True
                continue
            airflow = math.floor(quantity * float(entry[3]))
            total += airflow
            row[c], row[s] = entry[0], entry[1]
            out.writerow(row + [entry[2], entry[3], airflow])
    if not bad:
        out.writerow(["Total"] + [""] * (len(header) + 1) + [total])
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
