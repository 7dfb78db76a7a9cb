#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "schedule/csv_input.h"

namespace schedule {

// Writes rows in the dialect of the input, a row at a time. A field is quoted only where it
// must be (it holds the separator, a quote or a line break), so that the output reads like what
// a spreadsheet writes; libcsv does the quoting.
class CsvOutput {
 public:
  // Takes the bytes of one row (the first with the byte-order mark); false when they could not
  // be written.
  using Sink = std::function<bool(std::string_view bytes)>;

  CsvOutput(CsvDialect dialect, Sink sink);

  void Field(std::string_view text);
  // Hands the row to the sink.
  void EndRow();
  // False once the sink has failed: nothing more is handed to it.
  bool Good() const { return !failed_; }

 private:
  CsvDialect dialect_;
  Sink sink_;
  std::string row_;
  bool firstInRow_ = true;
  bool failed_ = false;
};

}  // namespace schedule
