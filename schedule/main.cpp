// ventorix-schedule: the outdoor air of every room of a schedule, and the building's total.
#include <QCommandLineParser>
#include <QCoreApplication>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

#include "schedule/output_target.h"
#include "schedule/schedule_run.h"

namespace {

// Also the status when the input can't be opened or the output can't be opened, written or closed,
// so a caller can tell these from a bad row.
constexpr int kUsageError = 2;

// Writes by length, as a string_view need not end in a null byte. Messages go to standard error,
// which keeps them out of a schedule written to standard output.
void Say(std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
}

// Never returns, so the checks in ParseCommandLine need no else branch. std::exit doesn't run the
// destructors of local objects: call this only before a stream or an output is open, as
// ParseCommandLine does.
[[noreturn]] void UsageError(std::string_view message) {
  Say("ventorix-schedule: " + std::string(message));
  Say("Try 'ventorix-schedule --help' for more information.");
  std::exit(kUsageError);
}

// What Run needs from the command line. "-" stands for standard input and standard output, so a
// bare command works as a filter.
struct Options {
  QString input = QStringLiteral("-");
  QString output = QStringLiteral("-");
  bool table = false;
  schedule::RunOptions run;
};

// Parses the command line as GNU programs do; exits at once for --help, --version and usage
// errors (status 2, where QCommandLineParser::process would give 1).
Options ParseCommandLine(const QCoreApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Reads a room schedule as CSV (columns 'Application Class', 'Specific Application' and\n"
      "'Quantity', or in its place 'People', 'Area (sq.ft.)' and 'Rooms' by basis; any others\n"
      "kept) and writes it back with each room's basis, rate and\n"
      "suggested outdoor airflow after ASHRAE Standard 62-89, and the building's total.\n"
      "The columns 'Basis', 'Rate' and 'Airflow (cfm)' are written at the end, in place of\n"
      "any columns of those names in the input. Rows above the header (titles, dates,\n"
      "'sep=;') are copied as they stand; the header must be within the first 20 rows.\n"
      "Reads standard input when FILE is absent or -. Exit status: 0 every row computed,\n"
      "1 a bad row (each one named on standard error; the good rows written, no total),\n"
      "2 a usage error, an input that can't be used, or an output that could not be written.\n"
      "\n"
      "Example of --systems: with columns 'System' and 'Supply Airflow (cfm)',\n"
      "  Room,System,Application Class,Specific Application,Quantity,Supply Airflow (cfm)\n"
      "  101,AHU-1,Offices,Office Space,15,1000\n"
      "  102,AHU-1,Offices,Office Space,60,9000\n"
      "gives\n"
      "  System,Rooms,Outdoor Air (cfm),Supply Air (cfm),X,Critical Room,Z,Y,Outdoor Air Intake "
      "(cfm)\n"
      "  AHU-1,2,1500,10000,0.150,2,0.300,0.176,1765\n"
      "The equation assumes supply air of one outdoor-air fraction to every room of a system\n"
      "(single duct, mixed supply)."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version(QStringLiteral("version"),
                                   QStringLiteral("Show the version and exit."));
  const QCommandLineOption output(
      {QStringLiteral("o"), QStringLiteral("output")},
      QStringLiteral("Write to FILE, replaced whole and only when every row is good, instead of "
                     "standard output (- is standard output)."),
      QStringLiteral("FILE"));
  const QCommandLineOption table(
      QStringLiteral("table"),
      QStringLiteral("Write the whole rate table as CSV and exit; add a 'Quantity' column and "
                     "it is a schedule."));
  const QCommandLineOption systems(
      QStringLiteral("systems"),
      QStringLiteral("Write, in place of the rooms, a row for each air handler (column 'System') "
                     "with its outdoor air, supply air and, after the multiple-spaces equation "
                     "(6-1) of the standard, the outdoor air it must take in; then the total."));
  const QCommandLineOption check(
      QStringLiteral("check"),
      QStringLiteral("Read and check every row and write nothing: the same messages and exit "
                     "status, and on success a last line that all is good."));
  parser.addOptions({help, version, output, table, systems, check});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The schedule to read."),
                               QStringLiteral("[FILE]"));
  // A command line that doesn't parse is refused even with --help in it. Once it parses, help and
  // version come before the checks below, so "--help a.csv b.csv" prints the help with status 0
  // instead of refusing two files.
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
  if (files.size() > 1) {
    UsageError("one schedule at a time, not " + std::to_string(files.size()));
  }
  Options options;
  options.table = parser.isSet(table);
  options.run.systems = parser.isSet(systems);
  options.run.check = parser.isSet(check);
  // Looks at whether -o was given, not at its value, so "--check -o -" is refused too.
  if (options.run.check && parser.isSet(output)) {
    UsageError("--check writes nothing: leave out -o");
  }
  // A FILE of "-" counts as a schedule here as well.
  if (options.table && !files.isEmpty()) {
    UsageError("--table reads no schedule");
  }
  // Without -o the default "-" stays. An empty value, as from an unset shell variable in -o
  // "$OUT", is stopped here before it can be used as a path.
  if (parser.isSet(output)) {
    options.output = parser.value(output);
    if (options.output.isEmpty()) {
      UsageError("the output file has no name");
    }
  }
  if (!files.isEmpty()) {
    // With no FILE and a terminal as standard input the program would sit waiting without a word,
    // so it asks for a file instead. A plain "-" makes the list non-empty and gets past this, and
    // --table is let through because it reads no input.
    options.input = files.front();
  } else if (!options.table && isatty(STDIN_FILENO) == 1) {
    UsageError("give a schedule FILE, or - to type one");
  }
  return options;
}

// Carries out the parsed options and returns the exit status. The input is opened before the
// output, so a schedule that can't be opened ends the run before destination.Open() is called.
// Once the output is open, each path goes through Close, whose result counts towards the status.
int Run(const Options& options) {
  schedule::OutputTarget destination(options.output, Say);
  if (options.table) {
    if (!destination.Open()) {
      return kUsageError;
    }
    const bool written = schedule::WriteRateTable(destination.Sink());
    // Close stands on the left of && so that it is called even when writing the table failed.
    // Status 0 needs both: written false with a good Close still gives 2.
    return destination.Close(true) && written ? 0 : kUsageError;
  }
  // The systems table in place of the schedule it came from would lose the schedule; the rooms
  // are written with every column of the input, so they may replace it.
  if (options.run.systems && schedule::SameFile(options.output, options.input)) {
    Say("ventorix-schedule: " + options.output.toStdString() +
        ": is the schedule being read: --systems would replace it with the systems table");
    return kUsageError;
  }
  std::FILE* input = schedule::OpenInput(options.input, Say);
  if (input == nullptr) {
    return kUsageError;
  }
  // Holds if the output can't be opened: the block below is skipped, the input is still closed,
  // and 2 is returned.
  int status = kUsageError;
  if (destination.Open()) {
    const auto run = schedule::RunSchedule(
        input, options.input.toStdString(), destination.Sink(),
        [](std::string_view message) { Say(message); }, options.run);
    // The run's own status stands only if Close succeeds. A complete run that gave 0 ends as 2
    // when Close returns false, since its output can't be relied on. An outcome other than
    // Complete or WriteFailed passes false to Close.
    status = schedule::ExitStatusOf(run);
    // A write that failed is said when the output is closed, whatever the run came to.
    if (!destination.Close(run == schedule::RunStatus::Complete ||
                           run == schedule::RunStatus::WriteFailed)) {
      status = kUsageError;
    }
  }
  // Reached whether or not the output opened, so an opened file is closed on both paths. Standard
  // input belongs to the process and is left alone.
  if (input != stdin) {
    std::fclose(input);
  }
  return status;
}

}  // namespace

// The order matters: the signal is ignored before anything is written, and the application object
// must exist before ParseCommandLine asks it for the arguments. ParseCommandLine returns only when
// there is work to do, and Run's result becomes the exit status.
int main(int argc, char** argv) {
  // Past a file-size limit a write then fails with EFBIG, which is said, rather than killing
  // the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("ventorix-schedule"));
  return Run(ParseCommandLine(application));
}
