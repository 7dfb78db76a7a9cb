#include "schedule/csv_output.h"

#include <csv.h>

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
  const char special[] = {dialect_.separator, '"', '\r', '\n'};
  if (text.find_first_of(std::string_view(special, sizeof special)) == std::string_view::npos) {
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
