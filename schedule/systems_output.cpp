#include "schedule/systems_output.h"

#include "schedule/computed_columns.h"

namespace schedule {

void SystemsOutput::Head(const ScheduleHead& head) {
  head_ = head;
  systems_.emplace(head.columns.supply.has_value());
}

void SystemsOutput::Row(const CsvRow& /*row*/, const RowReading& reading) {
  systems_->Add(reading);
}

bool SystemsOutput::Write(bool withTotal) {
  CsvOutput output(head_->dialect, sink_);
  const auto row = [&output](const std::vector<std::string>& fields) {
    for (const std::string& field : fields) {
      output.Field(field);
    }
    output.EndRow();
  };
  for (const CsvRow& title : head_->titles) {
    row(title.fields);
  }
  row(std::vector<std::string>(std::begin(kSystemsHeader), std::end(kSystemsHeader)));
  const bool withSupply = systems_->WithSupply();
  for (const SystemFigures& system : systems_->Systems()) {
    if (system.HasFigures()) {
      row(SystemRowTexts(RowOf(system, withSupply)));
    }
  }
  if (withTotal) {
    row(SystemsTotalTexts(TotalOf(systems_->Systems(), withSupply)));
  }
  return output.Good();
}

}  // namespace schedule
