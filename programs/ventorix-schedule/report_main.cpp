// ventorix-schedule-report: ventorix-schedule --report, the printed report of a schedule as
// PDF, which ventorix-schedule runs in its own place (same arguments) so that it loads no Qt Gui
// itself. It reads the command line as ventorix-schedule does and runs any other alike.
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHashFunctions>

#include <csignal>
#include <memory>
#include <new>

#include "programs/ventorix-schedule/csv_command.h"
#include "programs/ventorix-schedule/report_command.h"
#include "programs/ventorix-schedule/schedule_options.h"
#include "report/report_date.h"
#include "schedule/name_match.h"

namespace {

// The report, with the CSV only where -o asks for it.
int RunReport(const schedule::Options& given) {
  schedule::Options options = given;
  if (!schedule::LoadRates(options)) {
    return schedule::kUsageError;
  }
  const auto date = report::ReportDate(qgetenv("SOURCE_DATE_EPOCH"));
  const auto moment = report::ReportMoment(qgetenv("SOURCE_DATE_EPOCH"));
  if (!date || !moment) {
    schedule::UsageError("SOURCE_DATE_EPOCH is not a number of seconds since 1970-01-01");
  }
  schedule::ReportRequest request;
  request.input = options.input;
  request.report = *options.report;
  if (options.outputGiven) {
    request.csv = options.output;
  }
  request.run = options.run;
  request.options.paper = options.paper;
  request.options.scheduleName = options.input == QStringLiteral("-")
                                     ? QStringLiteral("standard input")
                                     : QFileInfo(options.input).fileName();
  request.options.date = *date;
  request.options.moment = *moment;
  request.options.program = QStringLiteral("ventorix-schedule " VENTORIX_VERSION);
  request.options.rates = options.run.rates;
  request.options.ev = options.run.ev;
  // A schedule too large for the memory the program may take is said, not an abort; a file
  // being written is dropped as the outputs unwind.
  try {
    return schedule::RunReport(request, schedule::Say);
  } catch (const std::bad_alloc&) {
    schedule::Say("ventorix-schedule: " + options.input.toStdString() +
                  ": out of memory: the schedule is too large for the memory this program may "
                  "use; no report written");
    return 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The PDF engine writes its fonts in the order of a hash table: with Qt's per-run random seed
  // two runs would order them differently, and SOURCE_DATE_EPOCH could not give the same file.
  QHashSeed::setDeterministicGlobalSeed();
  // Past a file-size limit a write then fails with EFBIG, which is said, rather than killing
  // the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // The report's fonts come from Qt Gui, which needs a QGuiApplication. The report shows
  // nothing on a screen, so it takes the offscreen platform whatever the session has: it runs
  // with no X server or Wayland, over ssh and in CI. Without --report no platform is loaded.
  std::unique_ptr<QCoreApplication> application;
  if (schedule::AsksForReport(argc, argv)) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notices of the platform (no runtime folder, and the like) are not the user's
    // business; its errors still are.
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
          if (type == QtCriticalMsg || type == QtFatalMsg) {
            schedule::Say("ventorix-schedule: " + message.toStdString());
          }
        });
    application = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    application = std::make_unique<QCoreApplication>(argc, argv);
  }
  QCoreApplication::setApplicationName(QStringLiteral("ventorix-schedule"));
  const schedule::Options options = schedule::ParseCommandLine(*application);
  return options.report ? RunReport(options) : schedule::RunCsv(options);
}
