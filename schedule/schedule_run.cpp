#include "schedule/schedule_run.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <variant>
#include <vector>

#include "schedule/csv_input.h"
#include "schedule/exact_sum.h"
#include "schedule/name_match.h"
#include "ventilation/airflow.h"
#include "ventilation/number_scan.h"
#include "ventilation/number_text.h"

namespace schedule {
namespace {

constexpr std::string_view kClassColumn = "Application Class";
constexpr std::string_view kSpecificColumn = "Specific Application";
constexpr std::string_view kQuantityColumn = "Quantity";
constexpr std::array<std::string_view, 3> kComputedColumns = {"Basis", "Rate", "Airflow (cfm)"};
constexpr std::string_view kFieldBlanks = " \t";

std::string_view BasisOf(ventilation::RateKind kind) {
  switch (kind) {
    case ventilation::RateKind::PerPerson:
      return "per person";
    case ventilation::RateKind::PerArea:
      return "per sq.ft.";
    case ventilation::RateKind::PerRoom:
      return "per room";
  }
  return "";
}

// A header field names a column whatever its case and the blanks at its ends.
bool SameColumnName(std::string_view field, std::string_view name) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return std::ranges::equal(ventilation::TrimEnds(field, kFieldBlanks), name, {}, lower, lower);
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing
// beyond U+10FFFF.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (byte >= 0xC2 && byte <= 0xDF) {
      length = 2;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
      length = 3;
      low = byte == 0xE0 ? 0xA0 : 0x80;
      high = byte == 0xED ? 0x9F : 0xBF;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
      length = 4;
      low = byte == 0xF0 ? 0x90 : 0x80;
      high = byte == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    if (i + length > text.size()) {
      return false;
    }
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
        return false;
      }
    }
    i += length;
  }
  return true;
}

// Where the header puts each column; computed columns of an earlier run are left out.
struct Columns {
  std::size_t applicationClass = 0;
  std::size_t specificApplication = 0;
  std::size_t quantity = 0;
  std::vector<std::size_t> kept;  // the input columns written again, in their order
  std::size_t count = 0;
};

std::variant<Columns, std::string> ReadHeader(const std::vector<std::string>& header) {
  Columns columns;
  columns.count = header.size();
  std::array<std::optional<std::size_t>, 3> required;
  constexpr std::array<std::string_view, 3> kRequired = {kClassColumn, kSpecificColumn,
                                                         kQuantityColumn};
  for (std::size_t i = 0; i < header.size(); ++i) {
    bool computed = false;
    for (const std::string_view name : kComputedColumns) {
      computed = computed || SameColumnName(header[i], name);
    }
    if (computed) {
      continue;
    }
    for (std::size_t r = 0; r < kRequired.size(); ++r) {
      if (SameColumnName(header[i], kRequired[r])) {
        if (required[r]) {
          return "the header names the column '" + std::string(kRequired[r]) + "' twice";
        }
        required[r] = i;
      }
    }
    columns.kept.push_back(i);
  }
  for (std::size_t r = 0; r < kRequired.size(); ++r) {
    if (!required[r]) {
      return "the header has no column '" + std::string(kRequired[r]) +
             "' (it needs 'Application Class', 'Specific Application' and 'Quantity')";
    }
  }
  columns.applicationClass = *required[0];
  columns.specificApplication = *required[1];
  columns.quantity = *required[2];
  return columns;
}

bool IsBlankRow(const std::vector<std::string>& fields) {
  for (const std::string& field : fields) {
    if (!ventilation::TrimEnds(field, kFieldBlanks).empty()) {
      return false;
    }
  }
  return true;
}

// A quantity must be a number as a whole: digits with at most one point and an optional
// exponent, blanks or tabs at its ends. No sign, no separators, no units.
std::variant<double, std::string> ReadQuantity(std::string_view field) {
  const std::string_view text = ventilation::TrimEnds(field, kFieldBlanks);
  const std::string quoted = "'" + std::string(field) + "'";
  if (text.empty()) {
    return std::string("no quantity");
  }
  const ventilation::NumberScan scan = ventilation::ScanNumber(text, false);
  if (scan.negative) {
    return "quantity " + quoted + " is negative";
  }
  if (text.front() == '+' || !scan.hasDigit || scan.end != text.size()) {
    return "quantity " + quoted +
           " is not a number (digits with at most one point and an optional exponent, such as "
           "12, 8.2 or 1e3)";
  }
  const auto value = ventilation::NumberFromScan(text, scan);
  if (!value) {
    return "quantity " + quoted + " is beyond the range of numbers";
  }
  return *value;
}

// Names found for raw pairs of names, so that the thousandth "Office Space" costs no folding.
// Bounded, so that memory stays the same whatever the schedule holds.
class NameCache {
 public:
  explicit NameCache(const RateLookup& lookup) : lookup_(lookup) {}

  const std::variant<TableEntry, NameError>& Find(const std::string& applicationClass,
                                                  const std::string& specificApplication) {
    key_.assign(applicationClass).push_back('\0');
    key_.append(specificApplication);
    if (const auto found = found_.find(key_); found != found_.end()) {
      return found->second;
    }
    if (found_.size() >= kLimit) {
      found_.clear();
    }
    return found_.emplace(key_, lookup_.Find(applicationClass, specificApplication)).first->second;
  }

 private:
  static constexpr std::size_t kLimit = 4096;
  const RateLookup& lookup_;
  std::string key_;
  std::unordered_map<std::string, std::variant<TableEntry, NameError>> found_;
};

class ScheduleRun {
 public:
  ScheduleRun(std::string_view inputName,
              const std::function<void(std::string_view message)>& report)
      : inputName_(inputName), report_(report), names_(lookup_) {}

  void Report(long line, std::string_view message) {
    report_(std::string(inputName_) + ":" + std::to_string(line) + ": " + std::string(message));
  }

  // The header: false when the schedule can't be used.
  bool Header(const CsvRow& row, CsvOutput& output) {
    if (row.fields.size() == 1 && row.fields[0].empty()) {
      Report(row.line, "the header row is empty");
      return false;
    }
    if (!std::all_of(row.fields.begin(), row.fields.end(),
                     [](const std::string& field) { return IsUtf8(field); })) {
      Report(row.line, "the header is not UTF-8 text");
      return false;
    }
    auto columns = ReadHeader(row.fields);
    if (auto* message = std::get_if<std::string>(&columns)) {
      Report(row.line, *message);
      return false;
    }
    columns_ = std::get<Columns>(std::move(columns));
    for (const std::size_t i : columns_.kept) {
      output.Field(row.fields[i]);
    }
    for (const std::string_view name : kComputedColumns) {
      output.Field(name);
    }
    output.EndRow();
    return true;
  }

  void Row(const CsvRow& row, CsvOutput& output) {
    if (IsBlankRow(row.fields)) {
      return;
    }
    if (row.fields.size() > columns_.count) {
      return Bad(row.line, "the row has " + std::to_string(row.fields.size()) +
                               " fields, the header " + std::to_string(columns_.count));
    }
    for (const std::string& field : row.fields) {
      if (!IsUtf8(field)) {
        return Bad(row.line, "the row is not UTF-8 text");
      }
    }
    const auto field = [&row](std::size_t i) -> const std::string& {
      static const std::string kEmpty;
      return i < row.fields.size() ? row.fields[i] : kEmpty;
    };
    const auto& found =
        names_.Find(field(columns_.applicationClass), field(columns_.specificApplication));
    if (const auto* error = std::get_if<NameError>(&found)) {
      return Bad(row.line, error->message);
    }
    const TableEntry& entry = std::get<TableEntry>(found);
    const auto quantity = ReadQuantity(field(columns_.quantity));
    if (const auto* error = std::get_if<std::string>(&quantity)) {
      return Bad(row.line, *error);
    }
    // The window's computation, on the numbers already read.
    const auto airflow = ventilation::WholeAirflow(std::get<double>(quantity), entry.rateNumber);
    if (!airflow) {
      const std::string_view quantityText =
          ventilation::TrimEnds(field(columns_.quantity), kFieldBlanks);
      return Bad(row.line, "the airflow of quantity '" + std::string(quantityText) + "' at " +
                               std::string(entry.rate.RateText) + " cfm " +
                               std::string(BasisOf(entry.rate.Kind)) +
                               " is beyond the range of numbers");
    }
    total_.Add(*airflow);
    // As the window shows it, without the blank it keeps for a sign.
    const std::string shown = ventilation::DisplayTextFromNumber(*airflow);
    for (const std::size_t i : columns_.kept) {
      if (i == columns_.applicationClass) {
        output.Field(entry.applicationClass);
      } else if (i == columns_.specificApplication) {
        output.Field(entry.specificApplication);
      } else {
        output.Field(field(i));
      }
    }
    output.Field(BasisOf(entry.rate.Kind));
    output.Field(entry.rate.RateText);
    output.Field(ventilation::TrimEnds(shown, " "));
    output.EndRow();
  }

  void Total(CsvOutput& output) {
    for (std::size_t i = 0; i < columns_.kept.size(); ++i) {
      output.Field(i == 0 ? "Total" : "");
    }
    output.Field("");
    output.Field("");
    output.Field(total_.Decimal());
    output.EndRow();
  }

  bool AnyBad() const { return anyBad_; }

 private:
  void Bad(long line, std::string_view message) {
    anyBad_ = true;
    Report(line, message);
  }

  std::string_view inputName_;
  const std::function<void(std::string_view message)>& report_;
  RateLookup lookup_;
  NameCache names_;
  Columns columns_;
  ExactSum total_;
  bool anyBad_ = false;
};

}  // namespace

RunStatus RunSchedule(std::FILE* input, std::string_view inputName, const CsvOutput::Sink& output,
                      const std::function<void(std::string_view message)>& report) {
  CsvInput reader(input);
  std::optional<CsvOutput> writer;
  ScheduleRun run(inputName, report);
  bool headerRead = false;
  bool usable = true;
  const bool read = reader.ReadRows([&](const CsvRow& row) {
    if (!usable) {
      return;
    }
    if (!headerRead) {
      headerRead = true;
      writer.emplace(reader.Dialect(), output);
      usable = run.Header(row, *writer);
      return;
    }
    run.Row(row, *writer);
  });
  if (!usable) {
    return RunStatus::Unusable;
  }
  if (!headerRead) {
    if (!read) {
      run.Report(reader.ErrorLine() == 0 ? 1 : reader.ErrorLine(), reader.Error());
    } else {
      run.Report(1, "the file is empty: a schedule needs a header row");
    }
    return RunStatus::Unusable;
  }
  if (!read) {
    run.Report(reader.ErrorLine(), reader.Error());
    writer->Flush();
    return RunStatus::BadRows;
  }
  if (run.AnyBad()) {
    writer->Flush();
    return RunStatus::BadRows;
  }
  run.Total(*writer);
  if (!writer->Flush()) {
    return RunStatus::BadRows;
  }
  return RunStatus::Complete;
}

bool WriteRateTable(const CsvOutput::Sink& output) {
  CsvOutput writer(CsvDialect{}, output);
  for (const std::string_view name :
       {std::string_view("Application Class"), std::string_view("Specific Application"),
        std::string_view("Basis"), std::string_view("Rate")}) {
    writer.Field(name);
  }
  writer.EndRow();
  const RateLookup lookup;
  for (const TableEntry& entry : lookup.Entries()) {
    writer.Field(entry.applicationClass);
    writer.Field(entry.specificApplication);
    writer.Field(BasisOf(entry.rate.Kind));
    writer.Field(entry.rate.RateText);
    writer.EndRow();
  }
  return writer.Flush();
}

}  // namespace schedule
