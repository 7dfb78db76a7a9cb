#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/csv_input.h"
#include "schedule/csv_output.h"

namespace schedule {

// Which table a workbook output holds: it names the sheet and tells which columns are figures.
enum class WorkbookSheet {
  Rooms,    // a schedule: the quantities, the supply, Rate, Airflow (cfm) and Z
  Systems,  // the systems table: every column but System and Critical Room
  Rates,    // the rate table: Rate (a sheet named Rooms, for with a Quantity it is a schedule)
};

// An output file that is a workbook: its name ends in .xlsx, in any case.
bool IsWorkbookName(std::string_view path);

// Makes an .xlsx workbook of the rows that the CSV output writes, with libxlsxwriter: one
// sheet, the title rows, header, rows and total as the CSV has them, figures as number cells
// and everything else as text, the header bold and frozen, columns as wide as their contents.
// It takes the CSV a row at a time, written comma-separated (RunOptions::plainCsv), so that
// the outputs write rows one way for both; the rows wait in a private temporary folder
// (libxlsxwriter's constant-memory mode), and the workbook reaches the target whole, only when
// Finish is called.
class WorkbookOutput {
 public:
  WorkbookOutput(WorkbookSheet sheet, CsvOutput::Sink target);
  ~WorkbookOutput();
  WorkbookOutput(const WorkbookOutput&) = delete;
  WorkbookOutput& operator=(const WorkbookOutput&) = delete;

  // Takes the CSV bytes of each row in order; false once the workbook can't take them.
  CsvOutput::Sink Sink();

  // Makes the workbook and hands its bytes to the target. False, with Error(), when it could
  // not be made (a row past a sheet's last, a field too long for a cell, a full disk) or the
  // target took no more.
  bool Finish();
  const std::string& Error() const { return error_; }

 private:
  struct Book;

  bool Take(std::string_view bytes);
  void WriteRow(const std::vector<std::string>& fields);
  void ReadHeader(const std::vector<std::string>& fields);
  bool IsHeader(const std::vector<std::string>& fields) const;
  void Check(int result);

  WorkbookSheet sheet_;
  CsvOutput::Sink target_;
  std::unique_ptr<Book> book_;
  RowParser parser_{','};
  std::size_t row_ = 0;
  std::optional<std::size_t> headerRow_;
  std::vector<bool> figures_;    // by column, below the header
  std::vector<bool> fractions_;  // figures to three places (X, Z, Y)
  std::vector<std::size_t> widths_;
  std::string error_;
};

}  // namespace schedule
