#include "schedule/schedule_run.h"

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "schedule/air_systems.h"
#include "schedule/columns.h"
#include "schedule/csv_input.h"
#include "schedule/field_text.h"
#include "schedule/name_match.h"
#include "schedule/quantity_field.h"
#include "schedule/wording.h"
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

// A room as read: its entry of the table and its airflow.
struct Room {
  TableEntry entry;
  double airflow;
};

class ScheduleRun {
 public:
  ScheduleRun(std::string_view inputName,
              const std::function<void(std::string_view message)>& report, RunOptions options)
      : inputName_(inputName), report_(report), options_(options) {}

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
    if (options_.systems) {
      systems_.emplace(columns_.supply.has_value());
      return true;  // the systems' own header comes with them, at the end
    }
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
    const auto field = [&row, width](std::optional<std::size_t> i) -> std::string_view {
      return i && *i < width ? std::string_view(row.fields[*i]) : std::string_view();
    };
    if (IsEarlierTotal(field)) {
      return;
    }
    ++rooms_;
    if (!std::all_of(row.fields.begin() + static_cast<std::ptrdiff_t>(width), row.fields.end(),
                     [](const std::string& extra) { return TrimBlanks(extra).empty(); })) {
      Bad(row.line, TooWide(row.fields.size(), separator));
      return;
    }
    const auto room = ReadRoom(row.line, field);
    if (!room) {
      return;
    }
    if (options_.systems) {
      AddToSystem(row.line, field, *room);
      return;
    }
    for (const std::size_t i : columns_.kept) {
      if (i == columns_.applicationClass) {
        output.Field(room->entry.applicationClass);
      } else if (i == columns_.specificApplication) {
        output.Field(room->entry.specificApplication);
      } else {
        output.Field(field(i));
      }
    }
    total_ += mpz_class(room->airflow);
    output.Field(ventilation::WordsOf(room->entry.rate.Kind).basis);
    output.Field(room->entry.rate.RateText);
    // As the window shows it, without the blank it keeps for a sign.
    output.Field(ventilation::TrimEnds(ventilation::DisplayTextFromNumber(room->airflow), " "));
    output.EndRow();
  }

  // The total row, or the systems with or without theirs.
  void Finish(CsvOutput& output, bool withTotal) const {
    if (systems_) {
      systems_->Write(output, withTotal);
      return;
    }
    if (!withTotal) {
      return;
    }
    for (std::size_t i = 0; i < columns_.kept.size(); ++i) {
      output.Field(i == 0 ? "Total" : "");
    }
    output.Field("");
    output.Field("");
    output.Field(total_.get_str());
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
  // The room's entry and airflow; nothing, said, for a bad row.
  template <typename Field>
  std::optional<Room> ReadRoom(long line, const Field& field) {
    for (const auto& [column, name] :
         {std::pair{std::optional(columns_.applicationClass), kClassColumn},
          std::pair{std::optional(columns_.specificApplication), kSpecificColumn}}) {
      if (!IsUtf8(field(column))) {
        return Bad(line, NotUtf8(name));
      }
    }
    const auto found = RateLookup::Table().Find(field(columns_.applicationClass),
                                                field(columns_.specificApplication));
    if (const auto* error = std::get_if<NameError>(&found)) {
      return Bad(line, error->message);
    }
    const TableEntry& entry = std::get<TableEntry>(found);
    const ventilation::RateKindWords& words = ventilation::WordsOf(entry.rate.Kind);
    const auto column = columns_.QuantityFor(entry.rate.Kind);
    if (!columns_.quantity && TrimBlanks(field(column)).empty()) {
      return Bad(line, std::string(entry.specificApplication) + " is rated " +
                           std::string(words.basis) + ": give " +
                           std::string(words.quantityColumn));
    }
    if (!IsUtf8(field(column))) {
      return Bad(line, NotUtf8(columns_.quantity ? kQuantityColumn : words.quantityColumn));
    }
    const auto quantity = ReadQuantityField(field(column));
    if (const auto* error = std::get_if<std::string>(&quantity)) {
      return Bad(line, *error);
    }
    // The window's computation, on the numbers already read.
    const auto airflow = ventilation::WholeAirflow(std::get<double>(quantity), entry.rateNumber);
    if (!airflow) {
      return Bad(line, "the airflow of quantity " + Quoted(TrimBlanks(field(column))) + " at " +
                           std::string(entry.rate.RateText) + " cfm " + std::string(words.basis) +
                           " is beyond the range of numbers");
    }
    return Room{entry, *airflow};
  }

  template <typename Field>
  void AddToSystem(long line, const Field& field, const Room& room) {
    const std::string_view system = TrimBlanks(field(columns_.system));
    if (!IsUtf8(system)) {
      Bad(line, NotUtf8(kSystemColumn));
      return;
    }
    const mpz_class outdoorAir(room.airflow);
    mpq_class supply;
    if (columns_.supply) {
      const std::string_view text = TrimBlanks(field(columns_.supply));
      const auto read = ReadQuantityField(text, "supply");
      if (const auto* error = std::get_if<std::string>(&read)) {
        Bad(line, *error);
        return;
      }
      const auto exact = ExactDecimal(text);
      if (!exact) {
        Bad(line, "supply " + Quoted(text) + " is beyond the range of numbers");
        return;
      }
      if (*exact < outdoorAir) {
        Bad(line, "supply " + std::string(text) + " cfm is below the room's outdoor air " +
                      outdoorAir.get_str() + " cfm");
        return;
      }
      supply = *exact;
    }
    systems_->Add(system, line, outdoorAir, supply);
  }

  // The total row of an earlier run: "Total" first, and no names or quantity. Where the class
  // is the first column, "Total" stands in it.
  template <typename Field>
  bool IsEarlierTotal(const Field& field) const {
    const bool classEmpty =
        columns_.applicationClass == 0 || TrimBlanks(field(columns_.applicationClass)).empty();
    const auto empty = [&field](std::optional<std::size_t> column) {
      return TrimBlanks(field(column)).empty();
    };
    return ventilation::EqualsIgnoringAsciiCase(TrimBlanks(field(std::size_t{0})), "Total") &&
           classEmpty && empty(columns_.specificApplication) && empty(columns_.quantity) &&
           std::all_of(columns_.quantityOfKind.begin(), columns_.quantityOfKind.end(), empty);
  }

  static std::string NotUtf8(std::string_view column) {
    return Quoted(column) + " is not UTF-8 text: save the file as CSV UTF-8";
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

  std::nullopt_t Bad(long line, std::string_view message) {
    ++leftOut_;
    Report(line, message);
    return std::nullopt;
  }

  std::string_view inputName_;
  const std::function<void(std::string_view message)>& report_;
  RunOptions options_;
  Columns columns_;
  mpz_class total_;  // exact: a double's whole value can have over 300 digits
  std::optional<AirSystems> systems_;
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
                      const std::function<void(std::string_view message)>& report,
                      RunOptions options) {
  CsvInput reader(input, IsHeader);
  std::optional<CsvOutput> writer;
  ScheduleRun run(inputName, report, options);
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
  const bool complete = run.LeftOut() == 0;
  run.Finish(*writer, complete);
  if (!writer->Good()) {
    return RunStatus::WriteFailed;
  }
  if (!complete) {
    report(std::string(inputName) + ": " + std::to_string(run.LeftOut()) + " of " +
           Counted(run.Rooms(), "room", "rooms") + " left out; no total written" +
           (read ? "" : "; the rest of the file was not read"));
    return RunStatus::BadRows;
  }
  return RunStatus::Complete;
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
