#include "schedule/schedule_run.h"

#include <memory>
#include <string>
#include <vector>

#include "schedule/columns.h"
#include "schedule/rooms_output.h"
#include "schedule/schedule_reading.h"
#include "schedule/schedule_warnings.h"
#include "schedule/systems_output.h"
#include "schedule/wording.h"
#include "ventilation/rate_table.h"

namespace schedule {
namespace {

std::string ShownName(const std::string& name) {
  return name.empty() ? "the unnamed system" : name;
}

// What a run did with the rows that are not rooms.
std::string_view WhatBecameOf(const RunOptions& options, bool written, bool one) {
  if (options.systems) {
    return "counted in no system";
  }
  if (!written) {
    return "counted in no total";
  }
  return one ? "copied as it stands" : "copied as they stand";
}

// Stands between the reading and the output: tells each bad row as it comes, counts the rooms,
// and keeps the lines of the rows that are not rooms.
class Tally : public ScheduleConsumer {
 public:
  Tally(std::string_view name, const Messages& report, RunOptions options, bool written,
        ScheduleConsumer& next)
      : name_(name), report_(report), options_(options), written_(written), next_(next) {}

  void Head(const ScheduleHead& head) override {
    headRead_ = true;
    if (options_.systems) {
      if (!head.columns.system) {
        Say("no System column: the whole schedule is one system");
      }
      if (!head.columns.supply) {
        Say("no supply column: each system gets its rooms and outdoor air only");
      }
    } else if (head.columns.supply || head.columns.design) {
      checked_.emplace(head.columns.supply.has_value(), head.columns.design.has_value());
    }
    if (options_.plainCsv) {
      ScheduleHead plain = head;
      plain.dialect = CsvDialect{};
      return next_.Head(plain);
    }
    next_.Head(head);
  }

  void Row(const CsvRow& row, const RowReading& reading) override {
    if (reading.kind == RowKind::Room) {
      ++rooms_;
      for (const std::string& note : reading.notes) {
        Tell(row.line, note);
      }
      if (const std::string zero = ZeroAirflowWarning(reading); !zero.empty()) {
        Tell(row.line, zero);
      }
    } else if (reading.kind == RowKind::Bad) {
      ++rooms_;
      ++leftOut_;
      Tell(row.line, reading.message);
    } else if (reading.kind == RowKind::SheetTotal || reading.kind == RowKind::Note ||
               reading.kind == RowKind::Heading) {
      notRooms_.push_back(row.line);
    }
    repeated_.Add(reading);
    Check(reading);
    next_.Row(row, reading);
  }

  bool Wanted() const override { return next_.Wanted(); }

  // A row that stopped the reading: it is left out too.
  void Unread(const ReadStop& stop) {
    ++rooms_;
    ++leftOut_;
    Tell(stop.line, stop.message);
  }

  // A fault of the whole file (a workbook refused) has no line.
  void Tell(long line, std::string_view message) const {
    if (line <= 0) {
      return Say(message);
    }
    report_(std::string(name_) + ":" + std::to_string(line) + ": " + std::string(message));
  }
  void Say(std::string_view message) const {
    report_(std::string(name_) + ": " + std::string(message));
  }

  // The systems of the run: those it sizes, or where it writes rooms, those it checked.
  const AirSystems* Systems(const AirSystems* sized) const {
    return sized != nullptr ? sized : (checked_ ? &*checked_ : nullptr);
  }

  // The lines said once the rows are read: the rooms named twice, and the systems that take in
  // nearly all outdoor air or more than their design gives.
  void SayWarnings(const AirSystems* systems) const {
    for (const std::vector<std::string>& warnings :
         {repeated_.Warnings(),
          systems != nullptr ? SystemWarnings(*systems) : std::vector<std::string>()}) {
      for (const std::string& warning : warnings) {
        Say(warning);
      }
    }
  }

  // A line for each system whose rows schedule more than one outdoor air.
  void SayDiffering(const AirSystems& systems) const {
    for (const SystemFigures& system : systems.Systems()) {
      if (system.DesignsDiffer()) {
        Say(ShownName(system.Name()) + ": " + system.WhyNoFigures());
      }
    }
  }

  // The line that names the rows that are not rooms, where there are any.
  void SayNotRooms() const {
    if (notRooms_.empty()) {
      return;
    }
    const std::string_view done = WhatBecameOf(options_, written_, notRooms_.size() == 1);
    Say(Counted(notRooms_.size(), "row that is not a room", "rows that are not rooms") + " " +
        std::string(done) + " (" + LinesListed(notRooms_) + ")");
  }

  bool HeadRead() const { return headRead_; }
  std::size_t Rooms() const { return rooms_; }
  std::size_t LeftOut() const { return leftOut_; }

 private:
  std::string_view name_;
  const Messages& report_;
  RunOptions options_;
  bool written_;
  ScheduleConsumer& next_;
  bool headRead_ = false;
  std::size_t rooms_ = 0;
  std::size_t leftOut_ = 0;
  std::vector<long> notRooms_;
  RepeatedRooms repeated_;
  // Where the run writes the rooms of a schedule with supplies or design outdoor air, its
  // systems, checked as --systems would size them.
  std::optional<AirSystems> checked_;

  void Check(const RowReading& reading) {
    if (checked_) {
      checked_->Add(reading);
    }
  }
};

// The systems whose rows schedule more than one outdoor air: the schedule contradicts itself.
std::vector<std::string> DesignsDiffering(const AirSystems* systems) {
  std::vector<std::string> names;
  if (systems != nullptr) {
    for (const SystemFigures& system : systems->Systems()) {
      if (system.DesignsDiffer()) {
        names.push_back(ShownName(system.Name()));
      }
    }
  }
  return names;
}

std::string LeftOutMessage(const Tally& tally, const SystemsOutput* systems, bool readWhole,
                           const std::vector<std::string>& differing) {
  std::vector<std::string> parts;
  if (tally.LeftOut() > 0) {
    parts.push_back(std::to_string(tally.LeftOut()) + " of " +
                    Counted(tally.Rooms(), "room", "rooms") + " left out");
  }
  if (systems != nullptr) {
    const std::vector<std::string> names = systems->WithoutFigures();
    if (!readWhole) {
      parts.push_back("no figures for any system");
    } else if (!names.empty()) {
      std::vector<std::string> shown;
      for (const std::string& name : names) {
        shown.push_back(ShownName(name));
      }
      parts.push_back("no figures for " + CommaListed(shown));
    }
  } else if (!differing.empty()) {
    parts.push_back("design outdoor air differs within " + CommaListed(differing));
  }
  parts.push_back("no total written");
  if (!readWhole) {
    parts.push_back("the rest of the file was not read");
  }
  std::string message = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) {
    message += "; " + parts[i];
  }
  return message;
}

std::string AllGoodMessage(const Tally& tally, const SystemsOutput* systems) {
  std::string message = Counted(tally.Rooms(), "room", "rooms");
  if (systems != nullptr) {
    message += " in " + Counted(systems->SystemCount(), "system", "systems");
  }
  return message + ", all good";
}

}  // namespace

int ExitStatusOf(RunStatus status) {
  switch (status) {
    case RunStatus::Complete:
      return 0;
    case RunStatus::BadRows:
      return 1;
    case RunStatus::Unusable:
    case RunStatus::WriteFailed:
      return 2;
  }
  return 2;
}

RowRules RulesFor(RunOptions options) {
  return RowRules{
      .supplyRequired = options.systems, .rates = options.rates.get(), .units = options.units};
}

namespace {

// One run: the output it writes (the rooms or the systems), with the tally before it. A run
// that writes nothing writes what it would into nothing, so that its messages are its own.
class Run {
 public:
  Run(std::string_view inputName, const CsvOutput::Sink* output, const Messages& report,
      RunOptions options)
      : options_(options),
        sink_(output != nullptr && !options.check
                  ? *output
                  : [](std::string_view /*bytes*/) { return true; }),
        writer_(options.systems
                    ? static_cast<ScheduleConsumer*>(&systems_.emplace(sink_, options.ev))
                    : &rooms_.emplace(sink_)),
        tally_(inputName, report, options, output != nullptr && !options.check, *writer_) {}

  ScheduleConsumer& Consumer() { return tally_; }

  // What the run came to, once the reading ended: at a stop, or at the end of the file.
  RunStatus Finish(const std::optional<ReadStop>& stop) {
    if (stop && !tally_.HeadRead()) {
      tally_.Tell(stop->line, stop->message);
      return RunStatus::Unusable;
    }
    if (stop) {
      tally_.Unread(*stop);
    }
    if (tally_.Rooms() == 0) {
      // A header and nothing under it: there is no figure to give.
      if (rooms_ ? !rooms_->Good() : !systems_->Write(false)) {
        return RunStatus::WriteFailed;
      }
      tally_.SayNotRooms();
      tally_.Say("no rooms");
      return RunStatus::BadRows;
    }
    const SystemsOutput* systems = systems_ ? &*systems_ : nullptr;
    const AirSystems* sized = tally_.Systems(systems != nullptr ? &systems->Systems() : nullptr);
    const std::vector<std::string> differing = DesignsDiffering(sized);
    const std::vector<std::string> systemFaults =
        systems_ ? systems_->SystemFaults() : std::vector<std::string>();
    for (const std::string& fault : systemFaults) {
      tally_.Say("system " + fault);
    }
    const bool complete = tally_.LeftOut() == 0 && differing.empty() && systemFaults.empty();
    if (rooms_ && complete) {
      rooms_->WriteTotal();
    }
    if (!(rooms_ ? rooms_->Good() : systems_->Write(complete))) {
      return RunStatus::WriteFailed;
    }
    tally_.SayNotRooms();
    tally_.SayWarnings(sized);
    if (sized != nullptr) {
      tally_.SayDiffering(*sized);
    }
    if (!complete) {
      tally_.Say(LeftOutMessage(tally_, systems, !stop, differing));
      return RunStatus::BadRows;
    }
    if (options_.check) {
      tally_.Say(AllGoodMessage(tally_, systems));
    }
    return RunStatus::Complete;
  }

 private:
  RunOptions options_;
  CsvOutput::Sink sink_;
  std::optional<RoomsOutput> rooms_;
  std::optional<SystemsOutput> systems_;
  ScheduleConsumer* writer_;
  Tally tally_;
};

}  // namespace

RunStatus RunSchedule(std::FILE* input, std::string_view inputName, const CsvOutput::Sink& output,
                      const Messages& report, RunOptions options) {
  Run run(inputName, &output, report, options);
  return run.Finish(ReadSchedule(input, RulesFor(options), run.Consumer(), options.source));
}

RunStatus RunDocument(const std::variant<ScheduleDocument, ReadStop>& read,
                      std::string_view inputName, const CsvOutput::Sink* output,
                      const Messages& report, RunOptions options) {
  Run run(inputName, output, report, options);
  if (const auto* stop = std::get_if<ReadStop>(&read)) {
    return run.Finish(*stop);
  }
  const auto& document = std::get<ScheduleDocument>(read);
  Replay(document, run.Consumer());
  return run.Finish(document.stop);
}

bool WriteRateTable(const CsvOutput::Sink& output) {
  CsvOutput writer(CsvDialect{}, output);
  for (const std::string_view name :
       {kClassColumn, kSpecificColumn, kComputedColumns[0], kComputedColumns[1]}) {
    writer.Field(name);
  }
  writer.EndRow();
  for (const TableEntry& entry : RateLookup::Table().Entries()) {
    writer.Field(entry.applicationClass);
    writer.Field(entry.specificApplication);
    writer.Field(ventilation::WordsOf(entry.rate.Kind).basis);
    writer.Field(entry.rate.RateText);
    writer.EndRow();
  }
  return writer.Good();
}

}  // namespace schedule
