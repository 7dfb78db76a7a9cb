#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/csv_input.h"
#include "schedule/sheet_rows.h"
#include "schedule/workbook_archive.h"

namespace schedule {

// What the first bytes of an input are: CSV (any text), a ZIP (a workbook, or refused as none),
// or a compound file (an old binary workbook, or a workbook encrypted with a password).
enum class InputKind { Text, Zip, CompoundFile };
InputKind KindOfStart(std::string_view start);

// The bytes an input needs to be told by KindOfStart.
inline constexpr std::size_t kKindBytes = 8;

// Why a compound file can't be read, looked for in the rest of the stream: an encrypted
// workbook (its EncryptionInfo stream) or an old binary one.
std::string CompoundFileMessage(std::FILE* stream);

// Reads a sheet of an .xlsx workbook as schedule rows, the same rows as the sheet saved as CSV
// and read by CsvInput: each row numbered as the spreadsheet numbers it, the header the first
// within the first kHeaderRows rows that isHeader takes. Only the sheet's current row and the
// rows before the header are held, besides the shared strings. The ZIP layer of the sheet is
// read through once first, so that a damaged file is refused before any row is handed on.
class WorkbookInput {
 public:
  static constexpr std::size_t kHeaderRows = CsvInput::kHeaderRows;

  // sheet: the sheet's name; empty for the first sheet of cells in the workbook's order.
  WorkbookInput(std::FILE* stream, std::string_view start, CsvInput::IsHeader isHeader,
                std::string sheet);

  // As CsvInput::ReadRows. Faults of the whole workbook (no workbook, damaged, encrypted, no
  // such sheet) come before any row, with ErrorLine() 0.
  bool ReadRows(const RowParser::OnRow& onRow);

  // A workbook's rows are written back as plain CSV.
  const CsvDialect& Dialect() const { return dialect_; }
  std::size_t HeaderRow() const { return headerRow_; }
  // The columns of the row being handed on whose formulas have no saved value.
  const std::vector<std::size_t>& UnsavedFormulas() const { return *unsaved_; }
  const std::string& Error() const { return error_; }
  long ErrorLine() const { return errorLine_; }

 private:
  struct Sheet {
    std::string name;
    std::string part;
    bool cells = false;  // a sheet of cells, not a chart
  };

  bool ReadStructure(std::string& sheetPart);
  bool ReadPart(const std::string& part, XmlHandler& handler, const char* what);
  bool ChooseSheet(const std::vector<Sheet>& sheets, std::string& part);
  bool Fail(std::string message, long line = 0);
  void Take(const SheetRow& row);
  void Release(std::size_t headerRow);

  std::FILE* stream_;
  std::string start_;
  CsvInput::IsHeader isHeader_;
  std::string sheet_;
  WorkbookArchive archive_;
  SharedStrings strings_;
  CellFormats formats_;
  const RowParser::OnRow* onRow_ = nullptr;
  std::vector<SheetRow> pending_;  // the rows read while the header is not known
  bool decided_ = false;
  std::size_t headerRow_ = std::string::npos;
  const std::vector<std::size_t>* unsaved_ = nullptr;
  CsvDialect dialect_;
  std::string error_;
  long errorLine_ = 0;
};

}  // namespace schedule
