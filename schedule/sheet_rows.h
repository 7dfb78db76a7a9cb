#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/csv_input.h"
#include "schedule/xml_stream.h"

namespace schedule {

// The shared strings of a workbook, held whole for the cells that name them by number: one
// text and the end of each string in it, rather than a string object apiece.
class SharedStrings {
 public:
  void Add(std::string_view text);
  std::optional<std::string_view> At(std::size_t index) const;
  std::size_t Size() const { return ends_.size(); }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// What the workbook says of how its numbers read: which cell formats (by their number in the
// workbook's list) show dates, and whether day 0 is in 1900 or in 1904.
struct CellFormats {
  std::vector<bool> dates;
  bool date1904 = false;

  bool IsDate(std::size_t format) const { return format < dates.size() && dates[format]; }
};

// A sheet row as a schedule row: its cells' texts by column, with the row number the
// spreadsheet shows as its line, and the columns whose cells hold a formula with no saved value
// (a workbook written by a program that does not calculate): their fields are empty.
struct SheetRow {
  CsvRow row;
  std::vector<std::size_t> unsavedFormulas;
};

// Reads a worksheet part's rows as expat hands on its elements, one row held at a time. Rows
// missing between two are handed on as blank rows, so that every row keeps the spreadsheet's
// number; a row's fields end at its last cell with text, or at the width asked. Cells and rows
// without a reference follow the one before. Rows must come in order, as every spreadsheet writes
// them.
class SheetRows : public XmlHandler {
 public:
  // The most rows and columns a sheet has.
  static constexpr long kMaxRows = 1048576;
  static constexpr std::size_t kMaxColumns = 16384;

  using OnRow = std::function<void(const SheetRow& row)>;

  SheetRows(const SharedStrings& strings, const CellFormats& formats, OnRow onRow)
      : strings_(strings), formats_(formats), onRow_(std::move(onRow)) {}

  // The stream this handler is fed by, to stop it at a fault.
  void Attach(XmlStream& stream) { stream_ = &stream; }
  // Every row is given at least this many fields, as a spreadsheet saving the sheet as CSV
  // writes each row across the columns in use.
  void PadTo(std::size_t width) { width_ = width; }
  // Reads for the sheet's soundness and width alone: no texts are made and rows hand on no
  // fields, in a third less time.
  void SurveyOnly() { survey_ = true; }
  // The columns up to the last cell with text in any row read.
  std::size_t ColumnsUsed() const { return columnsUsed_; }

  void Start(std::string_view name, const char** attributes) override;
  void End(std::string_view name) override;
  void Text(std::string_view text) override;

  // The row being read, or the last one read.
  long Line() const { return row_.row.line; }

 private:
  enum class Capture { None, Value, Inline };

  void StartRow(const char** attributes);
  void HandOn();
  void StartCell(const char** attributes);
  void EndCell();
  std::optional<std::string> CellText();
  bool HasText();
  void Fault(std::string message);

  const SharedStrings& strings_;
  const CellFormats& formats_;
  OnRow onRow_;
  XmlStream* stream_ = nullptr;
  std::size_t width_ = 0;
  bool survey_ = false;
  std::size_t columnsUsed_ = 0;
  bool inSheetData_ = false;
  bool inRow_ = false;
  bool inCell_ = false;
  SheetRow row_;
  long lastRow_ = 0;
  // The cell being read.
  std::size_t column_ = 0;
  std::optional<std::size_t> lastColumn_;
  std::string type_;
  std::size_t format_ = 0;
  bool formula_ = false;
  bool valueSeen_ = false;
  bool inlineSeen_ = false;
  bool inInline_ = false;
  int phonetic_ = 0;  // inside a run of phonetic reading, which is no part of the text
  Capture capture_ = Capture::None;
  std::string value_;
  std::string inline_;
};

// Reads a shared strings part: each string's text, its rich-text runs joined, phonetic
// readings left out.
class SharedStringsReader : public XmlHandler {
 public:
  explicit SharedStringsReader(SharedStrings& strings) : strings_(strings) {}

  void Start(std::string_view name, const char** attributes) override;
  void End(std::string_view name) override;
  void Text(std::string_view text) override;

 private:
  SharedStrings& strings_;
  std::string text_;
  bool inItem_ = false;
  bool inText_ = false;
  int phonetic_ = 0;
};

}  // namespace schedule
