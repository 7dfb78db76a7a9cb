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

#include "schedule/csv_input.h"
#include "schedule/exact_sum.h"
#include "schedule/schedule_run.h"
#include "ventilation/airflow.h"
#include "ventilation/number_text.h"

namespace {

void Require(bool condition) {
  if (!condition) {
    std::abort();
  }
}

std::vector<schedule::CsvRow> ReadBack(const std::string& text) {
  std::vector<schedule::CsvRow> rows;
  std::FILE* stream = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
  Require(stream != nullptr);
  schedule::CsvInput input(stream);
  Require(input.ReadRows([&rows](const schedule::CsvRow& row) {
    if (!row.fields.empty()) {
      rows.push_back(row);
    }
  }));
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
  for (std::size_t i = 0; i + 3 < header.size(); ++i) {
    const std::string& name = header[i];
    if (name.find_first_not_of(" \t") != std::string::npos && quantity == header.size()) {
      std::string folded;
      for (const char c : name) {
        if (c != ' ' && c != '\t') {
          folded.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c));
        }
      }
      if (folded == "quantity") {
        quantity = i;
      }
    }
  }
  Require(quantity < header.size());
  schedule::ExactSum sum;
  bool totalSeen = false;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const auto& fields = rows[r].fields;
    Require(fields.size() == header.size());
    if (r + 1 == rows.size() && fields.front() == "Total" && fields[rate].empty()) {
      totalSeen = true;
      Require(fields[airflow] == sum.Decimal());
      continue;
    }
    const auto shown = ventilation::ComputeAirflowText(fields[quantity], fields[rate]);
    Require(shown && shown->substr(1) == fields[airflow]);
    sum.Add(ventilation::WholePart(*ventilation::NumberFromText(fields[quantity]) *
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
