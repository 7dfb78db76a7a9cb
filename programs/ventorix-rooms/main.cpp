// ventorix-rooms: the room schedule window.
#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>
#include <cstdlib>

#include "rooms/report_export.h"
#include "rooms/rooms_window.h"

namespace {

// Qt aborts with a core dump where it finds no display; say plainly what is missing instead.
bool HasDisplay() {
  const auto isSet = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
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
  parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The schedule to open."),
                               QStringLiteral("[FILE]"));
  parser.process(application);

  rooms::RoomsWindow window(&rooms::WriteReportPdf);
  window.show();
  if (!parser.positionalArguments().isEmpty()) {
    window.Open(parser.positionalArguments().front());
  }
  return QApplication::exec();
}
