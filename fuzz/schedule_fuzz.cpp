// Feeds any bytes to the schedule reader as an input file and checks what must hold for every
// input, not only that nothing crashes: each row written carries the airflow that the window's
// computation gives for its rate and quantity, the total is the sum of the rows, and the output
// reads back as CSV with as many fields in every row as in its header.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "schedule/columns.h"
#include "schedule/csv_input.h"
#include "schedule/exact_sum.h"
#include "schedule/field_text.h"
#include "schedule/schedule_run.h"
#include "ventilation/airflow.h"
#include "ventilation/number_text.h"

namespace {

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

// The rows from the header on; title rows above it are copied as they came.
std::vector<schedule::CsvRow> ReadBack(const std::string& text) {
  std::vector<schedule::CsvRow> rows;
  std::FILE* stream = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  Require(stream != nullptr);
  schedule::CsvInput input(stream, schedule::IsHeader);
  std::size_t index = 0;
  Require(input.ReadRows([&](const schedule::CsvRow& row) {
    if (index++ >= input.HeaderRow() && !row.fields.empty()) {
      rows.push_back(row);
    }
  }));
  Require(input.HeaderRow() != std::string::npos);
  std::fclose(stream);
  return rows;
}

std::size_t ColumnOf(const std::vector<std::string>& header, std::string_view name) {
  std::size_t found = header.size();
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == name) {
      found = i;
    }
  }
  return found;
}

void Check(const std::string& output, schedule::RunStatus status) {
  if (output.empty()) {
    Require(status == schedule::RunStatus::Unusable);
    return;
  }
  const auto rows = ReadBack(output);
  Require(!rows.empty());
  const auto& header = rows.front().fields;
  const std::size_t rate = ColumnOf(header, "Rate");
  const std::size_t airflow = ColumnOf(header, "Airflow (cfm)");
  Require(airflow == header.size() - 1 && rate == header.size() - 2);
  std::size_t quantity = header.size();
  for (std::size_t i = 0; i + 3 < header.size() && quantity == header.size(); ++i) {
    if (schedule::NamesColumn(header[i], schedule::kQuantityColumn)) {
      quantity = i;
    }
  }
  Require(quantity < header.size());
  schedule::ExactSum sum;
  bool totalSeen = false;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& fields = rows[r].fields;
    Require(fields.size() == header.size());
    if (r + 1 == rows.size() && fields.front() == "Total" && fields[rate].empty() &&
        status == schedule::RunStatus::Complete) {
      totalSeen = true;
      Require(fields[airflow] == sum.Decimal());
      continue;
    }
    // The quantity read with the window's rules, which drop blanks of its own kind only.
    const std::string_view read = schedule::TrimBlanks(fields[quantity]);
    const auto shown = ventilation::ComputeAirflowText(read, fields[rate]);
    Require(shown && shown->substr(1) == fields[airflow]);
    sum.Add(ventilation::WholePart(*ventilation::NumberFromText(read) *
                                   *ventilation::NumberFromText(fields[rate])));
  }
  Require(totalSeen == (status == schedule::RunStatus::Complete));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* input = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (input == nullptr) {
    return 0;  // fmemopen takes no empty buffer
  }
  std::string output;
  const auto status = schedule::RunSchedule(
      input, "fuzz",
      [&output](std::string_view bytes) {
        output.append(bytes);
        return true;
      },
      [](std::string_view /*message*/) {});
  std::fclose(input);
  Check(output, status);
  return 0;
}
