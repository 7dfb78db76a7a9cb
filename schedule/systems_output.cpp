#include "schedule/systems_output.h"

#include "schedule/computed_columns.h"

namespace schedule {

void SystemsOutput::Head(const ScheduleHead& head) {
  head_ = head;
  systems_.emplace(head.columns.supply.has_value(), head.columns.design.has_value());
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
  const bool withSupply = systems_->WithSupply();
  const bool withDesign = systems_->WithDesign();
  const std::vector<std::string_view> header = SystemsHeader(withDesign);
  row(std::vector<std::string>(header.begin(), header.end()));
  for (const SystemFigures& system : systems_->Systems()) {
    if (system.HasFigures()) {
      row(SystemRowTexts(RowOf(system, withSupply, withDesign)));
    }
  }
  if (withTotal) {
    row(SystemsTotalTexts(TotalOf(systems_->Systems(), withSupply, withDesign)));
  }
  return output.Good();
}

}  // namespace schedule
