// ventorix-rooms: the room schedule window.
#include <QApplication>
#include <QCommandLineParser>

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "rooms/report_export.h"
#include "rooms/rooms_window.h"
#include "rooms/user_rates.h"

namespace {

// Qt aborts with a core dump where it finds no display; say plainly what is missing instead.
bool HasDisplay() {
  // A variable set to nothing counts as unset: DISPLAY="" alone gives false.
  const auto isSet = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  // One of the three is enough, so QT_QPA_PLATFORM=offscreen passes with no display at all. Only
  // the settings are looked at, not whether a display answers.
  return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  // This has to come before QApplication is constructed, since that is where Qt would abort. It
  // also comes before the parser, so --help and --version need one of these variables too.
  if (!HasDisplay()) {
    std::fputs(
        "ventorix-rooms needs a graphical desktop, and none was found "
        "(DISPLAY and WAYLAND_DISPLAY are not set).\n",
        stderr);
    return 1;
  }
  QApplication application(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Orvanta"));
  QApplication::setApplicationName(QStringLiteral("VentorixRooms"));
  QApplication::setApplicationVersion(QStringLiteral(VENTORIX_VERSION));
  QGuiApplication::setDesktopFileName(QStringLiteral(VENTORIX_ROOMS_ID));

  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("Shows a room schedule (CSV) with each room's outdoor air, its air systems "
                     "and its problems, for editing."));
  parser.addHelpOption();
  parser.addVersionOption();
  const QCommandLineOption rates(
      QStringLiteral("rates"),
      QStringLiteral("Rate the rooms by this rate table of your own (CSV), as ventorix-schedule "
                     "--rates does, for this run; File > Rate Table... chooses one to keep. No "
                     "published edition's rates come with the program."),
      QStringLiteral("FILE"));
  parser.addOption(rates);
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The schedule to open."),
                               QStringLiteral("[FILE]"));
  // Ends the program itself after --help, --version or an unknown option, so what follows sees
  // only a command line that parsed. --version prints the name and version set above.
  parser.process(application);

  // A table that can't be used is said before any window, each fault at its place.
  std::shared_ptr<const schedule::RateLookup> table;
  if (parser.isSet(rates)) {
    auto read = rooms::ReadUserRates(QFile::encodeName(parser.value(rates)).toStdString());
    if (const auto* faults = std::get_if<std::vector<std::string>>(&read)) {
      for (const std::string& fault : *faults) {
        std::fprintf(stderr, "ventorix-rooms: %s\n", fault.c_str());
      }
      // 2 marks an unusable rate table, apart from the 1 for no display.
      return 2;
    }
    table = std::get<std::shared_ptr<const schedule::RateLookup>>(std::move(read));
  }

  rooms::RoomsWindow window(&rooms::WriteReportPdf);
  // Without --rates the table is null and SetRates is not called. With it, the rates are set
  // before Open, so they are in place when the schedule is read.
  if (table) {
    window.SetRates(std::move(table));
  }
  window.show();
  if (!parser.positionalArguments().isEmpty()) {
    window.Open(parser.positionalArguments().front());
  }
  // The window is declared after the application, so it is destroyed first, as Qt needs of
  // widgets.
  return QApplication::exec();
}
