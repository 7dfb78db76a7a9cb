#pragma once

#include <csv.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace schedule {

// How the input writes its CSV, so that the output can write it the same way.
struct CsvDialect {
  char separator = ',';
  std::string_view lineEnd = "\n";
  bool byteOrderMark = false;
};

// One row as read, with the physical line it starts on (the header is line 1).
struct CsvRow {
  std::vector<std::string> fields;
  long line = 0;
};

// Reads CSV as RFC 4180 has it, through libcsv, a block at a time: memory does not grow with the
// number of rows. The separator is whichever of comma, semicolon or tab stands first outside
// quotes in the header row; a UTF-8 byte-order mark at the start is passed over. Unquoted
// fields keep their blanks.
class CsvInput {
 public:
  explicit CsvInput(std::FILE* stream);
  ~CsvInput();
  CsvInput(const CsvInput&) = delete;
  CsvInput& operator=(const CsvInput&) = delete;

  // Hands every row to onRow in order, empty rows included. False when the input is not CSV or
  // could not be read: Error() says why and ErrorLine() where; the rows before it were handed on.
  bool ReadRows(const std::function<void(const CsvRow&)>& onRow);

  // Known once the first row has been handed on.
  const CsvDialect& Dialect() const { return dialect_; }
  const std::string& Error() const { return error_; }
  long ErrorLine() const { return errorLine_; }

 private:
  static void OnField(void* data, std::size_t size, void* self);
  static void OnRowEnd(int terminator, void* self);
  bool ReadHeaderBytes(std::string& start);
  void DetectDialect(std::string_view start);
  bool Feed(std::string_view bytes);

  std::FILE* stream_;
  csv_parser parser_{};
  CsvDialect dialect_;
  const std::function<void(const CsvRow&)>* onRow_ = nullptr;
  CsvRow row_;
  std::size_t fieldsInRow_ = 0;  // fields_ keeps its strings from row to row
  long line_ = 1;
  std::string error_;
  long errorLine_ = 0;
};

}  // namespace schedule
