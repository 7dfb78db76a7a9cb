#pragma once

#include <optional>

#include "schedule/air_systems.h"
#include "schedule/csv_output.h"
#include "schedule/schedule_reading.h"
#include "schedule/zone_system.h"

namespace schedule {

// Sizes each air handler as the schedule is read, and writes the systems table at the end: the
// rows above the header as they stand, a row for each system whose rooms were all good, and,
// where asked, the total.
class SystemsOutput : public ScheduleConsumer {
 public:
  explicit SystemsOutput(CsvOutput::Sink sink, EvMethod ev = EvMethod::Calculated)
      : sink_(std::move(sink)), ev_(ev) {}

  void Head(const ScheduleHead& head) override;
  void Row(const CsvRow& row, const RowReading& reading) override;

  const AirSystems& Systems() const { return *systems_; }
  std::size_t SystemCount() const {
    return zoneSystems_ ? zoneSystems_->Systems().size() : systems_->Systems().size();
  }
  // The names of the systems that get no row, in order.
  std::vector<std::string> WithoutFigures() const;
  // The systems by a table of the combined shape whose rooms are all good and still get no
  // row (two occupant diversities, an Ev not above 0): "'AHU-1': why", in order.
  std::vector<std::string> SystemFaults() const;

  // Writes the table; false when it could not be written.
  bool Write(bool withTotal);

 private:
  CsvOutput::Sink sink_;
  // The head is the reading's own, gone by the time the table is written.
  std::optional<ScheduleHead> head_;
  std::optional<AirSystems> systems_;
  EvMethod ev_;
  std::optional<ZoneSystems> zoneSystems_;  // by a table of the combined shape
};

}  // namespace schedule
