#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>

#include "schedule/name_match.h"
#include "schedule/zone_system.h"

namespace report {

enum class Paper { Letter, A4 };

// What the report says of where it comes from, and the paper it is laid out on.
struct ReportOptions {
  Paper paper = Paper::Letter;
  QString scheduleName;    // the schedule's file name, as printed in the project block
  QDate date;              // the day printed, as YYYY-MM-DD
  QString program;         // the program's name and version, such as "ventorix-schedule 1.0.0"
  QString scheduleSha256;  // of the schedule's bytes as read, in hex; empty where not known
  QDateTime moment;        // when the PDF says it was made, UTC; the clock's where not valid
  // The engineer's own rate table the rooms were rated by; the built-in table where nothing is.
  std::shared_ptr<const schedule::RateLookup> rates = nullptr;
  // How the systems' Ev is found where the rates are a table of the combined shape.
  schedule::EvMethod ev = schedule::EvMethod::Calculated;
};

}  // namespace report
