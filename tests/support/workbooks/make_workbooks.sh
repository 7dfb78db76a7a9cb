#!/bin/sh
# Makes the workbooks in this folder with the programs that write them for real: openpyxl
# (python3-openpyxl), LibreOffice (libreoffice-calc-nogui) and libxlsxwriter
# (libxlsxwriter-dev). Run once by hand when they are to change; building and testing never
# need these programs. openpyxl stamps the time it wrote a file, so a new run differs in bytes.
set -eu
cd "$(dirname "$0")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A schedule with a title row, a date, a second sheet and formulas that openpyxl saves
# without values; LibreOffice's conversion of it, which works them out.
/usr/bin/python3 make_openpyxl.py openpyxl.xlsx
soffice --headless --convert-to xlsx --outdir "$work" openpyxl.xlsx >/dev/null
mv "$work/openpyxl.xlsx" libreoffice.xlsx
# The same sheet as LibreOffice saves it as CSV: a workbook's run gives what this one gives.
soffice --headless --convert-to csv --outdir "$work" libreoffice.xlsx >/dev/null
mv "$work/libreoffice.csv" libreoffice.csv

# libxlsxwriter's own: a chart sheet first, shared and rich strings, a date, booleans.
cc -o "$work/make_xlsxwriter" make_xlsxwriter.c $(pkg-config --cflags --libs xlsxwriter)
"$work/make_xlsxwriter" xlsxwriter.xlsx

# What is refused: an old binary workbook, an OpenDocument spreadsheet (a ZIP that is no
# .xlsx), and libreoffice.xlsx damaged and cut short.
soffice --headless --convert-to xls --outdir "$work" libreoffice.xlsx >/dev/null
mv "$work/libreoffice.xls" old_binary.xls
soffice --headless --convert-to ods --outdir "$work" libreoffice.xlsx >/dev/null
mv "$work/libreoffice.ods" opendocument.ods
/usr/bin/python3 - <<'PY'
import zipfile
data = bytearray(open("libreoffice.xlsx", "rb").read())
with zipfile.ZipFile("libreoffice.xlsx") as book:
    sheet = book.getinfo("xl/worksheets/sheet1.xml")
# The middle of the sheet's compressed bytes, past its local header, changed.
name_length = int.from_bytes(data[sheet.header_offset + 26:sheet.header_offset + 28], "little")
extra_length = int.from_bytes(data[sheet.header_offset + 28:sheet.header_offset + 30], "little")
start = sheet.header_offset + 30 + name_length + extra_length
data[start + sheet.compress_size // 2] ^= 0x55
open("damaged.xlsx", "wb").write(data)
whole = open("libreoffice.xlsx", "rb").read()
open("cut_short.xlsx", "wb").write(whole[:len(whole) // 2])
PY
