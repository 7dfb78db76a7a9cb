// ventorix-schedule: the outdoor air of every room of a schedule, and the building's total.
#include <QCoreApplication>

#include <csignal>

#include "programs/ventorix-schedule/csv_command.h"
#include "programs/ventorix-schedule/report_program.h"
#include "programs/ventorix-schedule/schedule_options.h"

int main(int argc, char** argv) {
  // Past a file-size limit a write then fails with EFBIG, which is said, rather than killing
  // the program without a word.
  std::signal(SIGXFSZ, SIG_IGN);
  // The report draws with Qt Gui, whose libraries (EGL, X11, fontconfig, freetype and more)
  // are most of what a program loads at its start: ventorix-schedule-report draws it, in place
  // of this program, so that a run without --report loads none of them (a two-row schedule:
  // 19 libraries initialised rather than 48, LD_DEBUG=libs).
  if (schedule::AsksForReport(argc, argv)) {
    return schedule::ExecReportProgram(argv);
  }
  const QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("ventorix-schedule"));
  return schedule::RunCsv(schedule::ParseCommandLine(application));
}
