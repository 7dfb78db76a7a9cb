#include "schedule/csv_output.h"

#include <csv.h>

#include <algorithm>
#include <utility>

namespace schedule {

CsvOutput::CsvOutput(CsvDialect dialect, Sink sink) : dialect_(dialect), sink_(std::move(sink)) {
  if (dialect_.byteOrderMark) {
    row_ = "\xEF\xBB\xBF";
  }
}

void CsvOutput::Field(std::string_view text) {
  if (!firstInRow_) {
    row_.push_back(dialect_.separator);
  }
  firstInRow_ = false;
  // A plain test of each byte: find_first_of searched the four bytes with a memchr for each
  // byte of the field, a tenth of a 1,000,000-room run's time (bench/schedule_bench).
  const char separator = dialect_.separator;
  const auto special = [separator](char c) {
    return c == separator || c == '"' || c == '\r' || c == '\n';
  };
  if (std::none_of(text.begin(), text.end(), special)) {
    row_.append(text);
    return;
  }
  const std::size_t at = row_.size();
  row_.resize(at + 2 * text.size() + 2);  // every quote doubled, and the two around
  const std::size_t written =
      csv_write(row_.data() + at, row_.size() - at, text.data(), text.size());
  row_.resize(at + written);
}

void CsvOutput::EndRow() {
  row_.append(dialect_.lineEnd);
  firstInRow_ = true;
  if (!failed_) {
    failed_ = !sink_(row_);
  }
  row_.clear();
}

}  // namespace schedule
