#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "schedule/csv_output.h"

namespace schedule {

// What a run of a schedule came to: 0 every row good and the total written, 1 a bad row (the
// good rows written, no total), 2 an input that can't be used at all (nothing written).
enum class RunStatus { Complete = 0, BadRows = 1, Unusable = 2 };

// Reads a room schedule, writes it back with each room's basis, rate and airflow and a total,
// and tells every fault on report as "NAME:LINE: message" (NAME as the user gave the input).
RunStatus RunSchedule(std::FILE* input, std::string_view inputName, const CsvOutput::Sink& output,
                      const std::function<void(std::string_view message)>& report);

// The whole rate table as a schedule without quantities: comma-separated, LF line ends.
bool WriteRateTable(const CsvOutput::Sink& output);

}  // namespace schedule
