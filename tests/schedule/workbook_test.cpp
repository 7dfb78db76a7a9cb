// Reading .xlsx workbooks: the cells of a sheet as fields, the workbooks real programs write,
// and the files that are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "schedule/cell_text.h"
#include "schedule/schedule_run.h"
#include "schedule/sheet_rows.h"
#include "schedule/workbook_archive.h"
#include "schedule/workbook_output.h"
#include "schedule/xml_stream.h"
#include "tests/schedule/run_outcome.h"

namespace schedule {
namespace {

const std::filesystem::path kWorkbooks = VENTORIX_WORKBOOKS_DIR;

using schedule_tests::Outcome;
using schedule_tests::ReadFile;
using schedule_tests::RunOn;
using schedule_tests::RunOnStream;

Outcome RunOnFile(const std::string& name, RunOptions options = {}) {
  std::FILE* stream = std::fopen((kWorkbooks / name).c_str(), "rb");
  EXPECT_NE(stream, nullptr) << name;
  return RunOnStream(stream, name, options);
}

Outcome RunOnBytes(std::string& bytes, const std::string& name, RunOptions options = {}) {
  return RunOnStream(fmemopen(bytes.data(), bytes.size(), "rb"), name, options);
}

// The rows of a worksheet part, read with these shared strings and cell formats.
struct ReadSheet {
  std::vector<SheetRow> rows;
  std::string error;
};

ReadSheet ReadSheetXml(const std::string& xml, const SharedStrings& strings,
                       const CellFormats& formats) {
  ReadSheet read;
  SheetRows rows(strings, formats, [&read](const SheetRow& row) { read.rows.push_back(row); });
  XmlStream stream(rows);
  rows.Attach(stream);
  if (!stream.Feed(xml) || !stream.Finish()) {
    read.error = stream.Error();
  }
  return read;
}

std::string Sheet(const std::string& rows) {
  return "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
         "xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" +
         rows + "</sheetData></worksheet>";
}

SharedStrings StringsOf(const std::string& xml) {
  SharedStrings strings;
  SharedStringsReader reader(strings);
  XmlStream stream(reader);
  EXPECT_TRUE(stream.Feed(xml) && stream.Finish()) << stream.Error();
  return strings;
}

// Each kind of cell, in one row, as the field it gives and whether it is a formula with no
// saved value. Format 1 shows dates; shared strings 0 and 1 are plain and rich text.
TEST(Workbook, EachKindOfCellReadsAsTheSpreadsheetShowsIt) {
  const SharedStrings strings = StringsOf(
      "<sst><si><t>Office Space</t></si><si><r><t>Class</t></r><r><rPr><b/></rPr><t>room</t></r>"
      "<rPh sb=\"0\" eb=\"1\"><t>kurasu</t></rPh></si><si><t>Line_x000D__x000A_two</t></si>"
      "</sst>");
  const CellFormats formats{.dates = {false, true}, .date1904 = false};
  struct Case {
    const char* name;
    std::string cell;
    std::string field;
    bool unsaved;
  };
  const std::vector<Case> cases = {
      {"shared string", R"(<c r="A1" t="s"><v>0</v></c>)", "Office Space", false},
      {"rich shared string, phonetic run left out", R"(<c r="A1" t="s"><v>1</v></c>)", "Classroom",
       false},
      {"escaped line break", R"(<c r="A1" t="s"><v>2</v></c>)", "Line\r\ntwo", false},
      {"inline string", R"(<c r="A1" t="inlineStr"><is><t>Kitchens</t></is></c>)", "Kitchens",
       false},
      {"rich inline string",
       R"(<c r="A1" t="inlineStr"><is><r><t>Lob</t></r><r><t>by</t></r></is></c>)", "Lobby", false},
      {"prefixed elements", R"(<x:c r="A1" t="inlineStr"><x:is><x:t>p</x:t></x:is></x:c>)", "p",
       false},
      {"number stored long", R"(<c r="A1"><v>8.1999999999999993</v></c>)", "8.2", false},
      {"whole number", R"(<c r="A1" t="n"><v>12</v></c>)", "12", false},
      {"number with exponent", R"(<c r="A1"><v>1.5E3</v></c>)", "1500", false},
      {"true", R"(<c r="A1" t="b"><v>1</v></c>)", "TRUE", false},
      {"false", R"(<c r="A1" t="b"><v>0</v></c>)", "FALSE", false},
      {"error value", R"(<c r="A1" t="e"><v>#DIV/0!</v></c>)", "#DIV/0!", false},
      {"date by its format", R"(<c r="A1" s="1"><v>45352</v></c>)", "2024-03-01", false},
      {"date and time", R"(<c r="A1" s="1"><v>45352.75</v></c>)", "2024-03-01", false},
      {"number in a plain format", R"(<c r="A1" s="0"><v>45352</v></c>)", "45352", false},
      {"ISO date cell", R"(<c r="A1" t="d"><v>2024-03-01T00:00:00Z</v></c>)", "2024-03-01", false},
      {"formula with its value", R"(<c r="A1"><f>B1*2</f><v>24</v></c>)", "24", false},
      {"formula of text with its value", R"(<c r="A1" t="str"><f>B1</f><v>AHU-1</v></c>)", "AHU-1",
       false},
      {"formula of empty text", R"(<c r="A1" t="str"><f>""</f><v></v></c>)", "", false},
      {"formula with no value", R"(<c r="A1"><f>B1*2</f></c>)", "", true},
      {"formula with an empty number", R"(<c r="A1"><f>B1*2</f><v></v></c>)", "", true},
      {"empty cell with a style", R"(<c r="A1" s="1"/>)", "", false},
  };
  for (const Case& each : cases) {
    const ReadSheet read =
        ReadSheetXml(Sheet("<row r=\"1\">" + each.cell + "</row>"), strings, formats);
    ASSERT_TRUE(read.error.empty()) << each.name << ": " << read.error;
    ASSERT_EQ(read.rows.size(), 1U) << each.name;
    const auto& fields = read.rows[0].row.fields;
    EXPECT_EQ(fields.empty() ? "" : fields[0], each.field) << each.name;
    EXPECT_EQ(read.rows[0].unsavedFormulas,
              each.unsaved ? std::vector<std::size_t>{0} : std::vector<std::size_t>{})
        << each.name;
  }
}

// Rows keep the spreadsheet's numbers: missing rows are blank rows, and rows and cells without
// a reference follow the one before.
TEST(Workbook, RowsAndCellsStandWhereTheSpreadsheetPutsThem) {
  const ReadSheet read = ReadSheetXml(
      Sheet(R"(<row r="2"><c r="C2"><v>3</v></c></row><row><c><v>1</v></c><c><v>2</v></c></row>)"
            R"(<row r="6"><c r="B6"><v>5</v></c><c><v>6</v></c></row>)"),
      {}, {});
  ASSERT_TRUE(read.error.empty()) << read.error;
  const std::vector<std::pair<long, std::vector<std::string>>> expected = {
      {1, {}}, {2, {"", "", "3"}}, {3, {"1", "2"}}, {4, {}}, {5, {}}, {6, {"", "5", "6"}},
  };
  ASSERT_EQ(read.rows.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(read.rows[i].row.line, expected[i].first) << "row " << i;
    EXPECT_EQ(read.rows[i].row.fields, expected[i].second) << "row " << i;
  }
}

TEST(Workbook, ASheetOutOfShapeIsDamaged) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"(<row r="3"/><row r="2"/>)", "row 2 comes after row 3"},
      {R"(<row r="1048577"/>)", "a row is numbered '1048577'"},
      {R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)", "is at 'XFE1'"},
      {R"(<row r="1"><c r="A1" t="s"><v>4</v></c></row>)", "names shared string '4' of 0"},
      {R"(<row r="1"><c r="A1"><v>1</v></c>)", "not well-formed"},
  };
  for (const auto& [rows, words] : cases) {
    const ReadSheet read = ReadSheetXml(Sheet(rows), {}, {});
    EXPECT_NE(read.error.find(words), std::string::npos) << rows << ": " << read.error;
  }
}

TEST(Workbook, DateSerialsAndNumbersReadAsSpreadsheetsShowThem) {
  const std::vector<std::tuple<double, bool, std::string>> dates = {
      {1, false, "1900-01-01"},  {59, false, "1900-02-28"},    {60, false, "1900-02-29"},
      {61, false, "1900-03-01"}, {45352, false, "2024-03-01"}, {2958465, false, "9999-12-31"},
      {0, true, "1904-01-01"},   {43890, true, "2024-03-01"},
  };
  for (const auto& [serial, date1904, text] : dates) {
    EXPECT_EQ(DateText(serial, date1904), text) << serial << (date1904 ? " (1904)" : "");
  }
  EXPECT_EQ(DateText(0, false), std::nullopt);
  EXPECT_EQ(DateText(2958466, false), std::nullopt);
  const std::vector<std::pair<std::string, std::string>> numbers = {
      {"8.1999999999999993", "8.2"},    {"0.1", "0.1"},   {"1E-3", "0.001"}, {"100", "100"},
      {"123456789012", "123456789012"}, {"-2.5", "-2.5"},
  };
  for (const auto& [stored, text] : numbers) {
    EXPECT_EQ(NumberText(stored), text) << stored;
  }
  EXPECT_EQ(NumberText("12 people"), std::nullopt);
  const std::vector<std::tuple<int, std::string, bool>> formats = {
      {14, "", true},
      {22, "", true},
      {0, "", false},
      {2, "", false},
      {164, "yyyy\\-mm\\-dd", true},
      {165, "dd/mm/yyyy", true},
      {166, "General", false},
      {167, "0.0\" days\"", false},
      {168, "[Red]0;[Blue]d", false},
      {169, "h:mm", false},
      {170, "[$-409]d-mmm", true},
  };
  for (const auto& [id, code, date] : formats) {
    EXPECT_EQ(IsDateFormat(id, code), date) << id << " " << code;
  }
}

// LibreOffice's workbook gives what LibreOffice's CSV of its sheet gives, byte for byte: the
// formulas' saved values read (103's quantity is 3 x 8 = 24, 104's supply 8.2 x 100 = 820),
// 8.2 people at 15 cfm are 123 cfm, and 240 + 45 + 360 + 123 = 768. From a file and from a pipe.
TEST(Workbook, LibreOfficeWorkbookComesOutAsItsCsv) {
  const Outcome csv = RunOnFile("libreoffice.csv");
  const Outcome book = RunOnFile("libreoffice.xlsx");
  std::string bytes = ReadFile(kWorkbooks / "libreoffice.xlsx");
  const Outcome piped = RunOnBytes(bytes, "libreoffice.xlsx");
  for (const Outcome* outcome : {&book, &piped}) {
    EXPECT_EQ(outcome->status, RunStatus::Complete);
    EXPECT_EQ(outcome->output, csv.output);
    EXPECT_EQ(outcome->messages,
              std::vector<std::string>{
                  "libreoffice.xlsx: 1 row that is not a room copied as it stands (line 9)"});
  }
  EXPECT_NE(book.output.find("\n104,AHU-2,Education,Classroom,8.2,820,per person,15,123,0.150\n"),
            std::string::npos)
      << book.output;
  EXPECT_NE(book.output.find("\n103,AHU-2,Education,Classroom,24,3000,per person,15,360,0.120\n"),
            std::string::npos)
      << book.output;
  EXPECT_TRUE(book.output.ends_with("\nTotal,,,,,,,,768,\n")) << book.output;
  EXPECT_TRUE(
      book.output.starts_with("Riverside Offices: outdoor air,,,,,\nIssued,2024-03-01,,,,\n"))
      << book.output;
}

// The total row's formulas have no values either: it reads as "Total" alone, an earlier run's
// total, written anew.
TEST(Workbook, FormulasWithNoSavedValueAreBadRows) {
  const Outcome outcome = RunOnFile("openpyxl.xlsx");
  EXPECT_EQ(outcome.status, RunStatus::BadRows);
  const std::string advice =
      " is a formula with no saved value: open and save the workbook in a spreadsheet program";
  EXPECT_EQ(outcome.messages, (std::vector<std::string>{
                                  "openpyxl.xlsx:7: the quantity" + advice,
                                  "openpyxl.xlsx:8: the supply" + advice,
                                  "openpyxl.xlsx: 2 of 4 rooms left out; no total written",
                              }));
}

// The first sheet of cells is read, past a chart sheet; rich text joined, the date as a date,
// the booleans and a formula's text as the spreadsheet shows them.
TEST(Workbook, LibxlsxwriterWorkbookReadsFromItsFirstSheetOfCells) {
  const Outcome outcome = RunOnFile("xlsxwriter.xlsx");
  EXPECT_EQ(outcome.status, RunStatus::Complete);
  EXPECT_EQ(outcome.output,
            "Project Harbor School,,,,\n"
            "Date,2024-03-01,,,\n"
            "Checked,TRUE,,,\n"
            ",,,,\n"
            "Room,Application Class,Specific Application,Quantity,Notes,Basis,Rate,Airflow (cfm)\n"
            "201,Education,Classroom,30,FALSE,per person,15,450\n"
            "202,Offices,Office Space,15,half of 201,per person,20,300\n"
            "203,Education,Classroom,8.2,,per person,15,123\n"
            "\"Quantities are people, counted on site.\",,,,\n"
            "Total,,,,,,,873\n");
}

TEST(Workbook, SheetIsChosenByName) {
  RunOptions options;
  options.source.sheet = "schedule";  // names are told apart as spreadsheets do, case-blind
  EXPECT_EQ(RunOnFile("xlsxwriter.xlsx", options).output, RunOnFile("xlsxwriter.xlsx").output);
  const std::vector<std::tuple<std::string, std::string, std::string>> refused = {
      {"libreoffice.xlsx", "Plan",
       "libreoffice.xlsx: the workbook has no sheet 'Plan': its sheets are 'Rooms', 'Notes'"},
      {"xlsxwriter.xlsx", "Chart",
       "xlsxwriter.xlsx: 'Chart' is a chart, not a sheet of cells: the workbook's sheets are "
       "'Chart', 'Schedule'"},
      {"libreoffice.csv", "Rooms", "libreoffice.csv: a CSV file has no sheets: leave out --sheet"},
  };
  for (const auto& [file, sheet, message] : refused) {
    options.source.sheet = sheet;
    const Outcome outcome = RunOnFile(file, options);
    EXPECT_EQ(outcome.status, RunStatus::Unusable) << file << " " << sheet;
    EXPECT_EQ(outcome.output, "") << file << " " << sheet;
    EXPECT_EQ(outcome.messages, std::vector<std::string>{message}) << file << " " << sheet;
  }
  options.source.sheet = "Notes";
  const Outcome notes = RunOnFile("libreoffice.xlsx", options);
  EXPECT_EQ(notes.status, RunStatus::Unusable);
  ASSERT_EQ(notes.messages.size(), 1U);
  EXPECT_TRUE(notes.messages[0].starts_with("libreoffice.xlsx:1: the first row has no columns"))
      << notes.messages[0];
}

// Files that can't be read are refused whole, saying what to do, and nothing is written.
TEST(Workbook, FilesThatAreNoReadableWorkbookAreRefused) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"old_binary.xls",
       "old_binary.xls: an old binary workbook (.xls) can't be read: save it as .xlsx or CSV"},
      {"opendocument.ods",
       "opendocument.ods: a ZIP archive that is no workbook (it has no xl/workbook.xml): save "
       "the schedule as .xlsx or CSV"},
      {"damaged.xlsx",
       "damaged.xlsx: the workbook is damaged (xl/worksheets/sheet1.xml can't be read whole: CRC "
       "error): save it again from the spreadsheet program"},
      {"cut_short.xlsx",
       "cut_short.xlsx: the workbook is damaged or cut short (its ZIP directory can't be read): "
       "save it again from the spreadsheet program, or copy it whole"},
  };
  for (const auto& [file, message] : cases) {
    std::string bytes = ReadFile(kWorkbooks / file);
    for (const Outcome& outcome : {RunOnFile(file), RunOnBytes(bytes, file)}) {
      EXPECT_EQ(outcome.status, RunStatus::Unusable) << file;
      EXPECT_EQ(outcome.output, "") << file;
      EXPECT_EQ(outcome.messages, std::vector<std::string>{message}) << file;
    }
  }
}

// An encrypted workbook is a compound file, as an old .xls is, told apart by the stream that
// keeps its keys. (LibreOffice 7.4 on Debian 12 would not save an encrypted .xlsx from the
// command line, so these are made here: the compound file's signature, then the stream's name
// as a directory entry spells it in UTF-16, past the first block read.)
TEST(Workbook, AnEncryptedWorkbookIsToldFromAnOldOne) {
  const std::string signature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  const std::string name("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);
  const std::string filler(70000, '\0');
  const std::vector<std::pair<std::string, std::string>> cases = {
      {signature + filler + name + filler,
       "book.xlsx: the workbook is encrypted: save a copy without a password, as .xlsx or CSV"},
      {signature + std::string(65536 - 8 - 10, '\0') + name + filler,  // across two blocks
       "book.xlsx: the workbook is encrypted: save a copy without a password, as .xlsx or CSV"},
      {signature + filler,
       "book.xlsx: an old binary workbook (.xls) can't be read: save it as .xlsx or CSV"},
  };
  for (auto [bytes, message] : cases) {
    const Outcome outcome = RunOnBytes(bytes, "book.xlsx");
    EXPECT_EQ(outcome.status, RunStatus::Unusable) << message;
    EXPECT_EQ(outcome.output, "");
    EXPECT_EQ(outcome.messages, std::vector<std::string>{message});
  }
}

}  // namespace
}  // namespace schedule

namespace schedule {
namespace {

// A part of a workbook written here, as its XML text.
std::string PartOf(const std::string& workbook, const std::string& part) {
  std::string bytes = workbook;
  std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
  WorkbookArchive archive;
  std::string text;
  EXPECT_TRUE(archive.Open(stream, {})) << archive.Error();
  EXPECT_TRUE(archive.Read(part, [&text](std::string_view chunk) {
    text.append(chunk);
    return true;
  })) << part;
  std::fclose(stream);
  return text;
}

// Text with the empty fields at the ends of its lines gone.
std::string WithoutEmptyEnds(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  std::string trimmed;
  while (std::getline(lines, line)) {
    trimmed += line.substr(0, line.find_last_not_of(',') + 1) + "\n";
  }
  return trimmed;
}

// A run written as a workbook, as the command line writes one.
struct Written {
  RunStatus status;
  std::string workbook;
  bool finished;
  std::string error;
};

Written WriteWorkbook(const std::string& input, WorkbookSheet sheet, RunOptions options = {}) {
  Written written{};
  WorkbookOutput output(sheet, [&written](std::string_view bytes) {
    written.workbook.append(bytes);
    return true;
  });
  options.plainCsv = true;
  std::FILE* stream = std::fopen((kWorkbooks / input).c_str(), "rb");
  written.status = RunSchedule(
      stream, input, output.Sink(), [](std::string_view /*message*/) {}, options);
  std::fclose(stream);
  written.finished = output.Finish();
  written.error = output.Error();
  return written;
}

// The workbook written of a schedule reads back as the schedule's CSV output, and its cells are
// numbers where they are figures: quantities, supplies, rates, airflows, Z (shown to three
// places), with the header bold and frozen above the rows.
TEST(WorkbookOutput, RoomsReadBackAsTheirCsvWithFiguresAsNumbers) {
  const Written written = WriteWorkbook("libreoffice.xlsx", WorkbookSheet::Rooms);
  ASSERT_TRUE(written.finished) << written.error;
  ASSERT_TRUE(written.workbook.starts_with("PK"));
  std::string bytes = written.workbook;
  const Outcome back = RunOnBytes(bytes, "rooms.xlsx");
  // The sheet written is wider than the one read (its computed columns): its rows are written
  // across more empty fields.
  EXPECT_EQ(WithoutEmptyEnds(back.output), WithoutEmptyEnds(RunOnFile("libreoffice.csv").output));
  EXPECT_NE(PartOf(written.workbook, "xl/workbook.xml").find("<sheet name=\"Rooms\""),
            std::string::npos);
  const std::string sheet = PartOf(written.workbook, "xl/worksheets/sheet1.xml");
  for (const std::string cell : {
           R"(<c r="A5" t="inlineStr"><is><t>101</t></is></c>)",  // a room's name is text
           R"(<c r="E5"><v>12</v></c>)",                          // its quantity a number
           R"(<c r="F8"><v>820</v></c>)",                         // its supply
           R"(<c r="E8"><v>8.199999999999999</v></c>)",  // 8.2 people, as the library writes it
           R"(<c r="H8"><v>15</v></c>)",                 // the rate
           R"(<c r="I8"><v>123</v></c>)",                // the airflow
           R"(<c r="G8" t="inlineStr"><is><t>per person</t></is>)",  // the basis is text
           R"(<c r="I10"><v>768</v></c>)",                           // the total
           R"(<pane ySplit="4" topLeftCell="A5" activePane="bottomLeft" state="frozen"/>)",
       }) {
    EXPECT_NE(sheet.find(cell), std::string::npos) << cell;
  }
  const std::string styles = PartOf(written.workbook, "xl/styles.xml");
  EXPECT_NE(sheet.find(R"(<c r="A4" s="1" t="inlineStr"><is><t>Room</t>)"), std::string::npos);
  EXPECT_NE(sheet.find(R"(<c r="J8" s="2"><v>0.15</v></c>)"), std::string::npos);
  EXPECT_NE(styles.find(R"(formatCode="0.000")"), std::string::npos);
  EXPECT_NE(styles.find("<b/>"), std::string::npos);
}

TEST(WorkbookOutput, SystemsAreNumbersButTheirNames) {
  RunOptions options;
  options.systems = true;
  const Written written = WriteWorkbook("libreoffice.xlsx", WorkbookSheet::Systems, options);
  ASSERT_TRUE(written.finished) << written.error;
  EXPECT_NE(PartOf(written.workbook, "xl/workbook.xml").find("<sheet name=\"Systems\""),
            std::string::npos);
  const std::string sheet = PartOf(written.workbook, "xl/worksheets/sheet1.xml");
  // AHU-1: rooms 101 and 102, 240 + 45 = 285 cfm of 1600; its critical room 101 at line 5.
  for (const std::string cell : {
           R"(<c r="A5" t="inlineStr"><is><t>AHU-1</t></is></c>)",
           R"(<c r="B5"><v>2</v></c>)",
           R"(<c r="C5"><v>285</v></c>)",
           R"(<c r="D5"><v>1600</v></c>)",
           R"(<c r="F5" t="inlineStr"><is><t>101</t></is></c>)",
           R"(<c r="G5"><v>5</v></c>)",
           R"(<c r="H5" s="2"><v>0.24</v></c>)",
       }) {
    EXPECT_NE(sheet.find(cell), std::string::npos) << cell;
  }
}

// A figure that a double would round stays text, so that the workbook keeps it exactly; a
// field too long for a cell makes no workbook at all.
TEST(WorkbookOutput, WhatACellCantHoldIsNeverChanged) {
  std::string workbook;
  WorkbookOutput exact(WorkbookSheet::Rooms, [&workbook](std::string_view bytes) {
    workbook.append(bytes);
    return true;
  });
  const auto sink = exact.Sink();
  EXPECT_TRUE(sink("Application Class,Specific Application,Quantity,Basis,Rate,Airflow (cfm)\n"));
  EXPECT_TRUE(sink("Offices,Office Space,123456789012345678,per person,20,2469135780246913560\n"));
  ASSERT_TRUE(exact.Finish()) << exact.Error();
  const std::string sheet = PartOf(workbook, "xl/worksheets/sheet1.xml");
  EXPECT_NE(sheet.find(R"(<c r="C2" t="inlineStr"><is><t>123456789012345678</t>)"),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find(R"(<c r="E2"><v>20</v></c>)"), std::string::npos) << sheet;

  bool handed = false;
  WorkbookOutput tooLong(WorkbookSheet::Rooms, [&handed](std::string_view /*bytes*/) {
    handed = true;
    return true;
  });
  EXPECT_FALSE(tooLong.Sink()(std::string(40000, 'x') + "\n"));
  EXPECT_FALSE(tooLong.Finish());
  EXPECT_FALSE(handed);
  EXPECT_EQ(tooLong.Error(),
            "a field is longer than the 32,767 characters a cell holds: write CSV");
}

TEST(WorkbookOutput, OnlyNamesEndingInXlsxAreWorkbooks) {
  for (const auto& [name, workbook] :
       std::vector<std::pair<std::string, bool>>{{"rooms.xlsx", true},
                                                 {"ROOMS.XLSX", true},
                                                 {"dir/a.XlSx", true},
                                                 {".xlsx", true},
                                                 {"rooms.csv", false},
                                                 {"rooms.xlsx.csv", false},
                                                 {"xlsx", false},
                                                 {"rooms.xls", false}}) {
    EXPECT_EQ(IsWorkbookName(name), workbook) << name;
  }
}

}  // namespace
}  // namespace schedule
