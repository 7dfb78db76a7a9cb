#include "schedule/csv_output.h"

#include <csv.h>

#include <utility>

namespace schedule {
namespace {

constexpr std::size_t kFlushSize = 64 * 1024;

}  // namespace

CsvOutput::CsvOutput(CsvDialect dialect, Sink sink) : dialect_(dialect), sink_(std::move(sink)) {
  if (dialect_.byteOrderMark) {
    buffer_ = "\xEF\xBB\xBF";
  }
}

void CsvOutput::Field(std::string_view text) {
  if (!firstInRow_) {
    buffer_.push_back(dialect_.separator);
  }
  firstInRow_ = false;
  const char special[] = {dialect_.separator, '"', '\r', '\n', '\0'};
  if (text.find_first_of(std::string_view(special, 4)) == std::string_view::npos) {
    buffer_.append(text);
    return;
  }
  const std::size_t at = buffer_.size();
  buffer_.resize(at + 2 * text.size() + 2);  // every quote doubled, and the two around
  const std::size_t written =
      csv_write(buffer_.data() + at, buffer_.size() - at, text.data(), text.size());
  buffer_.resize(at + written);
}

void CsvOutput::EndRow() {
  buffer_.append(dialect_.lineEnd);
  firstInRow_ = true;
  if (buffer_.size() >= kFlushSize) {
    Flush();
  }
}

bool CsvOutput::Flush() {
  if (!failed_ && !buffer_.empty()) {
    failed_ = !sink_(buffer_);
  }
  buffer_.clear();
  return !failed_;
}

}  // namespace schedule
