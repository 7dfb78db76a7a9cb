#include "schedule/schedule_run.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "schedule/columns.h"
#include "schedule/csv_input.h"
#include "schedule/exact_sum.h"
#include "schedule/field_text.h"
#include "schedule/name_match.h"
#include "schedule/quantity_field.h"
#include "ventilation/airflow.h"
#include "ventilation/number_text.h"
#include "ventilation/text.h"

namespace schedule {
namespace {

bool IsBlankRow(const std::vector<std::string>& fields) {
  return std::all_of(fields.begin(), fields.end(),
                     [](const std::string& field) { return TrimBlanks(field).empty(); });
}

std::string Counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

class ScheduleRun {
 public:
  ScheduleRun(std::string_view inputName,
              const std::function<void(std::string_view message)>& report)
      : inputName_(inputName), report_(report) {}

  void Report(long line, std::string_view message) const {
    report_(std::string(inputName_) + ":" + std::to_string(line) + ": " + std::string(message));
  }

  // The header, after the rows above it (a title, a date, a blank line, "sep=;"), which are
  // copied as they stand: false, with nothing written, when the schedule can't be used.
  bool Header(const CsvRow& row, const std::vector<CsvRow>& titles, CsvOutput& output) {
    auto columns = ReadHeader(row.fields);
    if (auto* message = std::get_if<std::string>(&columns)) {
      Report(row.line, *message);
      return false;
    }
    columns_ = std::get<Columns>(std::move(columns));
    for (const CsvRow& title : titles) {
      for (const std::string& field : title.fields) {
        output.Field(field);
      }
      output.EndRow();
    }
    for (const std::size_t i : columns_.kept) {
      output.Field(row.fields[i]);
    }
    for (const std::string_view name : kComputedColumns) {
      output.Field(name);
    }
    output.EndRow();
    return true;
  }

  void Row(const CsvRow& row, char separator, CsvOutput& output) {
    if (IsBlankRow(row.fields)) {
      return;
    }
    // Spreadsheets write empty fields past the header's width: they are no more than that.
    const std::size_t width = std::min(row.fields.size(), columns_.count);
    const auto field = [&row, width](std::size_t i) -> std::string_view {
      return i < width ? std::string_view(row.fields[i]) : std::string_view();
    };
    if (IsEarlierTotal(field)) {
      return;
    }
    ++rooms_;
    if (!std::all_of(row.fields.begin() + static_cast<std::ptrdiff_t>(width), row.fields.end(),
                     [](const std::string& extra) { return TrimBlanks(extra).empty(); })) {
      return Bad(row.line, TooWide(row.fields.size(), separator));
    }
    for (const auto& [column, name] : {std::pair{columns_.applicationClass, kClassColumn},
                                       std::pair{columns_.specificApplication, kSpecificColumn},
                                       std::pair{columns_.quantity, kQuantityColumn}}) {
      if (!IsUtf8(field(column))) {
        return Bad(row.line,
                   "'" + std::string(name) + "' is not UTF-8 text: save the file as CSV UTF-8");
      }
    }
    const auto found = RateLookup::Table().Find(field(columns_.applicationClass),
                                                field(columns_.specificApplication));
    if (const auto* error = std::get_if<NameError>(&found)) {
      return Bad(row.line, error->message);
    }
    const TableEntry& entry = std::get<TableEntry>(found);
    const auto quantity = ReadQuantityField(field(columns_.quantity));
    if (const auto* error = std::get_if<std::string>(&quantity)) {
      return Bad(row.line, *error);
    }
    const ventilation::RateKindWords& words = ventilation::WordsOf(entry.rate.Kind);
    // The window's computation, on the numbers already read.
    const auto airflow = ventilation::WholeAirflow(std::get<double>(quantity), entry.rateNumber);
    if (!airflow) {
      return Bad(row.line, "the airflow of quantity '" +
                               std::string(TrimBlanks(field(columns_.quantity))) + "' at " +
                               std::string(entry.rate.RateText) + " cfm " +
                               std::string(words.basis) + " is beyond the range of numbers");
    }
    total_.Add(*airflow);
    for (const std::size_t i : columns_.kept) {
      if (i == columns_.applicationClass) {
        output.Field(entry.applicationClass);
      } else if (i == columns_.specificApplication) {
        output.Field(entry.specificApplication);
      } else {
        output.Field(field(i));
      }
    }
    output.Field(words.basis);
    output.Field(entry.rate.RateText);
    // As the window shows it, without the blank it keeps for a sign.
    output.Field(ventilation::TrimEnds(ventilation::DisplayTextFromNumber(*airflow), " "));
    output.EndRow();
  }

  void Total(CsvOutput& output) const {
    for (std::size_t i = 0; i < columns_.kept.size(); ++i) {
      output.Field(i == 0 ? "Total" : "");
    }
    output.Field("");
    output.Field("");
    output.Field(total_.Decimal());
    output.EndRow();
  }

  // A row that stopped the reading: it is left out too.
  void Unread(long line, std::string_view message) {
    ++rooms_;
    Bad(line, message);
  }

  std::size_t LeftOut() const { return leftOut_; }
  std::size_t Rooms() const { return rooms_; }

 private:
  // The total row of an earlier run: "Total" first, and no names or quantity. Where the class
  // is the first column, "Total" stands in it.
  template <typename Field>
  bool IsEarlierTotal(const Field& field) const {
    const bool classEmpty =
        columns_.applicationClass == 0 || TrimBlanks(field(columns_.applicationClass)).empty();
    return ventilation::EqualsIgnoringAsciiCase(TrimBlanks(field(0)), "Total") && classEmpty &&
           TrimBlanks(field(columns_.specificApplication)).empty() &&
           TrimBlanks(field(columns_.quantity)).empty();
  }

  std::string TooWide(std::size_t fields, char separator) const {
    std::string message = "the row has " + std::to_string(fields) + " fields, the header " +
                          std::to_string(columns_.count) +
                          ": quote a field that holds the separator";
    if (separator == ',') {
      message += " (a class such as Hotels,Motels,Resorts,Dormitories holds commas: quote it)";
    }
    return message;
  }

  void Bad(long line, std::string_view message) {
    ++leftOut_;
    Report(line, message);
  }

  std::string_view inputName_;
  const std::function<void(std::string_view message)>& report_;
  Columns columns_;
  ExactSum total_;
  std::size_t rooms_ = 0;
  std::size_t leftOut_ = 0;
};

}  // namespace

int ExitStatusOf(RunStatus status) {
  switch (status) {
    case RunStatus::Complete:
      return 0;
    case RunStatus::BadRows:
      return 1;
    case RunStatus::Unusable:
    case RunStatus::WriteFailed:
      return 2;
  }
  return 2;
}

RunStatus RunSchedule(std::FILE* input, std::string_view inputName, const CsvOutput::Sink& output,
                      const std::function<void(std::string_view message)>& report) {
  CsvInput reader(input, IsHeader);
  std::optional<CsvOutput> writer;
  ScheduleRun run(inputName, report);
  std::size_t rowIndex = 0;
  std::vector<CsvRow> titles;  // written once the header below them proves usable
  bool headerRead = false;
  bool usable = true;
  const bool read = reader.ReadRows([&](const CsvRow& row) {
    const std::size_t index = rowIndex++;
    if (!usable || (writer && !writer->Good())) {
      return;
    }
    if (index == 0 && reader.HeaderRow() == std::string::npos) {
      run.Report(row.line, NoHeaderMessage(row.fields, CsvInput::kHeaderRows));
      usable = false;
    } else if (index < reader.HeaderRow()) {
      titles.push_back(row);
    } else if (index == reader.HeaderRow()) {
      headerRead = true;
      writer.emplace(reader.Dialect(), output);
      usable = run.Header(row, titles, *writer);
      titles.clear();
    } else {
      run.Row(row, reader.Dialect().separator, *writer);
    }
  });
  if (!usable) {
    return RunStatus::Unusable;
  }
  if (!headerRead) {
    if (!read) {
      run.Report(std::max(reader.ErrorLine(), 1L), reader.Error());
    } else {
      run.Report(1, "the file is empty: a schedule needs a header row");
    }
    return RunStatus::Unusable;
  }
  if (!read) {
    run.Unread(reader.ErrorLine(), reader.Error());
  }
  if (writer && !writer->Good()) {
    return RunStatus::WriteFailed;
  }
  if (run.LeftOut() > 0) {
    report(std::string(inputName) + ": " + std::to_string(run.LeftOut()) + " of " +
           Counted(run.Rooms(), "room", "rooms") + " left out; no total written" +
           (read ? "" : "; the rest of the file was not read"));
    return RunStatus::BadRows;
  }
  run.Total(*writer);
  return writer->Good() ? RunStatus::Complete : RunStatus::WriteFailed;
}

bool WriteRateTable(const CsvOutput::Sink& output) {
  CsvOutput writer(CsvDialect{}, output);
  for (const std::string_view name :
       {kClassColumn, kSpecificColumn, kComputedColumns[0], kComputedColumns[1]}) {
    writer.Field(name);
  }
  writer.EndRow();
  for (const TableEntry& entry : RateLookup::Table().Entries()) {
    writer.Field(entry.applicationClass);
    writer.Field(entry.specificApplication);
    writer.Field(ventilation::WordsOf(entry.rate.Kind).basis);
    writer.Field(entry.rate.RateText);
    writer.EndRow();
  }
  return writer.Good();
}

}  // namespace schedule
