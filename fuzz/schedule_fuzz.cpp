// Feeds any bytes to the schedule reader as an input file, for rooms and for systems, and
// checks what must hold for every input, not only that nothing crashes:
// - each room written carries the whole part of the exact product of its quantity as written and
//   its rate, worked out here on fractions of its own; its Z is its airflow over its supply to
//   three places; the total is the exact sum of the rooms; room rows have as many fields as the
//   header, and rows that are not rooms name no application;
// - each system's outdoor air is the exact sum of its rooms' airflows, X <= Y <= 1 and
//   Von <= Vot <= Vst + 1 wherever Vst > 0 (Vst is written whole), and the systems' total is the
//   sum of their rows.
#include <gmpxx.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "schedule/air_systems.h"
#include "schedule/columns.h"
#include "schedule/csv_input.h"
#include "schedule/field_text.h"
#include "schedule/schedule_run.h"
#include "ventilation/airflow.h"
#include "ventilation/number_text.h"

namespace {

using schedule::CsvRow;
using schedule::RunStatus;

// Says which line's check failed: clang 14 has no std::source_location, but __builtin_LINE.
void Require(bool condition, int line = __builtin_LINE()) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken at line %d\n", line);
    std::abort();
  }
}

struct Run {
  RunStatus status;
  std::string output;
};

Run RunOn(const std::uint8_t* data, std::size_t size, bool systems) {
  std::FILE* input = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  Require(input != nullptr);
  Run run{};
  run.status = schedule::RunSchedule(
      input, "fuzz",
      [&run](std::string_view bytes) {
        run.output.append(bytes);
        return true;
      },
      [](std::string_view /*message*/) {}, schedule::RunOptions{.systems = systems});
  std::fclose(input);
  return run;
}

// How the input was read: its separator and the row its header stands in.
struct InputShape {
  char separator = ',';
  std::size_t headerRow = std::string::npos;
};

InputShape ShapeOf(const std::uint8_t* data, std::size_t size) {
  std::FILE* stream = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  Require(stream != nullptr);
  schedule::CsvInput input(stream, schedule::IsHeader);
  input.ReadRows([](const CsvRow& /*row*/) {});
  std::fclose(stream);
  return {input.Dialect().separator, input.HeaderRow()};
}

std::vector<CsvRow> ReadAll(std::string_view text, char separator) {
  if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  schedule::RowParser parser(separator);
  std::vector<CsvRow> rows;
  const schedule::RowParser::OnRow keep = [&rows](const CsvRow& row) { rows.push_back(row); };
  Require(parser.Feed(text, keep) && parser.Finish(keep));
  return rows;
}

// The rows of an output from its header on, read with the input's separator: the title rows
// above it are copied one for one. (Read afresh, another separator might find a header
// among them, where the input's own quoting had hidden it.)
std::vector<CsvRow> FromHeader(const std::string& text, const InputShape& shape) {
  std::vector<CsvRow> rows = ReadAll(text, shape.separator);
  Require(shape.headerRow < rows.size());
  rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(shape.headerRow));
  std::erase_if(rows, [](const CsvRow& row) { return row.fields.empty(); });
  return rows;
}

// A decimal text ("8.2", ".5", "1e3", "2.5E-3") as an exact fraction, read apart from the
// program's own reader; nothing for any other text.
std::optional<mpq_class> Fraction(std::string_view text) {
  std::string digits;
  long exponent = 0;
  std::size_t i = 0;
  bool point = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.' && !point) {
      point = true;
    } else if (text[i] >= '0' && text[i] <= '9') {
      digits += text[i];
      exponent -= point ? 1 : 0;
    } else {
      return std::nullopt;
    }
  }
  if (digits.empty()) {
    return std::nullopt;
  }
  if (i < text.size()) {
    const std::string written(text.substr(i + 1));
    char* end = nullptr;
    const long power = std::strtol(written.c_str(), &end, 10);
    if (written.empty() || *end != '\0') {
      return std::nullopt;
    }
    // Zero stays zero whatever its power ("0.0e9000"); any other value the program takes lies
    // within the doubles' range, so its power is within their orders and its digits' count.
    if (digits.find_first_not_of('0') == std::string::npos) {
      return mpq_class(0);
    }
    const long bound = 400 + static_cast<long>(digits.size());
    if (power > bound || power < -bound) {
      return std::nullopt;
    }
    exponent += power;
  }
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10,
                static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
  mpq_class value{mpz_class(digits, 10)};
  if (exponent < 0) {
    return mpq_class(value / scale);
  }
  return mpq_class(value * scale);
}

mpz_class Floor(const mpq_class& value) {
  mpz_class whole;
  mpz_fdiv_q(whole.get_mpz_t(), value.get_num_mpz_t(), value.get_den_mpz_t());
  return whole;
}

// A fraction to three places, rounded half up, as "0.133".
std::string ThreePlaces(const mpq_class& value) {
  const mpz_class thousandths = Floor(value * 1000 + mpq_class(1, 2));
  std::string digits = thousandths.get_str();
  digits.insert(0, digits.size() < 4 ? 4 - digits.size() : 0, '0');
  return digits.substr(0, digits.size() - 3) + "." + digits.substr(digits.size() - 3);
}

// A figure as the program reads it: in a schedule separated by commas or tabs, a number grouped
// by thousands exactly ("1,200", "12,345.5") without its commas.
std::string Ungrouped(std::string_view text, char separator) {
  static const std::regex kGrouped("[1-9][0-9]{0,2}(,[0-9]{3})+(\\.[0-9]+)?");
  std::string plain(text);
  if (separator != ';' && std::regex_match(plain, kGrouped)) {
    plain.erase(std::remove(plain.begin(), plain.end(), ','), plain.end());
  }
  return plain;
}

std::string Folded(std::string_view name) {
  std::string folded(schedule::TrimBlanks(name));
  for (char& c : folded) {
    c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return folded;
}

// Checks the rooms; gives each system's outdoor air, by its name folded to lower case.
std::map<std::string, mpz_class> CheckRooms(const Run& run, const InputShape& shape) {
  std::map<std::string, mpz_class> systems;
  if (run.output.empty()) {
    Require(run.status == RunStatus::Unusable);
    return systems;
  }
  const auto rows = FromHeader(run.output, shape);
  const auto& header = rows.front().fields;
  const bool withZ = !header.empty() && header.back() == "Z";
  const std::size_t computed = withZ ? 4 : 3;
  Require(header.size() >= computed);
  const std::size_t basis = header.size() - computed;
  const std::size_t rate = basis + 1;
  const std::size_t airflow = basis + 2;
  Require(header[basis] == "Basis" && header[rate] == "Rate" && header[airflow] == "Airflow (cfm)");
  const auto read = schedule::ReadHeader(header);
  Require(std::holds_alternative<schedule::Columns>(read));
  const auto& columns = std::get<schedule::Columns>(read);
  Require(withZ == columns.supply.has_value());
  mpz_class sum;
  bool totalSeen = false;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& fields = rows[r].fields;
    if (r + 1 == rows.size() && fields.front() == "Total" && run.status == RunStatus::Complete) {
      totalSeen = true;
      Require(fields.size() == header.size() && fields[airflow] == sum.get_str());
      continue;
    }
    const std::size_t specific = columns.specificApplication;
    if (specific >= fields.size() || schedule::TrimBlanks(fields[specific]).empty()) {
      continue;  // a spreadsheet's total or a note, copied as it stands
    }
    Require(fields.size() == header.size());
    Require(fields[basis] == "per person" || fields[basis] == "per sq.ft." ||
            fields[basis] == "per room");
    const auto quantityColumn =
        columns.QuantityFor(fields[basis] == "per person" ? ventilation::RateKind::PerPerson
                            : fields[basis] == "per room" ? ventilation::RateKind::PerRoom
                                                          : ventilation::RateKind::PerArea);
    Require(quantityColumn.has_value());
    const auto quantity =
        Fraction(Ungrouped(schedule::TrimBlanks(fields[*quantityColumn]), shape.separator));
    const auto rateValue = Fraction(fields[rate]);
    Require(quantity && rateValue);
    const mpz_class whole = Floor(*quantity * *rateValue);
    Require(fields[airflow] == whole.get_str());
    if (withZ) {
      const std::string_view supplyText = schedule::TrimBlanks(fields[*columns.supply]);
      const auto supply = Fraction(Ungrouped(supplyText, shape.separator));
      Require(supplyText.empty() || (supply && *supply >= whole));
      Require(fields.back() == (supply && *supply > 0 ? ThreePlaces(whole / *supply) : ""));
    }
    sum += whole;
    systems[columns.system ? Folded(fields[*columns.system]) : ""] += whole;
  }
  Require(totalSeen == (run.status == RunStatus::Complete));
  return systems;
}

void CheckSystems(const Run& run, const InputShape& shape,
                  const std::map<std::string, mpz_class>& fromRooms, bool roomsComplete) {
  if (run.output.empty()) {
    Require(run.status == RunStatus::Unusable);
    return;
  }
  const auto rows = FromHeader(run.output, shape);
  // With a design outdoor air column, its value and the margin follow the intake.
  const std::size_t width = rows.front().fields.size();
  Require((width == 10 || width == 12) && rows.front().fields[0] == "System");
  std::size_t rooms = 0;
  mpz_class outdoorAir;
  mpz_class intake;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& fields = rows[r].fields;
    Require(fields.size() == width);
    if (r + 1 == rows.size() && run.status == RunStatus::Complete) {
      Require(fields[0] == "Total" && fields[1] == std::to_string(rooms) &&
              fields[2] == outdoorAir.get_str());
      Require(fields[9].empty() || fields[9] == intake.get_str());
      continue;
    }
    rooms += std::stoul(fields[1]);
    const mpz_class von(fields[2], 10);
    outdoorAir += von;
    if (roomsComplete && run.status == RunStatus::Complete) {
      Require(fromRooms.at(Folded(fields[0])) == von);
    }
    if (fields[9].empty()) {
      continue;  // no supply column
    }
    const mpz_class vot(fields[9], 10);
    intake += vot;
    if (width == 12 && !fields[11].empty()) {
      Require(mpz_class(fields[11], 10) == mpz_class(fields[10], 10) - vot);
    }
    const mpz_class vst(fields[3], 10);
    if (vst > 0) {
      Require(std::stod(fields[4]) <= std::stod(fields[8]) && std::stod(fields[8]) <= 1.0);
      Require(von <= vot && vot <= vst + 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;  // fmemopen takes no empty buffer
  }
  const Run rooms = RunOn(data, size, false);
  const InputShape shape = ShapeOf(data, size);
  const auto systems = CheckRooms(rooms, shape);
  CheckSystems(RunOn(data, size, true), shape, systems, rooms.status == RunStatus::Complete);
  return 0;
}
