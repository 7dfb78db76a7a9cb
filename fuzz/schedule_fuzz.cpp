// Feeds any bytes to the schedule reader as an input file, for rooms and for systems, and
// checks what must hold for every input, not only that nothing crashes:
// - each room written carries the airflow that the window's computation gives for its rate and
//   quantity, the total is the exact sum of the rooms, and the output reads back as CSV with as
//   many fields in every row as in its header;
// - each system's outdoor air is the exact sum of its rooms' airflows, X <= Y <= 1 and
//   Von <= Vot <= Vst wherever Vst > 0, and the systems' total is the sum of their rows.
#include <gmpxx.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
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

void Require(bool condition) {
  if (!condition) {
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

// The rows of a room output from its header on, read with the input's separator: the title
// rows above it are copied one for one. (Read afresh, another separator might find a header
// among them, where the input's own quoting had hidden it.)
std::vector<CsvRow> ReadRooms(const std::string& text, const InputShape& shape) {
  std::vector<CsvRow> rows = ReadAll(text, shape.separator);
  Require(shape.headerRow < rows.size());
  rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(shape.headerRow));
  std::erase_if(rows, [](const CsvRow& row) { return row.fields.empty(); });
  return rows;
}

// The rows of a systems output, whose header starts "System" and the separator.
std::vector<CsvRow> ReadSystems(const std::string& text) {
  std::string_view body = text;
  if (body.starts_with("\xEF\xBB\xBF")) {
    body.remove_prefix(3);
  }
  Require(body.starts_with("System") && body.size() > 6);
  return ReadAll(text, body[6]);
}

std::optional<ventilation::RateKind> KindOf(std::string_view basis) {
  for (const auto kind : {ventilation::RateKind::PerPerson, ventilation::RateKind::PerArea,
                          ventilation::RateKind::PerRoom}) {
    if (ventilation::WordsOf(kind).basis == basis) {
      return kind;
    }
  }
  return std::nullopt;
}

// Checks the rooms; gives each system's outdoor air, by the name its rooms give it.
std::map<std::string, mpz_class> CheckRooms(const Run& run, const InputShape& shape) {
  std::map<std::string, mpz_class> systems;
  if (run.output.empty()) {
    Require(run.status == RunStatus::Unusable);
    return systems;
  }
  const auto rows = ReadRooms(run.output, shape);
  const auto& header = rows.front().fields;
  Require(header.size() >= 3 && header[header.size() - 3] == "Basis" &&
          header[header.size() - 2] == "Rate" && header.back() == "Airflow (cfm)");
  const auto read = schedule::ReadHeader(header);
  Require(std::holds_alternative<schedule::Columns>(read));
  const auto& columns = std::get<schedule::Columns>(read);
  const std::size_t basis = header.size() - 3;
  const std::size_t rate = header.size() - 2;
  const std::size_t airflow = header.size() - 1;
  mpz_class sum;
  bool totalSeen = false;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& fields = rows[r].fields;
    Require(fields.size() == header.size());
    if (r + 1 == rows.size() && fields.front() == "Total" && fields[rate].empty() &&
        run.status == RunStatus::Complete) {
      totalSeen = true;
      Require(fields[airflow] == sum.get_str());
      continue;
    }
    const auto kind = KindOf(fields[basis]);
    Require(kind.has_value());
    const auto quantityColumn = columns.QuantityFor(*kind);
    Require(quantityColumn.has_value());
    // The quantity read with the window's rules, which drop blanks of their own kind only.
    const std::string_view quantity = schedule::TrimBlanks(fields[*quantityColumn]);
    const auto shown = ventilation::ComputeAirflowText(quantity, fields[rate]);
    Require(shown && (*shown).substr(1) == fields[airflow]);
    const mpz_class whole(ventilation::WholePart(*ventilation::NumberFromText(quantity) *
                                                 *ventilation::NumberFromText(fields[rate])));
    sum += whole;
    const std::string system =
        columns.system ? std::string(schedule::TrimBlanks(fields[*columns.system])) : "";
    systems[system] += whole;
  }
  Require(totalSeen == (run.status == RunStatus::Complete));
  return systems;
}

void CheckSystems(const Run& run, const std::map<std::string, mpz_class>& fromRooms,
                  bool roomsComplete) {
  if (run.output.empty()) {
    Require(run.status == RunStatus::Unusable);
    return;
  }
  const auto rows = ReadSystems(run.output);
  std::size_t rooms = 0;
  mpz_class outdoorAir;
  mpz_class intake;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& fields = rows[r].fields;
    Require(fields.size() == 9);
    if (r + 1 == rows.size() && run.status == RunStatus::Complete) {
      Require(fields[0] == "Total" && fields[1] == std::to_string(rooms) &&
              fields[2] == outdoorAir.get_str());
      Require(fields[8].empty() || fields[8] == intake.get_str());
      continue;
    }
    rooms += std::stoul(fields[1]);
    const mpz_class von(fields[2]);
    outdoorAir += von;
    if (roomsComplete && run.status == RunStatus::Complete) {
      Require(fromRooms.at(fields[0]) == von);
    }
    if (fields[8].empty()) {
      continue;  // no supply column
    }
    const mpz_class vot(fields[8]);
    intake += vot;
    const auto vst = schedule::ExactDecimal(fields[3]);
    Require(vst.has_value());
    if (*vst > 0) {
      Require(std::stod(fields[4]) <= std::stod(fields[7]) && std::stod(fields[7]) <= 1.0);
      Require(von <= vot && vot < *vst + 1);  // Vot is rounded up to whole cfm
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) {
    return 0;  // fmemopen takes no empty buffer
  }
  const Run rooms = RunOn(data, size, false);
  const auto systems = CheckRooms(rooms, ShapeOf(data, size));
  CheckSystems(RunOn(data, size, true), systems, rooms.status == RunStatus::Complete);
  return 0;
}
