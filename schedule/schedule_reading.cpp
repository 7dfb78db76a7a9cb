#include "schedule/schedule_reading.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace schedule {

std::optional<ReadStop> ReadSchedule(std::FILE* input, const RowRules& rules,
                                     ScheduleConsumer& consumer) {
  const HeaderRules headerRules = HeaderRulesOf(rules);
  CsvInput reader(input, headerRules.combined ? IsCombinedHeader : IsHeader);
  std::optional<ReadStop> stop;
  std::optional<ScheduleHead> head;
  std::vector<CsvRow> titles;  // handed on with the header, once it proves usable
  std::size_t rowIndex = 0;
  const bool read = reader.ReadRows([&](const CsvRow& row) {
    const std::size_t index = rowIndex++;
    if (stop || !consumer.Wanted()) {
      return;
    }
    if (index == 0 && reader.HeaderRow() == std::string::npos) {
      stop = ReadStop{row.line, NoHeaderMessage(row.fields, CsvInput::kHeaderRows)};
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
      consumer.Row(row, ReadRow(row, head->columns, head->dialect.separator, rules));
    }
  });
  if (stop) {
    return stop;
  }
  if (!read) {
    return ReadStop{std::max(reader.ErrorLine(), 1L), reader.Error()};
  }
  if (!head) {
    return ReadStop{1, "the file is empty: a schedule needs a header row"};
  }
  return std::nullopt;
}

}  // namespace schedule
