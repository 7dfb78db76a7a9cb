#!/usr/bin/env python3
"""The straightforward way to do what ventorix-schedule does, with the standard csv module: the
baseline of bench/schedule_bench. Reads the rate table from `ventorix-schedule --table` output
(TABLE), then the schedule (SCHEDULE), and writes the computed schedule to standard output."""
import csv
import math
import sys


def fold(name):
    return ",".join(" ".join(part.split()) for part in name.lower().split(","))


def main(table_path, schedule_path):
    rates, by_specific = {}, {}
    with open(table_path, newline="", encoding="utf-8") as table:
        for row in csv.DictReader(table):
            entry = (row["Application Class"], row["Specific Application"], row["Basis"], row["Rate"])
            rates[(fold(entry[0]), fold(entry[1]))] = entry
            by_specific.setdefault(fold(entry[1]), []).append(entry)
    out = csv.writer(sys.stdout, lineterminator="\n")
    total, bad = 0, False
    with open(schedule_path, newline="", encoding="utf-8") as schedule:
        reader = csv.reader(schedule)
        header = next(reader)
        names = [h.strip().lower() for h in header]
        c, s, q = (names.index(n) for n in ("application class", "specific application", "quantity"))
        out.writerow(header + ["Basis", "Rate", "Airflow (cfm)"])
        for row in reader:
            found = by_specific.get(fold(row[s]), [])
            if row[c].strip():
                found = [rates[(fold(row[c]), fold(row[s]))]] if (fold(row[c]), fold(row[s])) in rates else []
            quantity = float(row[q])
            if len(found) != 1 or quantity < 0:
                print(f"{schedule_path}:{reader.line_num}: bad row", file=sys.stderr)
                bad = True
                continue
            entry = found[0]
            airflow = math.floor(quantity * float(entry[3]))
            total += airflow
            row[c], row[s] = entry[0], entry[1]
            out.writerow(row + [entry[2], entry[3], airflow])
    if not bad:
        out.writerow(["Total"] + [""] * (len(header) + 1) + [total])
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
