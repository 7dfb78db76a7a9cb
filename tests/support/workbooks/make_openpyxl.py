#!/usr/bin/python3
"""Writes openpyxl.xlsx: a schedule as openpyxl writes it, with a title row, a date, a second
sheet, and formulas that openpyxl saves without values (it does not calculate). LibreOffice's
conversion of this file, which works the formulas out, is libreoffice.xlsx (make_workbooks.sh)."""
import datetime
import sys

import openpyxl
from openpyxl.styles import Font

book = openpyxl.Workbook()
rooms = book.active
rooms.title = "Rooms"
rooms.append(["Riverside Offices: outdoor air"])
rooms.append(["Issued", datetime.date(2024, 3, 1)])
rooms["B2"].number_format = "yyyy-mm-dd"
rooms.append([])
rooms.append(["Room", "System", "Application Class", "Specific Application", "Quantity",
              "Supply Airflow (cfm)"])
rooms["A4"].font = Font(bold=True)
rooms.append([101, "AHU-1", "Offices", "Office Space", 12, 1000])
rooms.append([102, "AHU-1", None, "Kitchens", 3, 600])
rooms.append([103, "AHU-2", "Education", "Classroom", "=E6*8", 3000])
rooms.append([104, "AHU-2", "Education", "Classroom", 8.2, "=E8*100"])
rooms.append(["Total", None, None, None, "=SUM(E5:E8)", "=SUM(F5:F8)"])
notes = book.create_sheet("Notes")
notes.append(["Quantities are people."])
book.save(sys.argv[1] if len(sys.argv) > 1 else "openpyxl.xlsx")
