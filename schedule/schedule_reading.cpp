/*
 * Turns an input stream into calls on a consumer, by one path for CSV and workbooks. ReadSchedule
 * picks the reader from the first bytes, and ReadRowsOf sorts that reader's rows by their index
 * against the header's: titles are held back, the header becomes the head, and later rows are read
 * by its columns and handed on at once. The first fault ends the handing on and becomes the
 * result.
 */
#include "schedule/schedule_reading.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "schedule/unsaved_formulas.h"
#include "schedule/workbook_input.h"

namespace schedule {
namespace {

// Lives at namespace scope because the CSV overload below returns a reference to it.
const std::vector<std::size_t> kNoFormulas;

// Overloads on the reader's type let the shared template ask either reader; CSV answers with an
// empty list.
const std::vector<std::size_t>& UnsavedFormulas(const CsvInput& /*reader*/) {
  return kNoFormulas;
}

const std::vector<std::size_t>& UnsavedFormulas(const WorkbookInput& reader) {
  return reader.UnsavedFormulas();
}

// The rows of a CSV or a workbook reader, from the header on, to the consumer.
template <typename Reader>
std::optional<ReadStop> ReadRowsOf(Reader& reader, const RowRules& rules,
                                   ScheduleConsumer& consumer) {
  const HeaderRules headerRules = HeaderRulesOf(rules);
  std::optional<ReadStop> stop;
  std::optional<ScheduleHead> head;
  std::vector<CsvRow> titles;  // handed on with the header, once it proves usable
  std::size_t rowIndex = 0;
  // The callback returns nothing, so it can't halt the reader: after a stop, further rows are
  // passed over here.
  const bool read = reader.ReadRows([&](const CsvRow& row) {
    const std::size_t index = rowIndex++;
    if (stop || !consumer.Wanted()) {
      return;
    }
    // The reader has to know its header's place by the time it hands over its first row, for this
    // is asked at index 0 alone.
    if (index == 0 && reader.HeaderRow() == std::string::npos) {
      stop = ReadStop{row.line, NoHeaderMessage(row.fields, Reader::kHeaderRows)};
    } else if (index < reader.HeaderRow()) {
      titles.push_back(row);
    } else if (index == reader.HeaderRow()) {
      auto columns = ReadHeader(row.fields, headerRules);
      if (auto* message = std::get_if<std::string>(&columns)) {
        stop = ReadStop{row.line, std::move(*message)};
        return;
      }
      head.emplace(ScheduleHead{reader.Dialect(), std::move(titles), row,
                                std::get<Columns>(std::move(columns))});
      consumer.Head(*head);
    } else {
      // The head is set by now: its row has a lower index, and a header that failed would have set
      // stop.
      const auto& columns = head->columns;
      consumer.Row(row, WithUnsavedFormulas(ReadRow(row, columns, head->dialect.separator, rules),
                                            row, columns, UnsavedFormulas(reader)));
    }
  });
  // A fault found in the rows goes before the reader's own error.
  if (stop) {
    return stop;
  }
  if (!read) {
    // A negative error line becomes 0, the mark of a fault of the whole file.
    return ReadStop{std::max(reader.ErrorLine(), 0L), reader.Error()};
  }
  if (!head) {
    return ReadStop{1, "the file is empty: a schedule needs a header row"};
  }
  return std::nullopt;
}

}  // namespace

std::optional<ReadStop> ReadSchedule(std::FILE* input, const RowRules& rules,
                                     ScheduleConsumer& consumer, const SourceOptions& source) {
  // The first bytes tell a workbook from CSV; they are handed on to whichever reads it, for a
  // pipe can't be read twice.
  const auto isHeader = HeaderRulesOf(rules).combined ? IsCombinedHeader : IsHeader;
  char first[kKindBytes];
  // A short or empty input gives fewer bytes, and the string takes just the count that fread
  // returns.
  const std::string start(first, std::fread(first, 1, sizeof first, input));
  switch (KindOfStart(start)) {
    case InputKind::Zip: {
      WorkbookInput reader(input, start, isHeader, source.sheet);
      return ReadRowsOf(reader, rules, consumer);
    }
    case InputKind::CompoundFile:
      return ReadStop{0, CompoundFileMessage(input)};
    case InputKind::Text:
      break;
  }
  if (!source.sheet.empty()) {
    return ReadStop{0, "a CSV file has no sheets: leave out --sheet"};
  }
  CsvInput reader(input, isHeader, start);
  auto stop = ReadRowsOf(reader, rules, consumer);
  if (stop && stop->line < 1) {
    // A reader's error line of -1 becomes 0 in ReadRowsOf and 1 here; a workbook's stop keeps its
    // 0.
    stop->line = 1;  // CSV's faults have their line
  }
  return stop;
}

}  // namespace schedule
