// Screenshots of the real window on a private X server at 96 dots per inch, kept as test
// artefacts: first start, a per-person result and a per-area result.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#include "calculator/window/frm_ventorix.h"
#include "tests/settings/memory_settings_store.h"
#include "tests/support/x11_session.h"
#include "window_driving.h"

namespace calculator {

class ScreenshotTest : public QObject {
  Q_OBJECT

 private:
  // Takes what the X server shows of the window, saves it and hands it back.
  QImage Shoot(frmVentorix& window, const QString& name) {
    // A repaint draws and hands the pixels to the X server before it returns, and the grab that
    // follows on the same connection is served after them: there is nothing to wait for.
    QCoreApplication::processEvents();
    window.repaint();
    const QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    QDir().mkpath(QStringLiteral(VENTORIX_SCREENSHOT_DIR));
    const QString path = QStringLiteral(VENTORIX_SCREENSHOT_DIR "/") + name + ".png";
    if (!shot.save(path)) {
      qWarning("could not save %s", qPrintable(path));
    }
    return shot;
  }
  static bool HasYellowText(const QImage& shot, const QRect& where) {
    for (int y = where.top(); y <= where.bottom(); ++y) {
      for (int x = where.left(); x <= where.right(); ++x) {
        const QColor colour = shot.pixelColor(x, y);
        if (colour.red() > 160 && colour.green() > 160 && colour.blue() < 100) {
          return true;
        }
      }
    }
    return false;
  }

  const QRect resultBox_{332, 108, 53, 22};
  const QColor navy_{0, 0, 128};

 private slots:
  void firstStart() {
    settings::MemorySettingsStore store;
    frmVentorix window(store);
    window.LoadAndShow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = Shoot(window, QStringLiteral("first-start"));
    QCOMPARE(shot.size(), QSize(390, 142));
    QCOMPARE(shot.pixelColor(resultBox_.right() - 6, resultBox_.center().y()), navy_);
  }

  void aResult_data() {
    QTest::addColumn<QString>("applicationClass");
    QTest::addColumn<QString>("specificApplication");
    QTest::addColumn<QString>("quantityBox");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("result");
    QTest::newRow("per-person") << "Off"
                                << "Offi"
                                << "txtPEOPLE"
                                << "12"
                                << " 240";
    QTest::newRow("per-area") << "Pu"
                              << "Co"
                              << "txtAREA"
                              << "1000"
                              << " 50";
  }

  void aResult() {
    QFETCH(QString, applicationClass);
    QFETCH(QString, specificApplication);
    QFETCH(QString, quantityBox);
    QFETCH(QString, quantity);
    QFETCH(QString, result);
    settings::MemorySettingsStore store;
    frmVentorix window(store);
    window.LoadAndShow();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Pick(window, "cboAPP", applicationClass);
    Pick(window, "cboSAP", specificApplication);
    QTest::keyClicks(window.findChild<QLineEdit*>(quantityBox), quantity);
    QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("txtOA"))->text(), result);
    const QImage shot = Shoot(window, QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(shot.size(), QSize(390, 142));
    QVERIFY(HasYellowText(shot, resultBox_));
  }
};

}  // namespace calculator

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
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
  QApplication application(argc, argv);
  calculator::ScreenshotTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "screenshot_test.moc"
