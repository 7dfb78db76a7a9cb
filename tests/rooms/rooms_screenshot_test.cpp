// A screenshot of the schedule window on a private X server at 96 dots per inch, a schedule
// with problems open and the first one chosen, at the window's default size, kept as a test
// artefact beside the calculator's (docs/rooms.png is a copy).
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#include "rooms/problem_look.h"
#include "rooms/rooms_window.h"
#include "tests/support/x11_session.h"

namespace rooms {

class RoomsScreenshotTest : public QObject {
  Q_OBJECT

 private slots:
  void aScheduleWithProblems() {
    RoomsWindow window([](const schedule::ScheduleDocument&, const ReportSource&,
                          const QString&) -> std::optional<QString> { return std::nullopt; });
    // At the default size, as a newcomer first sees it.
    QCOMPARE(window.size(), QSize(1000, 700));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy finished(&window, &RoomsWindow::loadFinished);
    QVERIFY(window.Open(QStringLiteral(VENTORIX_GOLDEN_DIR "/systems_bad_room.csv")));
    QVERIFY(!finished.isEmpty() || finished.wait(20000));
    QTest::keyClick(&window, Qt::Key_F8);
    // A repaint draws and hands the pixels to the X server before it returns; the grab on the
    // same connection is served after them.
    QCoreApplication::processEvents();
    window.repaint();
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    QDir().mkpath(QStringLiteral(VENTORIX_SCREENSHOT_DIR));
    QVERIFY(shot.save(QStringLiteral(VENTORIX_SCREENSHOT_DIR "/rooms-problem.png")));
    QCOMPARE(shot.size(), QSize(1000, 700));
    // The rows with a problem are drawn in their background (and the icon beside them).
    int marked = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        marked += shot.pixelColor(x, y) == ProblemBackground() ? 1 : 0;
      }
    }
    QVERIFY2(marked > 2000, qPrintable(QString::number(marked)));
  }
};

}  // namespace rooms

int main(int argc, char** argv) {
  calculator::testing::X11Session session(96);
  if (!session.Started()) {
    std::fputs("Xvfb did not start\n", stderr);
    return 1;
  }
  setenv("DISPLAY", session.name().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  unsetenv("QT_SCALE_FACTOR");
  QTemporaryDir config;
  setenv("XDG_CONFIG_HOME", config.path().toLocal8Bit().constData(), 1);
  QApplication application(argc, argv);
  rooms::RoomsScreenshotTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "rooms_screenshot_test.moc"
