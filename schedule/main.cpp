// ventorix-schedule: the outdoor air of every room of a schedule, and the building's total.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "schedule/schedule_run.h"

namespace {

constexpr int kUsageError = 2;

void Say(std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
}

[[noreturn]] void UsageError(std::string_view message) {
  Say("ventorix-schedule: " + std::string(message));
  Say("Try 'ventorix-schedule --help' for more information.");
  std::exit(kUsageError);
}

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
      QStringLiteral("Write, in place of the rooms, a row for each air handler (column 'System')\n"
                     "with its outdoor air, supply air and, after the multiple-spaces equation\n"
                     "(6-1) of the standard, the outdoor air it must take in; then the total."));
  parser.addOptions({help, version, output, table, systems});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The schedule to read."),
                               QStringLiteral("[FILE]"));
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
  if (options.table && !files.isEmpty()) {
    UsageError("--table reads no schedule");
  }
  if (parser.isSet(output)) {
    options.output = parser.value(output);
    if (options.output.isEmpty()) {
      UsageError("the output file has no name");
    }
  }
  if (!files.isEmpty()) {
    options.input = files.front();
  } else if (!options.table && isatty(STDIN_FILENO) == 1) {
    UsageError("give a schedule FILE, or - to type one");
  }
  return options;
}

// Where the output goes: standard output, or a file replaced whole or not at all (written
// beside it and renamed over it at the end). A failed write is said as
// "FILE: could not be written: REASON".
class Destination {
 public:
  explicit Destination(const QString& path) {
    if (path != QStringLiteral("-")) {
      file_.emplace(path);
      name_ = path.toStdString();
    }
  }

  bool Open() {
    return !file_ || file_->open(QIODevice::WriteOnly) || Failed(file_->errorString());
  }

  schedule::CsvOutput::Sink Sink() {
    return [this](std::string_view bytes) {
      if (file_) {
        return file_->write(bytes.data(), static_cast<qint64>(bytes.size())) ==
               static_cast<qint64>(bytes.size());
      }
      if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size()) {
        return true;
      }
      writeError_ = errno;
      return false;
    };
  }

  // Keeps what was written, or for a file only when keep is set. False, said, when it could
  // not be written.
  bool Close(bool keep) {
    if (file_) {
      if (!keep) {
        file_->cancelWriting();
        return true;
      }
      return file_->commit() || Failed(file_->errorString());
    }
    if (std::fflush(stdout) != 0 || writeError_ != 0) {
      return Failed(QString::fromLocal8Bit(std::strerror(writeError_ != 0 ? writeError_ : errno)));
    }
    return true;
  }

 private:
  bool Failed(const QString& reason) {
    Say(name_ + ": could not be written: " + reason.toStdString());
    return false;
  }

  std::optional<QSaveFile> file_;
  std::string name_ = "standard output";
  int writeError_ = 0;
};

// The schedule to read; nothing, said, when it can't be opened.
std::FILE* OpenInput(const QString& path) {
  if (path == QStringLiteral("-")) {
    return stdin;
  }
  const std::string name = path.toStdString();
  if (QFileInfo(path).isDir()) {
    Say("ventorix-schedule: " + name + ": is a directory");
    return nullptr;
  }
  std::FILE* input = std::fopen(QFile::encodeName(path).constData(), "rb");
  if (input == nullptr) {
    Say("ventorix-schedule: " + name + ": " + std::strerror(errno));
  }
  return input;
}

int Run(const Options& options) {
  Destination destination(options.output);
  if (options.table) {
    if (!destination.Open()) {
      return kUsageError;
    }
    const bool written = schedule::WriteRateTable(destination.Sink());
    return destination.Close(true) && written ? 0 : kUsageError;
  }
  std::FILE* input = OpenInput(options.input);
  if (input == nullptr) {
    return kUsageError;
  }
  int status = kUsageError;
  if (destination.Open()) {
    const auto run = schedule::RunSchedule(
        input, options.input.toStdString(), destination.Sink(),
        [](std::string_view message) { Say(message); }, options.run);
    status = schedule::ExitStatusOf(run);
    // A write that failed is said when the output is closed, whatever the run came to.
    if (!destination.Close(run == schedule::RunStatus::Complete ||
                           run == schedule::RunStatus::WriteFailed)) {
      status = kUsageError;
    }
  }
  if (input != stdin) {
    std::fclose(input);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit a write then fails with EFBIG, which is said, rather than killing
  // the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("ventorix-schedule"));
  return Run(ParseCommandLine(application));
}
