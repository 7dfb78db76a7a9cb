#pragma once

#include <QCoreApplication>
#include <QString>

#include <optional>
#include <string_view>

#include "report/report_options.h"
#include "schedule/schedule_run.h"

namespace schedule {

// The exit status of a usage error, an input that can't be used or an output not written.
constexpr int kUsageError = 2;

// What the command line asks for. ventorix-schedule and ventorix-schedule-report read it alike,
// so that --report gives the same usage errors whichever of the two reads it.
struct Options {
  QString input = QStringLiteral("-");
  QString output = QStringLiteral("-");
  bool outputGiven = false;
  bool table = false;
  std::optional<QString> rates;  // the rate table of --rates, read when the run starts
  RunOptions run;
  std::optional<QString> report;  // the PDF of --report
  report::Paper paper = report::Paper::Letter;
};

// A message for the user on standard error, on a line of its own.
void Say(std::string_view message);

// Says the usage error with a hint to --help, and exits with kUsageError.
[[noreturn]] void UsageError(std::string_view message);

// Parses the command line as GNU programs do; exits at once for --help, --version and usage
// errors (status 2, where QCommandLineParser::process would give 1).
Options ParseCommandLine(const QCoreApplication& application);

// Reads the rate table of --rates into options.run, where one is given. False, with each fault
// said, when it can't be used.
bool LoadRates(Options& options);

// Whether the command line asks for --report, looked at before Qt reads it.
bool AsksForReport(int argc, char** argv);

}  // namespace schedule
