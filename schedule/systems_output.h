#pragma once

#include <optional>

#include "schedule/air_systems.h"
#include "schedule/csv_output.h"
#include "schedule/schedule_reading.h"

namespace schedule {

// Sizes each air handler as the schedule is read, and writes the systems table at the end: the
// rows above the header as they stand, a row for each system whose rooms were all good, and,
// where asked, the total.
class SystemsOutput : public ScheduleConsumer {
 public:
  explicit SystemsOutput(CsvOutput::Sink sink) : sink_(std::move(sink)) {}

  void Head(const ScheduleHead& head) override;
  void Row(const CsvRow& row, const RowReading& reading) override;

  const AirSystems& Systems() const { return *systems_; }
  // Writes the table; false when it could not be written.
  bool Write(bool withTotal);

 private:
  CsvOutput::Sink sink_;
  // The head is the reading's own, gone by the time the table is written.
  std::optional<ScheduleHead> head_;
  std::optional<AirSystems> systems_;
};

}  // namespace schedule
