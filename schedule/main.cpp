// ventorix-schedule: the outdoor air of every room of a schedule, and the building's total.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "schedule/schedule_run.h"

namespace {

constexpr int kUsageError = 2;

void Say(std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), stderr);
  std::fputc('\n', stderr);
}

bool WriteToStandardOutput(std::string_view bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
}

struct Options {
  QString input = QStringLiteral("-");
  QString output;
  bool table = false;
};

// Parses the command line as GNU programs do; exits at once for --help, --version and usage
// errors (status 2, where QCommandLineParser::process would give 1).
Options ParseCommandLine(const QCoreApplication& application) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Reads a room schedule as CSV (columns 'Application Class', 'Specific Application' and\n"
      "'Quantity', any others kept) and writes it back with each room's basis, rate and\n"
      "suggested outdoor airflow after ASHRAE Standard 62-89, and the building's total.\n"
      "Reads standard input when FILE is absent or -. Exit status: 0 every row computed,\n"
      "1 a bad row (each one named on standard error; the good rows written, no total),\n"
      "2 a usage error or an input that can't be used."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Show this help and exit."));
  const QCommandLineOption version(QStringLiteral("version"),
                                   QStringLiteral("Show the version and exit."));
  const QCommandLineOption output(
      {QStringLiteral("o"), QStringLiteral("output")},
      QStringLiteral("Write the schedule to FILE, replaced whole and only when every row is "
                     "good, instead of standard output."),
      QStringLiteral("FILE"));
  const QCommandLineOption table(
      QStringLiteral("table"),
      QStringLiteral("Print the whole rate table as CSV and exit; add a 'Quantity' column and "
                     "it is a schedule."));
  parser.addOptions({help, version, output, table});
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The schedule to read."),
                               QStringLiteral("[FILE]"));
  if (!parser.parse(application.arguments())) {
    Say("ventorix-schedule: " + parser.errorText().toStdString());
    Say("Try 'ventorix-schedule --help' for more information.");
    std::exit(kUsageError);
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
    Say("ventorix-schedule: one schedule at a time, not " + std::to_string(files.size()));
    Say("Try 'ventorix-schedule --help' for more information.");
    std::exit(kUsageError);
  }
  Options options;
  if (!files.isEmpty()) {
    options.input = files.front();
  }
  options.output = parser.value(output);
  options.table = parser.isSet(table);
  return options;
}

int Run(const Options& options) {
  const std::string inputName = options.input.toStdString();
  std::FILE* input = stdin;
  if (options.input != QStringLiteral("-")) {
    input = std::fopen(QFile::encodeName(options.input).constData(), "rb");
    if (input == nullptr) {
      Say("ventorix-schedule: " + inputName + ": " + std::strerror(errno));
      return kUsageError;
    }
  }
  const auto report = [](std::string_view message) { Say(message); };
  int status = 0;
  if (options.output.isEmpty()) {
    status =
        static_cast<int>(schedule::RunSchedule(input, inputName, WriteToStandardOutput, report));
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
      Say("ventorix-schedule: could not write to standard output");
      status = 1;
    }
  } else {
    // Written beside the file and renamed over it at the end, so that it is replaced whole
    // or not at all.
    QSaveFile file(options.output);
    if (!file.open(QIODevice::WriteOnly)) {
      Say("ventorix-schedule: " + options.output.toStdString() + ": " +
          file.errorString().toStdString());
      status = kUsageError;
    } else {
      status = static_cast<int>(schedule::RunSchedule(
          input, inputName,
          [&file](std::string_view bytes) {
            return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                   static_cast<qint64>(bytes.size());
          },
          report));
      if (status == 0 && !file.commit()) {
        Say("ventorix-schedule: " + options.output.toStdString() + ": " +
            file.errorString().toStdString());
        status = 1;
      }
    }
  }
  if (input != stdin) {
    std::fclose(input);
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("ventorix-schedule"));
  const Options options = ParseCommandLine(application);
  if (options.table) {
    return schedule::WriteRateTable(WriteToStandardOutput) && std::fflush(stdout) == 0 ? 0 : 1;
  }
  return Run(options);
}
