/*
 * Turns a stream of CSV bytes back into rows and writes them to a one-sheet workbook in a
 * temporary folder, whose finished file is then copied to the target. Bytes come in through Sink
 * and Take, the parser splits them, and WriteRow writes each row's cells, using the figure columns
 * that ReadHeader marked when the header went by. Finish writes the last row and the column
 * widths, closes the workbook and hands it on. The first error, from the constructor onwards,
 * stays in error_ and makes later calls return false.
 */
#include "schedule/workbook_output.h"

#include <xlsxwriter.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

#include "schedule/cell_text.h"
#include "schedule/columns.h"
#include "schedule/computed_columns.h"
#include "schedule/exact_decimal.h"
#include "schedule/field_text.h"

namespace schedule {
namespace {

constexpr std::size_t kMinWidth = 8;
constexpr std::size_t kMaxWidth = 60;

// The double of a figure's text where it holds the figure exactly as the text gives it (its
// shortest decimal reads back as the same number): "8.2", "0.150", "1765". Text that is no
// figure, or one a double would round ("123456789012345678"), stays text, for a workbook must
// not change a figure.
std::optional<double> NumberOf(std::string_view text) {
  text = TrimBlanks(text);
  const auto exact = ReadExactDecimal(text);
  // The range is checked before strtod, which would turn a figure too large for a double into
  // infinity.
  if (!exact || !exact->WithinDoubleRange()) {
    return std::nullopt;
  }
  const double value = std::strtod(std::string(text).c_str(), nullptr);
  char stored[32];
  // Seventeen digits identify a double, and NumberText shortens them. 8.2 prints as
  // 8.1999999999999993 and comes back as 8.2, so it is a number; 123456789012345678 comes back as
  // 123456789012345680, so it stays text. Comparing rationals lets "0.150" equal 0.15.
  std::snprintf(stored, sizeof stored, "%.17g", value);
  const auto shortest = NumberText(stored);
  const auto back = shortest ? ReadExactDecimal(*shortest) : std::nullopt;
  if (!back || back->Rational() != exact->Rational()) {
    return std::nullopt;
  }
  return value;
}

// Characters as a column's width counts them: UTF-8 code points.
std::size_t DisplayLength(std::string_view text) {
  // Bytes of the form 10xxxxxx continue a character and aren't counted: "m²" is three bytes but
  // has length 2.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string SheetName(WorkbookSheet sheet) {
  return sheet == WorkbookSheet::Systems ? "Systems" : "Rooms";
}

}  // namespace

bool IsWorkbookName(std::string_view path) {
  // Five is the length of ".xlsx". Only ASCII letters are lowered, so the answer doesn't depend on
  // the locale: "Plan.XLSX" passes.
  if (path.size() < 5) {
    return false;
  }
  std::string end(path.substr(path.size() - 5));
  std::transform(end.begin(), end.end(), end.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return end == ".xlsx";
}

// libxlsxwriter's workbook, in a folder of its own that no one else can read.
struct WorkbookOutput::Book {
  std::string folder;
  std::string path;
  lxw_workbook* workbook = nullptr;
  lxw_worksheet* worksheet = nullptr;
  lxw_format* bold = nullptr;
  lxw_format* fraction = nullptr;

  // Closing comes before removing the folder, because workbook_close still writes there, and it
  // also frees the worksheet and formats. Removal errors are ignored, since a destructor must not
  // throw.
  ~Book() {
    if (workbook != nullptr) {
      workbook_close(workbook);  // only where it was never finished: its file is removed below
    }
    if (!folder.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  }
};

// A constructor can't return a failure, so it leaves error_ set and stops; Take and Finish then
// refuse at once.
WorkbookOutput::WorkbookOutput(WorkbookSheet sheet, CsvOutput::Sink target)
    : sheet_(sheet), target_(std::move(target)), book_(std::make_unique<Book>()) {
  const char* temporary = std::getenv("TMPDIR");
  std::string folder =
      std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
      "/ventorix-workbook-XXXXXX";
  // mkdtemp replaces the six X's in place and makes the folder for this user alone. Its name goes
  // to book_ only after success, so ~Book removes no folder that wasn't made here.
  if (mkdtemp(folder.data()) == nullptr) {
    error_ = std::string("no temporary folder for the workbook: ") + std::strerror(errno);
    return;
  }
  book_->folder = folder;
  book_->path = folder + "/schedule.xlsx";
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;  // rows go to the folder as written, not to memory
  // The library's own temporary files go to the same folder and are removed with it.
  options.tmpdir = book_->folder.data();
  options.use_zip64 = LXW_TRUE;  // past 4 GB
  book_->workbook = workbook_new_opt(book_->path.c_str(), &options);
  if (book_->workbook == nullptr) {
    error_ = "the workbook could not be started";
    return;
  }
  book_->worksheet = workbook_add_worksheet(book_->workbook, SheetName(sheet).c_str());
  book_->bold = workbook_add_format(book_->workbook);
  format_set_bold(book_->bold);
  book_->fraction = workbook_add_format(book_->workbook);
  format_set_num_format(book_->fraction, "0.000");
}

WorkbookOutput::~WorkbookOutput() = default;

// The sink holds a pointer to this object, which must outlive it.
CsvOutput::Sink WorkbookOutput::Sink() {
  return [this](std::string_view bytes) { return Take(bytes); };
}

void WorkbookOutput::Check(int result) {
  if (result != LXW_NO_ERROR && error_.empty()) {
    error_ = result == LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE
                 ? "a workbook's sheet holds 1,048,576 rows and 16,384 columns: write CSV"
             : result == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED
                 ? "a field is longer than the 32,767 characters a cell holds: write CSV"
                 : std::string("the workbook could not be made: ") +
                       lxw_strerror(static_cast<lxw_error>(result));
  }
}

bool WorkbookOutput::Take(std::string_view bytes) {
  if (!error_.empty()) {
    return false;
  }
  // WriteRow returns nothing: its faults show in error_, which is looked at once the bytes are
  // fed.
  const RowParser::OnRow write = [this](const CsvRow& row) { WriteRow(row.fields); };
  if (!parser_.Feed(bytes, write)) {
    error_ = "the rows could not be read back: " + parser_.Error();
  }
  return error_.empty();
}

// WriteRow asks this of each row until one is taken, so title rows may come first. For rates the
// very first row is the header.
bool WorkbookOutput::IsHeader(const std::vector<std::string>& fields) const {
  switch (sheet_) {
    case WorkbookSheet::Rooms:
      return schedule::IsHeader(fields);
    case WorkbookSheet::Systems:
      return fields.size() >= 2 && fields[0] == kSystemsHeader[0] && fields[1] == kSystemsHeader[1];
    case WorkbookSheet::Rates:
      return true;
  }
  return false;
}

// Which columns below the header hold figures.
void WorkbookOutput::ReadHeader(const std::vector<std::string>& fields) {
  figures_.assign(fields.size(), false);
  fractions_.assign(fields.size(), false);
  // Passes over a column that the header doesn't have, so optional columns can be given without a
  // check.
  const auto figure = [this](std::optional<std::size_t> column, bool fraction = false) {
    if (column && *column < figures_.size()) {
      figures_[*column] = true;
      fractions_[*column] = fraction;
    }
  };
  // Here every column is first marked as figures, and the two that hold words are then unmarked by
  // name, wherever they stand.
  if (sheet_ == WorkbookSheet::Systems) {
    for (std::size_t column = 0; column < fields.size(); ++column) {
      const std::string_view name = fields[column];
      figure(column, name == "X" || name == "Z" || name == "Y");
      if (name == kSystemsHeader[0] || name == kSystemsHeader[5]) {
        figures_[column] = false;
      }
    }
    return;
  }
  for (std::size_t column = 0; column < fields.size(); ++column) {
    const std::string_view name = fields[column];
    if (name == kComputedColumns[1] || name == kComputedColumns[2] || name == kZColumn) {
      figure(column, name == kZColumn);
    }
  }
  if (sheet_ == WorkbookSheet::Rooms) {
    // When the header can't be read as a schedule's, only the columns marked by name above hold
    // figures.
    const auto read = schedule::ReadHeader(fields);
    if (const auto* columns = std::get_if<Columns>(&read)) {
      figure(columns->quantity);
      for (const auto& column : columns->quantityOfKind) {
        figure(column);
      }
      figure(columns->supply);
    }
  }
}

void WorkbookOutput::WriteRow(const std::vector<std::string>& fields) {
  const auto row = static_cast<lxw_row_t>(row_++);
  // row_ has already moved on, so it is the number of rows so far: row 1,048,576 is written and
  // the next refused. Rows must come in order, for in constant-memory mode a row is flushed once a
  // later one begins.
  if (row_ > LXW_ROW_MAX) {
    return Check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
  }
  const bool header = !headerRow_ && IsHeader(fields);
  if (header) {
    headerRow_ = row;
    ReadHeader(fields);
    // Freezes everything down to the header, title rows included: with the header at row 2,
    // counted from 0, three rows stay in view.
    worksheet_freeze_panes(book_->worksheet, row + 1, 0);
  }
  for (std::size_t column = 0; column < fields.size() && error_.empty(); ++column) {
    const std::string& text = fields[column];
    if (text.empty()) {
      continue;
    }
    if (column >= LXW_COL_MAX) {
      return Check(LXW_ERROR_WORKSHEET_INDEX_OUT_OF_RANGE);
    }
    const auto cell = static_cast<lxw_col_t>(column);
    const bool below = headerRow_ && row > *headerRow_;
    // Text in a figure column that NumberOf refuses, such as a note, is written as text. So are
    // the header and all rows above it.
    const auto number =
        below && column < figures_.size() && figures_[column] ? NumberOf(text) : std::nullopt;
    if (number) {
      Check(worksheet_write_number(book_->worksheet, row, cell, *number,
                                   fractions_[column] ? book_->fraction : nullptr));
    } else {
      // Written as a string, text that begins with "=" stays text and doesn't become a formula.
      Check(worksheet_write_string(book_->worksheet, row, cell, text.c_str(),
                                   header ? book_->bold : nullptr));
    }
    // Titles above the header run on across empty cells: they set no width.
    if (headerRow_) {
      // headerRow_ is already set on the header row itself, so its names count towards the widths.
      widths_.resize(std::max(widths_.size(), column + 1), 0);
      widths_[column] = std::max(widths_[column], DisplayLength(text));
    }
  }
}

bool WorkbookOutput::Finish() {
  if (!error_.empty()) {
    return false;
  }
  // Writes a last row that had no line end, which must happen before the widths are set.
  if (!parser_.Finish([this](const CsvRow& row) { WriteRow(row.fields); }) || !error_.empty()) {
    return false;
  }
  for (std::size_t column = 0; column < widths_.size(); ++column) {
    // Two characters of margin, then the limits: a longest text of 5 gives 7, raised to 8; one of
    // 20 gives 22; one of 70 is cut to 60.
    const auto width = std::clamp(widths_[column] + 2, kMinWidth, kMaxWidth);
    Check(worksheet_set_column(book_->worksheet, static_cast<lxw_col_t>(column),
                               static_cast<lxw_col_t>(column), static_cast<double>(width),
                               nullptr));
  }
  // The pointer is cleared first because workbook_close frees the workbook even when it fails, and
  // ~Book must not close it again. The file is complete only after this call.
  Check(workbook_close(std::exchange(book_->workbook, nullptr)));
  if (!error_.empty()) {
    return false;
  }
  std::FILE* made = std::fopen(book_->path.c_str(), "rb");
  if (made == nullptr) {
    error_ = std::string("the workbook could not be read back: ") + std::strerror(errno);
    return false;
  }
  char chunk[1 << 16];
  bool handed = true;
  while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, made)) {
    // When the target refuses a block, Finish returns false with error_ left empty, which tells it
    // from a failure of the workbook.
    if (!(handed = target_({chunk, got}))) {
      break;
    }
  }
  // Asked before fclose, after which the stream can't be used; fread gives 0 both at the end and
  // on an error.
  const bool read = std::ferror(made) == 0;
  std::fclose(made);
  if (!read) {
    error_ = "the workbook could not be read back";
  }
  return read && handed;
}

}  // namespace schedule
