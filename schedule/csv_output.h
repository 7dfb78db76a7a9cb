#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "schedule/csv_input.h"

namespace schedule {

// Writes rows in the dialect of the input. A field is quoted only where it must be (it holds
// the separator, a quote or a line break), so that the output reads like what a spreadsheet
// writes; libcsv does the quoting.
class CsvOutput {
 public:
  using Sink = std::function<bool(std::string_view bytes)>;

  CsvOutput(CsvDialect dialect, Sink sink);

  void Field(std::string_view text);
  void EndRow();
  // Hands on what is buffered. False when the sink failed, now or before.
  bool Flush();

 private:
  CsvDialect dialect_;
  Sink sink_;
  std::string buffer_;
  bool firstInRow_ = true;
  bool failed_ = false;
};

}  // namespace schedule
