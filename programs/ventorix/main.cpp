#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "calculator/window/module1.h"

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

int main(int /*argc*/, char** argv) {
  if (!HasDisplay()) {
    std::fputs(
        "Ventorix Estimator needs a graphical desktop, and none was found "
        "(DISPLAY and WAYLAND_DISPLAY are not set).\n",
        stderr);
    return 1;
  }
  // The program takes no arguments. Qt would read its own from the command line (-style,
  // -qwindowtitle, -qwindowgeometry, -reverse...) and change the caption, the place or the
  // look; it gets the program's name alone.
  int qtArgc = 1;
  char* qtArgv[] = {argv[0], nullptr};
  QApplication application(qtArgc, qtArgv);
  QGuiApplication::setDesktopFileName(QStringLiteral(VENTORIX_APP_ID));
  return calculator::Module1::Main();
}
