#!/usr/bin/python3
"""The baseline of bench/workbook_bench: openpyxl in its read-only mode loading the values of a
workbook's first sheet, every cell, as a script that reads a schedule from a workbook would.
Prints the number of rows read."""
import sys

import openpyxl


def main(path):
    book = openpyxl.load_workbook(path, read_only=True, data_only=True)
    rows = 0
    for row in book.worksheets[0].iter_rows(values_only=True):
        rows += 1 if any(cell is not None for cell in row) else 0
    book.close()
    print(rows)


main(sys.argv[1])
