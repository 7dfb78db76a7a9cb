/*
 * Gathers rows into systems while a schedule is read, then writes one CSV table from them. Head
 * must come first, as it chooses between two collections: zoneSystems_ for a combined table,
 * systems_ for others. Row feeds the chosen one, and Write and the lists of systems left out
 * branch on the same choice.
 */
#include "schedule/systems_output.h"

#include "schedule/computed_columns.h"
#include "schedule/wording.h"

namespace schedule {

void SystemsOutput::Head(const ScheduleHead& head) {
  head_ = head;
  // Built for a combined table too, where it receives no rows but still answers WithSupply for the
  // other methods.
  systems_.emplace(head.columns.supply.has_value(), head.columns.design.has_value());
  if (head.columns.combined) {
    zoneSystems_.emplace();
  }
}

void SystemsOutput::Row(const CsvRow& /*row*/, const RowReading& reading) {
  if (zoneSystems_) {
    zoneSystems_->Add(reading);
  } else {
    systems_->Add(reading);
  }
}

std::vector<std::string> SystemsOutput::WithoutFigures() const {
  if (!zoneSystems_) {
    return systems_->WithoutFigures();
  }
  std::vector<std::string> names;
  for (const ZoneSystemFigures& system : zoneSystems_->Systems()) {
    if (!system.WhyNoFigures(ev_, systems_->WithSupply()).empty()) {
      names.push_back(system.Name());
    }
  }
  return names;
}

std::vector<std::string> SystemsOutput::SystemFaults() const {
  std::vector<std::string> faults;
  if (!zoneSystems_) {
    return faults;
  }
  for (const ZoneSystemFigures& system : zoneSystems_->Systems()) {
    const std::string why = system.WhyNoFigures(ev_, systems_->WithSupply());
    // Reasons that come from bad rows are recognised by how their text ends, so rewording those
    // endings would let them through as faults of the system.
    if (!why.empty() && !why.ends_with("has a problem") && !why.ends_with("have problems")) {
      faults.push_back(Quoted(system.Name()) + ": " + why);
    }
  }
  return faults;
}

bool SystemsOutput::Write(bool withTotal) {
  CsvOutput output(head_->dialect, sink_);
  // Every line of the table goes through this, so titles, header, rows and total share the dialect
  // of the schedule that was read.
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
  if (zoneSystems_) {
    row(ZoneSystemsHeader(head_->columns.units));
    for (const ZoneSystemFigures& system : zoneSystems_->Systems()) {
      // The same test as in WithoutFigures, so a system is either written here or named there.
      if (system.WhyNoFigures(ev_, withSupply).empty()) {
        row(ZoneSystemRowTexts(system, ev_, withSupply));
      }
    }
    if (withTotal) {
      row(ZoneSystemsTotalTexts(zoneSystems_->Systems(), ev_, withSupply));
    }
    return output.Good();
  }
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
