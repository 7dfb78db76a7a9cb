#pragma once

#include <csv.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace schedule {

// How the input writes its CSV, so that the output can write it the same way.
struct CsvDialect {
  char separator = ',';
  std::string_view lineEnd = "\n";  // "\n", "\r\n" or "\r", as the input's first line ends
  bool byteOrderMark = false;
};

// One row as read, with the physical line it starts on (the first line is 1).
struct CsvRow {
  std::vector<std::string> fields;
  long line = 0;
};

// libcsv with one separator: rows as RFC 4180 has them, with every line end (CR, LF or CRLF)
// counted once, and the line end that the input uses.
class RowParser {
 public:
  using OnRow = std::function<void(const CsvRow&)>;

  explicit RowParser(char separator);
  ~RowParser();
  RowParser(const RowParser&) = delete;
  RowParser& operator=(const RowParser&) = delete;

  // False when the bytes are not CSV; Error() says why and ErrorLine() where.
  bool Feed(std::string_view bytes, const OnRow& onRow);
  // The end of the input: hands on the last row, if it had no line end.
  bool Finish(const OnRow& onRow);

  char Separator() const { return separator_; }
  std::string_view LineEnd() const { return lineEnd_; }
  // Known for certain once a line end other than a CR has been read, or a byte after a CR.
  bool LineEndKnown() const { return lineEndKnown_; }
  const std::string& Error() const { return error_; }
  long ErrorLine() const { return errorLine_; }
  // The line that the next row starts on.
  long Line() const { return line_; }

 private:
  static void OnField(void* data, std::size_t size, void* self);
  static void OnRowEnd(int terminator, void* self);
  void SettleLineEnd(std::string_view lineEnd);

  char separator_;
  csv_parser parser_{};
  const OnRow* onRow_ = nullptr;
  CsvRow row_;
  bool rowStarted_ = false;
  bool afterCarriageReturn_ = false;  // the last row ended with a CR, and nothing came since
  long line_ = 1;
  std::string_view lineEnd_ = "\n";
  bool lineEndKnown_ = false;
  std::string error_;
  long errorLine_ = 0;
};

// Reads a CSV file a block at a time: memory does not grow with the number of rows. A UTF-8
// byte-order mark at the start is passed over. The separator (comma, semicolon or tab) is the
// one named by a first line "sep=X", as spreadsheets write it; otherwise the one under which a
// row within the first rows is a header, as isHeader tells; otherwise the one that splits the
// first row the most. The start is read once, by one parser for each separator side by side,
// however long its lines.
class CsvInput {
 public:
  using IsHeader = std::function<bool(const std::vector<std::string>& fields)>;

  // The rows that are looked at for a header.
  static constexpr std::size_t kHeaderRows = 20;

  // start: the first bytes of the input, read from the stream already (to tell CSV from a
  // workbook), which come before the rest of it.
  CsvInput(std::FILE* stream, IsHeader isHeader, std::string_view start = {});
  ~CsvInput();
  CsvInput(const CsvInput&) = delete;
  CsvInput& operator=(const CsvInput&) = delete;

  // Hands every row to onRow in order, empty rows included. False when the input is not CSV or
  // could not be read: Error() says why and ErrorLine() where; the rows before it were handed on.
  bool ReadRows(const RowParser::OnRow& onRow);

  // Known once the first row has been handed on.
  const CsvDialect& Dialect() const { return dialect_; }
  // The position, from 0, of the row that isHeader took; npos when none within kHeaderRows.
  std::size_t HeaderRow() const { return headerRow_; }
  const std::string& Error() const { return error_; }
  long ErrorLine() const { return errorLine_; }

 private:
  struct Candidate;

  bool ReadBlock(char* buffer, std::string_view& block);
  bool ReadStart(std::string_view& block);
  bool FeedCandidates(std::string_view bytes, bool finished);
  bool Decide(bool finished);
  void Choose(Candidate& chosen, std::size_t headerRow);
  bool Fail(const RowParser& parser);

  std::FILE* stream_;
  std::string start_;
  IsHeader isHeader_;
  const RowParser::OnRow* onRow_ = nullptr;
  std::vector<std::unique_ptr<Candidate>> candidates_;  // while the separator is not known
  std::unique_ptr<RowParser> parser_;                   // once it is
  CsvDialect dialect_;
  std::size_t headerRow_ = std::string::npos;
  std::string error_;
  long errorLine_ = 0;
};

}  // namespace schedule
