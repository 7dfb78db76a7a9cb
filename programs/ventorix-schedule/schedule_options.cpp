/*
 * Turns the command line into one Options value and refuses what does not go together, before a
 * schedule or an output is opened. ParseCommandLine takes the options in an order where later
 * checks read what earlier steps stored, and leaves --report and --paper to TakeReportOptions near
 * its end. A fault in either ends the process through UsageError, so the lines after a check may
 * count on it. The rate table is only named while parsing: LoadRates has to be called before a run
 * uses it. AsksForReport works on the raw argv, since its answer decides which Qt application
 * object is made.
 */
#include "programs/ventorix-schedule/schedule_options.h"

#include <QCommandLineParser>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <variant>

#include "schedule/name_match.h"
#include "schedule/rate_file.h"

namespace schedule {
namespace {

// The paper named by --paper; nothing for a name it does not know.
std::optional<report::Paper> PaperNamed(const QString& name) {
  // The match is exact, so 'A4' or 'Letter' gives nothing and becomes a usage error in the caller.
  if (name == QStringLiteral("letter")) {
    return report::Paper::Letter;
  }
  if (name == QStringLiteral("a4")) {
    return report::Paper::A4;
  }
  return std::nullopt;
}

// Checks --report and --paper against the other options and takes them into options.
void TakeReportOptions(const QCommandLineParser& parser, const QCommandLineOption& reportOption,
                       const QCommandLineOption& paperOption, Options& options) {
  // This comes before the return for a missing --report; after it, --paper alone would be ignored
  // without a word. Where --paper is absent, options.paper keeps its default, Letter.
  if (parser.isSet(paperOption)) {
    if (!parser.isSet(reportOption)) {
      UsageError("--paper is the report's paper: give --report");
    }
    const auto paper = PaperNamed(parser.value(paperOption));
    if (!paper) {
      UsageError("--paper takes letter or a4, not '" + parser.value(paperOption).toStdString() +
                 "'");
    }
    // UsageError does not return, so paper holds a value here.
    options.paper = *paper;
  }
  if (!parser.isSet(reportOption)) {
    return;
  }
  // From here on options.report is set, which is what makes main draw a report in place of running
  // the CSV. The value can still be empty, as from '--report=', hence the next check.
  options.report = parser.value(reportOption);
  if (options.report->isEmpty()) {
    UsageError("the report file has no name");
  }
  // These were stored by ParseCommandLine before the call. Where both are set, the message is the
  // one about --table.
  if (options.table || options.run.check) {
    UsageError(options.table ? "--table makes no report"
                             : "--check writes nothing: leave out --report");
  }
  // The output is '-' by default too, so outputGiven has to be asked: '--report -' alone writes no
  // CSV and is allowed, while '--report - -o -' would mix a PDF and a CSV in one stream. Two names
  // of one real file are compared later, in RunReport.
  if (*options.report == QStringLiteral("-") && options.outputGiven &&
      options.output == QStringLiteral("-")) {
    UsageError("--report - and -o - both write to standard output: name a file for one");
  }
}

}  // namespace

// Written by length, since a string_view need not end in a null byte, and not as a format, so a
// '%' in a file name comes out as it stands.
void Say(std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
}

// std::exit does not unwind the stack: the destructors of the callers' local objects do not run,
// so this belongs before an output is open.
void UsageError(std::string_view message) {
  Say("ventorix-schedule: " + std::string(message));
  Say("Try 'ventorix-schedule --help' for more information.");
  std::exit(kUsageError);
}

Options ParseCommandLine(const QCoreApplication& application) {
  QCommandLineParser parser;
  // The worked example is fixed text and has to be kept in step with the calculation by hand. Room
  // 101 needs 300 of its 1000 cfm, Z 0.300, and room 102 needs 1200 of 9000, about 0.133, so 101
  // is critical. X is 1500 / 10000 = 0.150, Y is 0.150 / (1 + 0.150 - 0.300) = 0.176, and the
  // intake is 10000 times the unrounded Y, 1765.
  parser.setApplicationDescription(QStringLiteral(
      "Reads a room schedule as CSV or as an .xlsx workbook (columns 'Application Class',\n"
      "'Specific Application' and 'Quantity', or in its place 'People', 'Area (sq.ft.)' and\n"
      "'Rooms' by basis; any others kept) and writes it back with each room's basis, rate and\n"
      "suggested outdoor airflow after ASHRAE Standard 62-89 (the whole part of the exact\n"
      "product of the quantity as written and the rate), and the building's total. The columns\n"
      "'Basis', 'Rate', "
      "'Airflow (cfm)' and, with a supply column, each room's 'Z' are written at the end, in\n"
      "place of any columns of those names in the input. Rows above the header (titles,\n"
      "dates, 'sep=;') are copied as they stand; the header must be within the first 20 rows.\n"
      "A spreadsheet's own total row and notes are copied as they stand and counted nowhere.\n"
      "Column names are read case-blind, under their usual spellings ('AHU' for 'System',\n"
      "'Supply CFM' for 'Supply Airflow (cfm)', 'Floor Area (SF)', 'Room No.'; see the man page).\n"
      "A workbook is known by its content, whatever its name; its first sheet is read, as that\n"
      "sheet saved as CSV would be, and the output is CSV unless -o names an .xlsx file.\n"
      "Reads standard input when FILE is absent or -. Exit status: 0 every row computed,\n"
      "1 a bad row (each one named on standard error; the good rows written, no total),\n"
      "2 a usage error, an input that can't be used, or an output that could not be written.\n"
      "\n"
      "Example of --systems: with columns 'System' and 'Supply Airflow (cfm)',\n"
      "  Room,System,Application Class,Specific Application,Quantity,Supply Airflow (cfm)\n"
      "  101,AHU-1,Offices,Office Space,15,1000\n"
      "  102,AHU-1,Offices,Office Space,60,9000\n"
      "gives\n"
      "  System,Rooms,Outdoor Air (cfm),Supply Air (cfm),X,Critical Room,Critical Line,Z,Y,"
      "Outdoor Air Intake (cfm)\n"
      "  AHU-1,2,1500,10000,0.150,101,2,0.300,0.176,1765\n"
      "A system with a bad room gets no row, and no total is written.\n"
      "The equation assumes supply air of one outdoor-air fraction to every room of a system\n"
      "(single duct, mixed supply).\n"
      "\n"
      "--report writes the printed calculation as PDF: the project (the rows above the\n"
      "header), the basis, each system with its equation worked, every room by system with\n"
      "subtotals, the notes and lines to sign. It needs no display. SOURCE_DATE_EPOCH, where\n"
      "set, gives the date it prints."));
  // Help and version are declared as plain options: parse() only records them, and the printing
  // and the exit are done further down.
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version(QStringLiteral("version"),
                                   QStringLiteral("Show the version and exit."));
  // The value name at the end, FILE here, is what makes an option take a value; an option declared
  // without one is a flag.
  const QCommandLineOption output(
      {QStringLiteral("o"), QStringLiteral("output")},
      QStringLiteral("Write to FILE, replaced whole and only when every row is good, instead of "
                     "standard output (- is standard output); a device or a FIFO is written "
                     "into as it stands, and a link's file is replaced."),
      QStringLiteral("FILE"));
  const QCommandLineOption table(
      QStringLiteral("table"),
      QStringLiteral("Write the whole rate table as CSV and exit; add a 'Quantity' column and "
                     "it is a schedule."));
  const QCommandLineOption systems(
      QStringLiteral("systems"),
      QStringLiteral("Write, in place of the rooms, a row for each air handler (column 'System') "
                     "with its outdoor air, supply air and, after the multiple-spaces equation "
                     "(6-1) of the standard, the outdoor air it must take in; then the total. "
                     "Never onto the schedule it reads."));
  const QCommandLineOption check(
      QStringLiteral("check"),
      QStringLiteral("Read and check every row and write nothing: the same messages and exit "
                     "status, and on success a last line that all is good."));
  const QCommandLineOption rates(
      QStringLiteral("rates"),
      QStringLiteral("Rate the rooms by the rate table in FILE, typed by the user, in place of "
                     "the built-in one: the shape --table writes, or one rate column per basis "
                     "named by its unit ('Rp (cfm/person)', 'Ra (cfm/sq.ft.)', 'Rr (L/s/room)'). "
                     "No published edition's rates come with the program."),
      QStringLiteral("FILE"));
  const QCommandLineOption units(
      QStringLiteral("units"),
      QStringLiteral("The units of the airflows computed by a --rates table with a rate per "
                     "person and per area: ip (cfm) or si (L/s); the table's own by default."),
      QStringLiteral("UNITS"));
  const QCommandLineOption ev(
      QStringLiteral("ev"),
      QStringLiteral("How --systems and --report find each system's ventilation efficiency Ev "
                     "by a --rates table with a rate per person and per area: calculated (1 + "
                     "Xs - Zpz, the default) or simplified (0.88 D + 0.22 below D 0.60, else "
                     "0.75)."),
      QStringLiteral("METHOD"));
  const QCommandLineOption reportOption(
      QStringLiteral("report"),
      QStringLiteral("Write the printed report as PDF to FILE (- is standard output), whole and "
                     "only when every room is good; the CSV is then written only where -o asks "
                     "for it. The systems are in it wherever the schedule has a System or supply "
                     "column."),
      QStringLiteral("FILE"));
  const QCommandLineOption sheet(
      QStringLiteral("sheet"),
      QStringLiteral("Read the workbook's sheet NAME in place of its first."),
      QStringLiteral("NAME"));
  const QCommandLineOption paperOption(
      QStringLiteral("paper"), QStringLiteral("The report's paper: letter (the default) or a4."),
      QStringLiteral("SIZE"));
  // An option missing from this list is unknown to parse() and would be refused as a usage error,
  // even though it is declared above.
  parser.addOptions({help, version, output, table, rates, units, ev, systems, check, sheet,
                     reportOption, paperOption});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The schedule to read."),
                               QStringLiteral("[FILE]"));
  // An unknown option or a missing value fails here, ahead of --help and --version. The checks
  // between options come after those two, so '--help --paper a3' still prints the help.
  if (!parser.parse(application.arguments())) {
    UsageError(parser.errorText().toStdString());
  }
  if (parser.isSet(help)) {
    std::fputs(parser.helpText().toStdString().c_str(), stdout);
    std::exit(0);
  }
  if (parser.isSet(version)) {
    std::printf("ventorix-schedule %s\n", VENTORIX_VERSION);
    std::exit(0);
  }
  const QStringList files = parser.positionalArguments();
  // '-' counts as a file as well, so 'a.csv -' is refused with 'not 2'.
  if (files.size() > 1) {
    UsageError("one schedule at a time, not " + std::to_string(files.size()));
  }
  Options options;
  options.table = parser.isSet(table);
  options.run.systems = parser.isSet(systems);
  options.run.check = parser.isSet(check);
  // Only the name is kept, so a table that can't be read is found in LoadRates and not here. This
  // block has to precede --units, which looks at options.rates.
  if (parser.isSet(rates)) {
    if (options.table) {
      UsageError("--table writes the built-in table: leave out --rates");
    }
    options.rates = parser.value(rates);
    if (options.rates->isEmpty()) {
      UsageError("the rate table file has no name");
    }
  }
  if (parser.isSet(units)) {
    const QString named = parser.value(units);
    if (!options.rates) {
      UsageError("--units is for a --rates table: give --rates");
    }
    if (named != QStringLiteral("ip") && named != QStringLiteral("si")) {
      UsageError("--units takes ip or si, not '" + named.toStdString() + "'");
    }
    // The check above leaves just two names, so one comparison decides between them; the same
    // holds for --ev below.
    options.run.units = named == QStringLiteral("si") ? RateUnits::Si : RateUnits::Ip;
  }
  if (parser.isSet(ev)) {
    const QString named = parser.value(ev);
    if (named != QStringLiteral("calculated") && named != QStringLiteral("simplified")) {
      UsageError("--ev takes calculated or simplified, not '" + named.toStdString() + "'");
    }
    options.run.ev =
        named == QStringLiteral("simplified") ? EvMethod::Simplified : EvMethod::Calculated;
  }
  // The parser is asked here because options.outputGiven is not filled in until further down.
  if (options.run.check && parser.isSet(output)) {
    UsageError("--check writes nothing: leave out -o");
  }
  // Even '--table -' is refused, since the '-' is in files.
  if (options.table && (!files.isEmpty() || parser.isSet(sheet))) {
    UsageError("--table reads no schedule");
  }
  if (parser.isSet(sheet)) {
    options.run.source.sheet = parser.value(sheet).toStdString();
    if (options.run.source.sheet.empty()) {
      UsageError("the sheet has no name");
    }
  }
  // outputGiven tells an explicit '-o -' from the default '-': with --report the first writes the
  // CSV to standard output and the second writes none.
  if (parser.isSet(output)) {
    options.output = parser.value(output);
    options.outputGiven = true;
    if (options.output.isEmpty()) {
      UsageError("the output file has no name");
    }
  }
  // This has to follow the lines that store table, run.check, output and outputGiven, since its
  // checks read them.
  TakeReportOptions(parser, reportOption, paperOption, options);
  // With no FILE and a terminal as standard input, the program would seem to hang while it waited
  // for typing. An explicit '-' is in files and takes the first branch, and a pipe or a redirected
  // file is no terminal, so both are read. --table needs no input.
  if (!files.isEmpty()) {
    options.input = files.front();
  } else if (!options.table && isatty(STDIN_FILENO) == 1) {
    UsageError("give a schedule FILE, or - to type one");
  }
  return options;
}

// Without --rates this succeeds and leaves options.run.rates as it was.
bool LoadRates(Options& options) {
  if (!options.rates) {
    return true;
  }
  auto read = ReadRateTableFile(options.rates->toStdString());
  if (auto* faults = std::get_if<RateTableFaults>(&read)) {
    for (const std::string& message : faults->messages) {
      Say("ventorix-schedule: " + message);
    }
    return false;
  }
  // The faults have returned by now, so std::get finds the table and does not throw. The lookup is
  // shared and const, so copies of the run options use one table instead of copying it.
  options.run.rates = std::make_shared<const RateLookup>(std::get<RateTable>(std::move(read)));
  return true;
}

// Anything after '--' is a file name, so '-- --report' does not ask for a report. Both spellings
// count, '--report out.pdf' and '--report=out.pdf'; the 9 is the length of '--report=', which
// keeps a longer word such as '--reports' from matching.
bool AsksForReport(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) {
      return false;
    }
    if (std::strcmp(argv[i], "--report") == 0 || std::strncmp(argv[i], "--report=", 9) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace schedule
