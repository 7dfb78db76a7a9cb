// The real window, headless, against an in-memory store and the real QSettings store under a
// folder of the test's own.
#include "calculator/window/frm_ventorix.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <functional>
#include <iterator>
#include <memory>

#include "calculator/window/module1.h"
#include "settings/qsettings_store.h"
#include "tests/settings/memory_settings_store.h"
#include "tests/support/case_compare.h"
#include "tests/support/garbage_settings.h"
#include "window_driving.h"

namespace calculator {
namespace {

// QColor equality compares the colour spec and alpha as well as the three channels, so a palette
// entry matches these only when it is the same opaque RGB colour.
const QColor kNavy(0, 0, 128);
const QColor kYellow(255, 255, 0);

}  // namespace

// Qt Test runs the private slots as the tests, with initTestCase once at the start and init before
// each of them; the helpers above stay out of the slots section so that they are not run as tests.
// A test opens a window, finds its controls by object name, drives them with key, mouse or
// hand-built events and reads the outcome back from the controls, the store or the clipboard.
// Object names, list entries and stored keys are therefore part of what is tested, and renaming
// one breaks tests here.
class FrmVentorixTest : public QObject {
  Q_OBJECT

 private:
  // The stored values must be in the store before the window loads, since LoadAndShow is where the
  // tests expect them to take effect. Values are only added here; a test that opens several
  // windows with different values has to reset store_ between them. The window is destroyed with
  // the returned pointer, before store_ is.
  std::unique_ptr<frmVentorix> Open(std::map<std::string, std::string> stored = {}) {
    for (const auto& [key, text] : stored) {
      store_.Preset(key, text);
    }
    auto window = std::make_unique<frmVentorix>(store_);
    window->LoadAndShow();
    window->activateWindow();
    // QVERIFY returns from the enclosing function with a plain return, which would not compile in
    // a function that returns a pointer, so it sits in a lambda of its own. A failure is recorded,
    // but Open still goes on and returns the window. The wait matters because focus checks and key
    // presses sent to the focus widget need an active window.
    [&] { QVERIFY(QTest::qWaitForWindowActive(window.get())); }();
    return window;
  }
  // The search covers nested children and matches the type as well as the name, so a control of
  // another type counts as missing. Asking for QWidget accepts any kind of control.
  template <typename Control>
  static Control* Find(frmVentorix& window, const char* name) {
    auto* control = window.findChild<Control*>(QString::fromLatin1(name));
    if (control == nullptr) {
      // qFatal ends the whole run, so callers can use the pointer without a null check.
      qFatal("no control %s", name);
    }
    return control;
  }
  // Returns an empty string when no widget has the focus, so a lost focus shows up as a failed
  // comparison and not as a crash.
  static QString FocusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
  }

  // Windows are given this object by reference in their constructor, so it must outlive them.
  // Tests keep their windows in local variables, which are gone before the next reset.
  settings::MemorySettingsStore store_;
  // The directory and what was written into it are removed when the test object is destroyed. Only
  // the tests that use the real store write here.
  QTemporaryDir folder_;

 private slots:
  void initTestCase() {
    QVERIFY(folder_.isValid());
    // The path applies to QSettings objects created after this call, so it has to be set before
    // any test builds a QSettingsStore.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_.path());
    // The expected pixel geometry and text widths hold only at 96 dpi, where an 8.25 point font is
    // 8.25 x 96 / 72 = 11 pixels high. A failure here stops the run before the tests give
    // misleading geometry errors.
    QCOMPARE(QGuiApplication::primaryScreen()->logicalDotsPerInch(), 96.0);
  }
  // Assigning a new store replaces the contents and the log but leaves the object at the same
  // address.
  void init() { store_ = settings::MemorySettingsStore(); }

  // With nothing stored, the window falls back to the first class and its first specific
  // application, complete with that entry's rate, and not to an empty selection. The result is a
  // plain 0 because no quantity has been entered.
  void firstStartShowsTheFirstEntries() {
    auto window = Open();
    QCOMPARE(window->windowTitle(), QStringLiteral("Ventorix Estimator RE:ASHRAE Standard 62-89"));
    QCOMPARE(window->pos(), QPoint(0, 0));
    QCOMPARE(Find<QComboBox>(*window, "cboAPP")->currentText(),
             QStringLiteral("Dry Cleaners,Laundries"));
    QCOMPARE(Find<QComboBox>(*window, "cboAPP")->count(), 15);
    QCOMPARE(Find<QComboBox>(*window, "cboSAP")->currentText(),
             QStringLiteral("Commercial Laundry"));
    QCOMPARE(Find<QLineEdit>(*window, "txtCFMP")->text(), QStringLiteral("25"));
    QCOMPARE(Find<QLineEdit>(*window, "txtOA")->text(), QStringLiteral("0"));
    // The first entry has a rate per person, so only the people pair and its rate pair may show.
    // The area and room controls occupy the same places, and showing two sets at once would draw
    // one over the other.
    for (const char* name : {"lblPEOPLE", "txtPEOPLE", "lblCFMP", "txtCFMP"}) {
      QVERIFY2(Find<QWidget>(*window, name)->isVisible(), name);
    }
    for (const char* name : {"lblAREA", "txtAREA", "lblCFMA", "txtCFMA", "lblROOMS", "txtROOMS",
                             "lblCFMR", "txtCFMR"}) {
      QVERIFY2(!Find<QWidget>(*window, name)->isVisible(), name);
    }
    QCOMPARE(FocusName(), QStringLiteral("cboAPP"));
  }

  // Picking a class fills the second list but selects nothing in it; picking the specific
  // application then fills the rate and moves the focus to the quantity box. From there each key
  // recalculates at once: 1 x 20 gives 20, then 12 x 20 gives 240. A calculated positive result
  // carries a leading blank.
  void aTypedCalculation() {
    auto window = Open();
    Pick(*window, "cboAPP", "Off");
    QCOMPARE(Find<QComboBox>(*window, "cboSAP")->currentIndex(), -1);
    Pick(*window, "cboSAP", "Offi");
    QCOMPARE(Find<QLineEdit>(*window, "txtCFMP")->text(), QStringLiteral("20"));
    QCOMPARE(FocusName(), QStringLiteral("txtPEOPLE"));
    auto* result = Find<QLineEdit>(*window, "txtOA");
    // The key goes to whatever has the focus, so this also proves that the pick moved the focus to
    // a box that takes the typing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    QCOMPARE(result->text(), QStringLiteral(" 20"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
    QCOMPARE(result->text(), QStringLiteral(" 240"));
  }

  // A pick with the mouse from the open list runs the pick as the keyboard's does.
  void aMousePickFromTheOpenList() {
    auto window = Open();
    auto* classes = Find<QComboBox>(*window, "cboAPP");
    classes->showPopup();
    QAbstractItemView* entries = classes->view();
    // QTRY_VERIFY keeps processing events until the condition holds or its time runs out, because
    // the list may open only after showPopup has returned.
    QTRY_VERIFY(entries->isVisible());
    const QModelIndex offices = classes->model()->index(4, 0);
    QCOMPARE(offices.data().toString(), QStringLiteral("Offices"));
    const QPoint where = entries->visualRect(offices).center();
    // The open list makes the entry under a moving mouse the current one, and releasing the button
    // picks the current entry, so the move has to come before the click.
    QTest::mouseMove(entries->viewport(), where);
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    QTRY_VERIFY(!entries->isVisible());
    QCOMPARE(classes->currentText(), QStringLiteral("Offices"));
    auto* specifics = Find<QComboBox>(*window, "cboSAP");
    QCOMPARE(specifics->count(), 5);
    QCOMPARE(specifics->itemText(0), QStringLiteral("Office Space"));
    // As with the keyboard, a new class leaves the specific application open, even though the list
    // has been refilled.
    QCOMPARE(specifics->currentIndex(), -1);
  }

  // Picking the entry that is already selected still counts as a pick: the quantity is emptied and
  // the result falls back from 12 x 25 = 300 to 0. A window that reacted only to index changes
  // would miss this, because the index stays the same.
  void aPickOfTheSelectedEntryRunsThePickAgain() {
    auto window = Open();
    auto* people = Find<QLineEdit>(*window, "txtPEOPLE");
    QTest::keyClicks(people, "12");
    QCOMPARE(Find<QLineEdit>(*window, "txtOA")->text(), QStringLiteral(" 300"));
    auto* specific = Find<QComboBox>(*window, "cboSAP");
    // The signal is emitted by hand since setting the same index again would not send it.
    emit specific->activated(specific->currentIndex());  // what the list does for a re-pick
    QCOMPARE(people->text(), QString());
    QCOMPARE(Find<QLineEdit>(*window, "txtOA")->text(), QStringLiteral("0"));
  }

  void theGeometryMatchesTheLayoutAt96Dpi() {
    auto window = Open();
    QCOMPARE(window->size(), QSize(390, 142));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, so the fixed
    // places below stay valid.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // Positions are relative to the window. The person, area and room controls share their
    // rectangles on purpose, for example {126, 84, 41, 21} for all three quantity boxes, because
    // one set is shown at a time. Geometry can be read from hidden controls too, so no pick is
    // needed.
    const struct {
      const char* name;
      QRect rect;
    } rows[] = {
        {"lblAPP", {8, 38, 113, 21}},     {"cboAPP", {126, 36, 259, 22}},
        {"cboSAP", {126, 60, 259, 22}},   {"Label1", {8, 62, 113, 21}},
        {"lblCFMP", {8, 110, 113, 21}},   {"txtCFMP", {126, 108, 41, 21}},
        {"txtCFMA", {126, 108, 41, 21}},  {"lblCFMA", {8, 110, 113, 21}},
        {"txtCFMR", {126, 108, 41, 21}},  {"lblCFMR", {8, 110, 113, 21}},
        {"txtPEOPLE", {126, 84, 41, 21}}, {"lblPEOPLE", {8, 86, 113, 21}},
        {"txtAREA", {126, 84, 41, 21}},   {"lblAREA", {8, 86, 113, 21}},
        {"txtROOMS", {126, 84, 41, 21}},  {"lblROOMS", {8, 86, 113, 21}},
        {"txtOA", {332, 108, 53, 22}},    {"lblOA", {174, 110, 157, 17}},
        {"cmdClose", {324, 4, 57, 22}},
    };
    for (const auto& row : rows) {
      COMPARE_CASE(Find<QWidget>(*window, row.name)->geometry(), row.rect, row.name);
    }
  }

  void theWindowScalesWithTheScreen() {
    // Run once as it is and once with QT_SCALE_FACTOR=2: places stay in device-independent
    // pixels, and the drawn window grows with the scale.
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                             : 1.0;
    auto window = Open();
    QCOMPARE(window->devicePixelRatioF(), scale);
    const QPixmap drawn = window->grab();
    // grab returns the picture in device pixels, so a scale of 2 gives 780 by 284, while the size
    // of the Close button below is still read in device-independent pixels.
    QCOMPARE(drawn.size(), QSize(qRound(390 * scale), qRound(142 * scale)));
    QCOMPARE(Find<QWidget>(*window, "cmdClose")->size(), QSize(57, 22));
  }

  void everyTextFitsItsControl() {
    auto window = Open();
    // Hidden labels are checked as well, since findChildren does not look at visibility.
    for (auto* label : window->findChildren<QLabel*>()) {
      const int needed = label->fontMetrics().horizontalAdvance(label->text());
      QVERIFY2(needed <= label->width(), qPrintable(label->objectName()));
      QVERIFY2(label->fontMetrics().height() <= label->height(), qPrintable(label->objectName()));
    }
    // A class name wider than the closed list ends in an ellipsis there; the open list shows
    // every name whole.
    auto* classes = Find<QComboBox>(*window, "cboAPP");
    classes->showPopup();
    // The entries are laid out for the open list, so the measurements below wait until it is
    // visible.
    QTRY_VERIFY(classes->view()->isVisible());
    for (int i = 0; i < classes->count(); ++i) {
      const QRect entry = classes->view()->visualRect(classes->model()->index(i, 0));
      const int needed = classes->view()->fontMetrics().horizontalAdvance(classes->itemText(i));
      // Two conditions are needed: the text has to fit the visible part of the list, and the
      // entry's own rectangle has to be wide enough for it.
      QVERIFY2(needed <= classes->view()->viewport()->width(), qPrintable(classes->itemText(i)));
      QVERIFY2(entry.width() >= needed, qPrintable(classes->itemText(i)));
    }
    classes->hidePopup();
    auto* result = Find<QLineEdit>(*window, "txtOA");
    // Only the height is checked for this text. A result may be wider than the box, and
    // aLongResultShowsItsBeginning covers what is shown then.
    result->setText(QStringLiteral(" 999999999999999"));  // the widest plain result
    QVERIFY(result->fontMetrics().height() <= result->height());
    auto* button = Find<QPushButton>(*window, "cmdClose");
    // The size hint depends on the style, so it may exceed the 22 pixel button by up to 2 pixels.
    QVERIFY(button->sizeHint().height() <= button->height() + 2);
    // Keeps at least 15 pixels of the 57 pixel button free beside the caption, so the caption
    // itself may take up to 42.
    QVERIFY(button->fontMetrics().horizontalAdvance(button->text()) + 15 <= button->width());
  }

  // The look of every control as the window is created: font, text colour, background and
  // text, written out here apart from the layout table.
  void fontsColoursAndTexts() {
    auto window = Open();
    // The system colours are named here and not written as RGB values, because they depend on the
    // platform's palette and are looked up when the test runs.
    enum class Ink { Navy, Yellow, Black, SystemButtonText, SystemButtonFace, SystemBase };
    const QPalette system = QApplication::palette();
    const auto colour = [&system](Ink ink) {
      switch (ink) {
        case Ink::Navy:
          return kNavy;
        case Ink::Yellow:
          return kYellow;
        case Ink::Black:
          return QColor(0, 0, 0);
        case Ink::SystemButtonText:
          return system.color(QPalette::Active, QPalette::ButtonText);
        case Ink::SystemButtonFace:
          return system.color(QPalette::Active, QPalette::Button);
        case Ink::SystemBase:
          return system.color(QPalette::Active, QPalette::Base);
      }
      // Not reached for the enumerators above. An invalid QColor would match no control, so an Ink
      // added without a case makes its row fail.
      return QColor();
    };
    using enum Ink;
    const struct {
      const char* name;
      double points;
      bool bold;
      Ink text;
      Ink background;
      const char* caption;  // the text it starts with; nullptr for the lists
    } controls[] = {
        {"lblAPP", 8.25, false, SystemButtonText, SystemButtonFace, "Application Class "},
        {"cboAPP", 8.25, false, Navy, SystemBase, nullptr},
        {"cboSAP", 8.25, false, Navy, SystemBase, nullptr},
        {"Label1", 8.25, false, SystemButtonText, SystemButtonFace, "Specific Application "},
        {"lblCFMP", 8.25, false, SystemButtonText, SystemButtonFace, "cfm / Person "},
        {"txtCFMP", 8.25, true, Navy, SystemBase, ""},
        {"txtCFMA", 8.25, true, Navy, SystemBase, ""},
        {"lblCFMA", 8.25, false, SystemButtonText, SystemButtonFace, "cfm per sq.ft. "},
        {"txtCFMR", 8.25, false, Navy, SystemButtonFace, ""},
        {"lblCFMR", 8.25, false, SystemButtonText, SystemButtonFace, "cfm per Room "},
        {"txtPEOPLE", 8.25, true, Navy, SystemBase, ""},
        {"lblPEOPLE", 8.25, false, SystemButtonText, SystemButtonFace, "No. of People "},
        {"txtAREA", 8.25, true, Navy, SystemBase, ""},
        {"lblAREA", 8.25, false, SystemButtonText, SystemButtonFace, "Area (sq.ft.) "},
        {"txtROOMS", 8.25, true, Navy, SystemBase, ""},
        {"lblROOMS", 8.25, false, SystemButtonText, SystemButtonFace, "No. of Rooms "},
        {"txtOA", 9, true, Yellow, Navy, nullptr},
        {"lblOA", 8.25, false, SystemButtonText, SystemButtonFace, "Suggested Fresh Airflow (cfm)"},
        {"cmdClose", 8.25, false, Black, SystemButtonFace, "Close"},
    };
    // A fresh window, before any pick: the rate boxes show no rate yet.
    auto fresh = std::make_unique<frmVentorix>(store_);
    // The window in use here has been constructed but not loaded, which is why the rate boxes in
    // the table start out empty. In the loaded window txtCFMP would already hold 25.
    for (const auto& row : controls) {
      const QString name = QString::fromLatin1(row.name);
      QWidget* control = Find<QWidget>(*fresh, row.name);
      const QFont font = control->font();
      COMPARE_CASE(font.family(), QStringLiteral("Arial"), name);
      // An exact comparison of doubles works because 8.25 and 9 have exact binary representations.
      QVERIFY2(font.pointSizeF() == row.points, row.name);
      QVERIFY2(font.bold() == row.bold, row.name);
      QVERIFY2(!font.italic() && !font.underline() && !font.strikeOut(), row.name);
      const QPalette palette = control->palette();
      QColor text;
      QColor background;
      // Each kind of control takes its colours from different palette roles, so the roles are
      // chosen by type: WindowText and Window for labels, Text and Base for boxes, ButtonText and
      // Base for lists, ButtonText and Button for the push button. A new kind of control would
      // land in the last branch and needs one of its own.
      if (qobject_cast<QLabel*>(control) != nullptr) {
        text = palette.color(QPalette::WindowText);
        background = palette.color(QPalette::Window);
        COMPARE_CASE(qobject_cast<QLabel*>(control)->text(), QString::fromLatin1(row.caption),
                     name);
      } else if (auto* box = qobject_cast<QLineEdit*>(control)) {
        text = palette.color(QPalette::Text);
        background = palette.color(QPalette::Base);
        // The result box has no caption in its row either, so its starting text is not compared
        // here.
        if (row.caption != nullptr) {
          COMPARE_CASE(box->text(), QString::fromLatin1(row.caption), name);
        }
      } else if (qobject_cast<QComboBox*>(control) != nullptr) {
        text = palette.color(QPalette::ButtonText);
        background = palette.color(QPalette::Base);
        // Text and ButtonText must agree, so the colour does not depend on which of the two roles
        // is used to draw an entry.
        COMPARE_CASE(palette.color(QPalette::Text), text, name);
      } else {
        text = palette.color(QPalette::ButtonText);
        background = palette.color(QPalette::Button);
        COMPARE_CASE(qobject_cast<QPushButton*>(control)->text(), QString::fromLatin1(row.caption),
                     name);
      }
      QVERIFY2(text == colour(row.text), qPrintable(name + " text " + text.name()));
      QVERIFY2(background == colour(row.background),
               qPrintable(name + " background " + background.name()));
    }
    // font() returns the family that was asked for, while QFontInfo reports the one really in use.
    // Liberation Sans is accepted because it has the same character widths as Arial, so the checks
    // on text widths still hold.
    const QString face = QFontInfo(Find<QWidget>(*window, "txtOA")->font()).family();
    QVERIFY2(face == "Arial" || face == "Liberation Sans", qPrintable(face));

    auto* result = Find<QLineEdit>(*window, "txtOA");
    QCOMPARE(result->toolTip(), QStringLiteral("Airflow (cfm)"));
    // The rate per room box looks the same disabled as enabled, with the button colour behind it,
    // while the rate per person box keeps the normal box colour. The default disabled palette
    // would not ensure either.
    QCOMPARE(
        Find<QLineEdit>(*window, "txtCFMR")->palette().color(QPalette::Disabled, QPalette::Base),
        system.color(QPalette::Button));
    QCOMPARE(
        Find<QLineEdit>(*window, "txtCFMP")->palette().color(QPalette::Disabled, QPalette::Base),
        system.color(QPalette::Base));
    QCOMPARE(Find<QLabel>(*window, "lblOA")->alignment() & Qt::AlignHorizontal_Mask,
             Qt::AlignRight);
    // Only direct children of the window are looked at, which leaves out the inner widgets Qt
    // creates inside the lists. The result box is the one control with a tool tip while no
    // quantity is marked.
    for (QWidget* control : window->findChildren<QWidget*>()) {
      if (control != result && control->parent() == window.get()) {
        QVERIFY2(control->toolTip().isEmpty(), qPrintable(control->objectName()));
      }
    }
    for (auto* combo : window->findChildren<QComboBox*>()) {
      QVERIFY2(!combo->isEditable(), qPrintable(combo->objectName()));
    }
  }

  void theFrameOffersOnlyTheCloseBox() {
    auto window = Open();
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->windowIcon().isNull());
    // value(0) yields an invalid size when the icon has no sizes, so a missing icon fails the
    // comparison and does not read past the end of the list.
    QCOMPARE(window->windowIcon().availableSizes().value(0), QSize(32, 32));
  }

  // The accessible names equal the label captions without their trailing blank: "Application Class
  // " on screen becomes "Application Class" for the reader. Controls hidden at the start are
  // covered too.
  void everyControlIsNamedForScreenReaders() {
    auto window = Open();
    const struct {
      const char* label;
      const char* control;
      const char* name;
    } rows[] = {{"lblAPP", "cboAPP", "Application Class"},
                {"Label1", "cboSAP", "Specific Application"},
                {"lblPEOPLE", "txtPEOPLE", "No. of People"},
                {"lblAREA", "txtAREA", "Area (sq.ft.)"},
                {"lblROOMS", "txtROOMS", "No. of Rooms"},
                {"lblCFMP", "txtCFMP", "cfm / Person"},
                {"lblCFMA", "txtCFMA", "cfm per sq.ft."},
                {"lblCFMR", "txtCFMR", "cfm per Room"},
                {"lblOA", "txtOA", "Suggested Fresh Airflow (cfm)"}};
    for (const auto& row : rows) {
      QWidget* control = Find<QWidget>(*window, row.control);
      COMPARE_CASE(Find<QLabel>(*window, row.label)->buddy(), control, row.label);
      COMPARE_CASE(control->accessibleName(), QString::fromLatin1(row.name), row.control);
      // In a label with a buddy an ampersand would be taken as a shortcut marker: it would vanish
      // from the caption and underline the next letter.
      QVERIFY2(!Find<QLabel>(*window, row.label)->text().contains('&'), row.label);
    }
    QCOMPARE(Find<QWidget>(*window, "cmdClose")->accessibleName(), QStringLiteral("Close"));
  }

  // The rate box is visible between the second list and the quantity box in the window, yet Tab
  // passes over it. The test walks the chain in both directions because the result box is a stop
  // that passes the focus on, and each direction reaches it from a different neighbour.
  void theTabChainSkipsLabelsAndRateBoxes() {
    auto window = Open();
    QCOMPARE(FocusName(), QStringLiteral("cboAPP"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("cboSAP"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("txtPEOPLE"));
    // On to the result box, which hands the focus straight back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(FocusName(), QStringLiteral("txtPEOPLE"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(FocusName(), QStringLiteral("cboSAP"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(FocusName(), QStringLiteral("cboAPP"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(FocusName(), QStringLiteral("cmdClose"));
    // Backward from the Close button reaches the result box, which hands the focus on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(FocusName(), QStringLiteral("txtPEOPLE"));
  }

  // Where the focus goes depends on the state and not on where it came from. With a specific
  // application selected it goes to the quantity box, although it was on the class list before the
  // click; after a class pick alone no quantity box is in use, and it goes to the class list.
  void aClickIntoTheResultBoxMovesTheFocusOn() {
    auto window = Open();
    auto* result = Find<QLineEdit>(*window, "txtOA");
    QTest::mouseClick(result, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(FocusName(), QStringLiteral("txtPEOPLE"));
    QVERIFY(!result->hasSelectedText());
    Pick(*window, "cboAPP", "Off");
    QTest::mouseClick(result, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(FocusName(), QStringLiteral("cboAPP"));
    // The keys are sent straight to the box, bypassing the focus, so this tests the box itself and
    // not just the focus rule.
    QTest::keyClicks(result, "99");  // a stray key press changes nothing
    QCOMPARE(result->text(), QStringLiteral("0"));
  }

  void theCloseButtonHighlights() {
    auto window = Open();
    auto* button = Find<QPushButton>(*window, "cmdClose");
    const QFont normalFont = button->font();
    const QColor normalText = button->palette().color(QPalette::ButtonText);
    QCOMPARE(normalText, QColor(Qt::black));
    QVERIFY(!normalFont.bold());
    // The events are built by hand and sent directly, so the test does not depend on a real
    // pointer or on where the window lies.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &enter);
    // A second enter without a leave in between must not save the bold navy look as the normal
    // one; if it did, the leave below would restore the wrong font and colour.
    QApplication::sendEvent(button, &enter);
    QVERIFY(button->font().bold());
    QCOMPARE(button->font().pointSizeF(), 8.25);
    QCOMPARE(button->palette().color(QPalette::ButtonText), kNavy);
    QApplication::sendEvent(button, &leave);
    QCOMPARE(button->font(), normalFont);
    QCOMPARE(button->palette().color(QPalette::ButtonText), normalText);
    // A leave without a matching enter must leave the normal look alone.
    QApplication::sendEvent(button, &leave);
    QCOMPARE(button->font(), normalFont);
    QCOMPARE(button->text(), QStringLiteral("Close"));
    QCOMPARE(button->iconSize(), QSize(15, 16));
  }

  // The keys are sent from a list and from an edit box, because each handles keys in its own way
  // before passing them on to the window. Return and Enter are separate key codes, for the main
  // keyboard and the number pad.
  void enterAndEscapeNeverPressClose() {
    auto window = Open();
    auto* button = Find<QPushButton>(*window, "cmdClose");
    QSignalSpy clicks(button, &QPushButton::clicked);
    for (const char* name : {"cboAPP", "txtPEOPLE"}) {
      Find<QWidget>(*window, name)->setFocus();
      for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
      }
    }
    QCOMPARE(clicks.count(), 0);
    QVERIFY(window->isVisible());
  }

  // Every way of closing stores what it must, in order, once: the Close button (which hides
  // the window before storing), the frame's close box, and a close while minimized (which keeps
  // the stored position).
  void everyCloseStoresInOrder() {
    using Writes = std::vector<std::string>;
    // A row gives the stored values, the way of closing and the exact writes expected. Edges are
    // stored in units of 1/15 pixel: a window moved to (30, 45) writes 30 x 15 = 450 and 45 x 15 =
    // 675, and a stored 1500 and 600 come back unchanged by way of pixel position (100, 40).
    const struct {
      const char* name;
      std::map<std::string, std::string> stored;
      std::function<void(frmVentorix&)> close;
      // True demands that the window is already hidden when Unloaded arrives; false demands
      // nothing.
      bool hiddenBeforeStoring;
      Writes writes;
    } rows[] = {
        {"Close button",
         {{"frmVentorix-Left", "1500"}, {"frmVentorix-Top", "600"}},
         [](frmVentorix& window) {
           // The class is picked without a specific application, so the second list has no
           // selection and its index is written as -1.
           Pick(window, "cboAPP", "Off");
           QTest::mouseClick(Find<QPushButton>(window, "cmdClose"), Qt::LeftButton);
         },
         true,
         {"write frmVentorix-Left=1500", "write frmVentorix-Top=600", "write Ventorix-cboAPP=4",
          "write Ventorix-cboSAP=-1"}},
        {"close box",
         {},
         [](frmVentorix& window) {
           window.move(30, 45);
           QVERIFY(window.close());
         },
         false,
         {"write frmVentorix-Left=450", "write frmVentorix-Top=675", "write Ventorix-cboAPP=0",
          "write Ventorix-cboSAP=0"}},
        {"minimized",
         {{"frmVentorix-Left", "1500"}, {"frmVentorix-Top", "600"}},
         [](frmVentorix& window) {
           // A minimized window has no useful position, so the two edges are not written and the
           // stored ones stay as they were. The list selections are still written.
           window.showMinimized();
           QVERIFY(window.isMinimized());
           window.close();
         },
         false,
         {"write Ventorix-cboAPP=0", "write Ventorix-cboSAP=0"}},
    };
    for (const auto& row : rows) {
      // Clears the values and the log of the row before. This may happen only here, after the
      // previous row's window has been destroyed at the end of its pass.
      init();
      auto window = Open(row.stored);
      // Starts as true, so a row that requires a hidden window also fails if the handler never
      // runs.
      bool visibleWhenUnloaded = true;
      connect(window.get(), &frmVentorix::Unloaded, this,
              [&] { visibleWhenUnloaded = window->isVisible(); });
      QSignalSpy unloaded(window.get(), &frmVentorix::Unloaded);
      row.close(*window);
      // Exactly one signal is required: closing must not run the unload a second time, as it could
      // if hiding and closing both led to it.
      QVERIFY2(unloaded.count() == 1, row.name);
      QVERIFY2(!window->isVisible(), row.name);
      if (row.hiddenBeforeStoring) {
        QVERIFY2(!visibleWhenUnloaded, row.name);
      }
      const auto& log = store_.Log();
      Writes writes;
      // The filter keeps only the writes, and comparing whole vectors then catches a missing,
      // additional, repeated or reordered one.
      std::copy_if(log.begin(), log.end(), std::back_inserter(writes),
                   [](const std::string& entry) { return entry.starts_with("write "); });
      QVERIFY2(writes == row.writes, row.name);
    }
  }

  void storedEdgesPlaceTheWindow() {
    // Stored edges are divided by 15: -60 gives -4, so a slightly negative position is kept, and
    // 600 gives 40. Text that is no number, an empty value and a position far outside the screen
    // give 0. Each edge is judged by itself: a bad left edge leaves the good top edge at 40.
    const struct {
      const char* left;
      const char* top;
      QPoint expected;
    } rows[] = {{"-60", "-60", {-4, -4}},
                {"abc", "12abc", {0, 0}},
                {"", "600", {0, 40}},
                {"-999999", "600", {0, 0}},
                {"1e30", "1e30", {0, 0}}};
    for (const auto& row : rows) {
      // Open only adds values, so the store is emptied for each row.
      store_ = settings::MemorySettingsStore();
      auto window = Open({{"frmVentorix-Left", row.left}, {"frmVentorix-Top", row.top}});
      const QString edges = QStringLiteral("left '%1', top '%2'").arg(row.left, row.top);
      COMPARE_CASE(window->pos(), row.expected, edges);
      // A bad position must not stop the rest of loading, and the class list filled with its 15
      // entries shows that it did not.
      COMPARE_CASE(Find<QComboBox>(*window, "cboAPP")->count(), 15, edges);
    }
  }

  void theRealStoreKeepsTheValuesForTheNextStart() {
    settings::QSettingsStore store;
    {
      // The inner block destroys the first window before the second one loads, so the values can
      // reach the second only through the store.
      frmVentorix window(store);
      window.LoadAndShow();
      window.move(100, 40);
      Pick(window, "cboAPP", "Off");
      Pick(window, "cboSAP", "T");
      window.close();
    }
    frmVentorix window(store);
    window.LoadAndShow();
    QCOMPARE(window.pos(), QPoint(100, 40));
    QCOMPARE(Find<QComboBox>(window, "cboSAP")->currentText(),
             QStringLiteral("Telecommunication Centers"));
    // Reads the values with a separate QSettings object, which pins down the group, key names and
    // number format as well: 100 pixels are stored as 1500, and the third specific application as
    // index 2. Changing any of these would lose the values users have already saved.
    QSettings file(QSettings::NativeFormat, QSettings::UserScope, "Orvanta", "Orvanta");
    QCOMPARE(file.value("Settings/frmVentorix-Left").toString(), QStringLiteral("1500"));
    QCOMPARE(file.value("Settings/Ventorix-cboSAP").toString(), QStringLiteral("2"));
    window.close();
  }

  // Whatever the settings file holds, the lists are filled and the window works; a sound file
  // written after them shows that each file written here is the one read.
  void aGarbageSettingsFileStillFillsTheLists() {
    // The folder may not exist yet when this test runs alone, and QFile does not create missing
    // folders.
    QVERIFY(QDir(folder_.path()).mkpath("Orvanta"));
    // Returns true only if the whole content was accepted. The file is closed, and its buffer
    // flushed, when the local QFile goes out of scope, so the content is in place before a window
    // loads.
    const auto writeSettings = [this](const QByteArray& content) {
      QFile file(folder_.filePath("Orvanta/Orvanta.conf"));
      return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
             file.write(content) == content.size();
    };
    settings::QSettingsStore store;
    for (const auto& [name, content] : testing::GarbageSettingsFiles()) {
      QVERIFY2(writeSettings(QByteArray::fromStdString(content)), name.c_str());
      frmVentorix window(store);
      window.LoadAndShow();
      QVERIFY2(Find<QComboBox>(window, "cboAPP")->count() == 15, name.c_str());
      Pick(window, "cboAPP", "Off");
      Pick(window, "cboSAP", "Office");
      // setText is used here in place of key presses; the result follows any change of the text,
      // not just typed ones.
      Find<QLineEdit>(window, "txtPEOPLE")->setText(QStringLiteral("12"));
      COMPARE_CASE(Find<QLineEdit>(window, "txtOA")->text(), QStringLiteral(" 240"),
                   QString::fromStdString(name));
      // Closing writes the window's own values, and the next pass truncates the file before
      // writing its content, so no file inherits anything from the one before.
      window.close();
    }
    // The indexes count from 0: class 4 is Offices and its entry 2 is Telecommunication Centers.
    // The window could not show this entry if it were reading from another place.
    QVERIFY(writeSettings("[Settings]\nVentorix-cboAPP=4\nVentorix-cboSAP=2\n"));
    frmVentorix window(store);
    window.LoadAndShow();
    QCOMPARE(Find<QComboBox>(window, "cboSAP")->currentText(),
             QStringLiteral("Telecommunication Centers"));
    window.close();
  }

  void theResultCanBeCopied() {
    // The class and specific application are the letters typed to pick them. The result is copied
    // without the leading blank shown in the box, and a fraction is dropped: "1,200" is read as 1,
    // and 1 x .05 = .05 gives 0.
    const struct {
      const char* applicationClass;
      const char* specific;
      const char* quantityBox;
      const char* quantity;
      const char* calculation;
      const char* result;
    } rows[] = {
        {"Off", "Offi", "txtPEOPLE", "12",
         "Offices / Office Space: 12 people x 20 cfm/person = 240 cfm (ASHRAE 62-89)", "240"},
        {"Pu", "Co", "txtAREA", "1000",
         "Public Spaces / Corridors and Utilities: 1000 sq.ft. x .05 cfm/sq.ft. = 50 cfm "
         "(ASHRAE 62-89)",
         "50"},
        {"Ho", "Ba", "txtROOMS", "3",
         "Hotels,Motels,Resorts,Dormitories / Baths: 3 rooms x 35 cfm/room = 105 cfm "
         "(ASHRAE 62-89)",
         "105"},
        {"Ho", "Ba", "txtROOMS", "",
         "Hotels,Motels,Resorts,Dormitories / Baths: 0 rooms x 35 cfm/room = 0 cfm "
         "(ASHRAE 62-89)",
         "0"},
        // The quantity that went into the result, written plainly, not the text typed.
        {"Pu", "Co", "txtAREA", "1,200",
         "Public Spaces / Corridors and Utilities: 1 sq.ft. x .05 cfm/sq.ft. = 0 cfm "
         "(ASHRAE 62-89)",
         "0"},
        {"Off", "Offi", "txtPEOPLE", ".5",
         "Offices / Office Space: 0.5 people x 20 cfm/person = 10 cfm (ASHRAE 62-89)", "10"},
        {"Off", "Offi", "txtPEOPLE", "1e3",
         "Offices / Office Space: 1000 people x 20 cfm/person = 20000 cfm (ASHRAE 62-89)", "20000"},
    };
    for (const auto& row : rows) {
      const QString quantityTyped = QStringLiteral("%1 '%2'").arg(row.quantityBox, row.quantity);
      // Kept in a variable because the checks below take a char pointer, which must stay valid for
      // the whole pass.
      const QByteArray typed = quantityTyped.toUtf8();
      auto window = Open();
      Pick(*window, "cboAPP", row.applicationClass);
      Pick(*window, "cboSAP", row.specific);
      auto* quantity = Find<QLineEdit>(*window, row.quantityBox);
      QTest::keyClicks(quantity, row.quantity);
      // An empty quantity is reached by typing a digit and deleting it, so the calculation really
      // runs over an emptied box and does not just show its starting state.
      if (QString::fromLatin1(row.quantity).isEmpty()) {
        QTest::keyClicks(quantity, "7");
        QTest::keyClick(quantity, Qt::Key_Backspace);
      }
      auto* result = Find<QLineEdit>(*window, "txtOA");
      // The event goes straight to the result box, which opens the menu there. The menu is then
      // found as a child of the window.
      QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(4, 4), QPoint(4, 4));
      QApplication::sendEvent(result, &request);
      auto* menu = window->findChild<QMenu*>();
      QVERIFY2(menu != nullptr, typed.constData());
      QTRY_VERIFY2(menu->isVisible(), typed.constData());
      const auto actions = menu->actions();
      COMPARE_CASE(actions.size(), 2, quantityTyped);
      COMPARE_CASE(actions[0]->text(), QStringLiteral("Copy Result"), quantityTyped);
      COMPARE_CASE(actions[1]->text(), QStringLiteral("Copy Calculation"), quantityTyped);
      COMPARE_CASE(actions[1]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+C")),
                   quantityTyped);
      QVERIFY2(actions[1]->isShortcutVisibleInContextMenu(), typed.constData());
      QVERIFY2(actions[0]->isEnabled() && actions[1]->isEnabled(), typed.constData());
      actions[0]->trigger();
      COMPARE_CASE(QGuiApplication::clipboard()->text(), QString::fromLatin1(row.result),
                   quantityTyped);
      actions[1]->trigger();
      COMPARE_CASE(QGuiApplication::clipboard()->text(), QString::fromLatin1(row.calculation),
                   quantityTyped);
      // The menu is closed first, as an open popup would take the key press meant for the
      // shortcut.
      menu->hide();
      // Without clearing, the text copied by the menu entry would still be there, and the check
      // would pass even if the shortcut did nothing.
      QGuiApplication::clipboard()->clear();
      // The keys go to the class list and not to the result box, which shows that the shortcut
      // works from elsewhere in the window.
      QTest::keyClick(Find<QWidget>(*window, "cboAPP"), Qt::Key_C,
                      Qt::ControlModifier | Qt::ShiftModifier);
      COMPARE_CASE(QGuiApplication::clipboard()->text(), QString::fromLatin1(row.calculation),
                   quantityTyped);
    }
  }

  // A class picked without a specific application shows no rate, so there is no calculation to
  // copy. Both menu entries are disabled, and the shortcut must do nothing as well.
  void nothingIsCopiedWithoutARate() {
    auto window = Open();
    QTest::keyClicks(Find<QLineEdit>(*window, "txtPEOPLE"), "12");
    Pick(*window, "cboAPP", "Off");  // the rate box is emptied; no rate is shown
    // The known text reveals any unwanted copy: an empty or overwritten clipboard would fail the
    // comparison at the end.
    QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(4, 4), QPoint(4, 4));
    QApplication::sendEvent(Find<QLineEdit>(*window, "txtOA"), &request);
    auto* menu = window->findChild<QMenu*>();
    QTRY_VERIFY(menu->isVisible());
    for (QAction* action : menu->actions()) {
      QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    }
    menu->hide();
    QTest::keyClick(Find<QWidget>(*window, "cboAPP"), Qt::Key_C,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("earlier"));
    QCOMPARE(Find<QLineEdit>(*window, "txtOA")->toolTip(), QStringLiteral("Airflow (cfm)"));
  }

  // A quantity not read whole as one number is marked at its box, with what was read; a plain
  // number leaves the window as it always looked.
  void aQuantityNotReadWholeIsMarked() {
    // The notes tell four outcomes apart: only a leading part was read, blanks were left out, the
    // number is negative, or it is out of range. Blanks around a number, a bare decimal point at
    // either end, a plus sign and a complete exponent are read whole and get no mark.
    const struct {
      const char* text;
      const char* note;  // empty: no mark
    } rows[] = {
        {"1,200", "Read as 1: only the part before ',' counts"},
        {"12,5", "Read as 12: only the part before ',' counts"},
        {"1200 m2", "Read as 1200: only the part before 'm' counts"},
        {"1 2", "Read as 12: the blanks inside it are left out"},
        {"abc", "Read as 0: no number at its start"},
        {"1e", "Read as 1: only the part before 'e' counts"},
        {"-5", "Read as -5: a negative quantity"},
        {"1e400", "Not read: the number is beyond the range the calculation holds"},
        {"", ""},
        {"12", ""},
        {"350", ""},
        {"8.2", ""},
        {" 12 ", ""},
        {".5", ""},
        {"5.", ""},
        {"+5", ""},
        {"1e3", ""},
    };
    // One window serves all rows, so a mark left over from the row before is noticed, for instance
    // when the empty text follows "1e400".
    auto window = Open();
    Pick(*window, "cboAPP", "Pu");
    Pick(*window, "cboSAP", "Co");  // per sq.ft.
    auto* area = Find<QLineEdit>(*window, "txtAREA");
    auto* mark = Find<QLabel>(*window, "lblNOTE");
    for (const auto& row : rows) {
      const QString note = QString::fromLatin1(row.note);
      const QString typed = QStringLiteral("'%1'").arg(row.text);
      area->selectAll();
      QTest::keyClick(area, Qt::Key_Delete);
      QTest::keyClicks(area, QString::fromLatin1(row.text));
      // The box must take the text as typed; the odd input is explained by the note and not
      // filtered out.
      COMPARE_CASE(area->text(), QString::fromLatin1(row.text), typed);
      COMPARE_CASE(mark->isVisible(), !note.isEmpty(), typed);
      COMPARE_CASE(mark->toolTip(), note, typed);
      COMPARE_CASE(area->accessibleDescription(), note, typed);
      COMPARE_CASE(area->toolTip(), note, typed);
      if (!note.isEmpty()) {
        // Only the first 8 characters are compared, because the label has limited room and may
        // show a shortened note. They are enough to tell "Read as " from "Not read"; the full
        // wording is checked in the tool tip.
        QVERIFY2(mark->text().startsWith(note.left(8)), qPrintable(typed));
        QVERIFY2(mark->geometry().left() > area->geometry().right(), qPrintable(typed));
      }
    }
    Pick(*window, "cboAPP", "Off");  // a pick empties the box, and the mark goes with it
    QVERIFY(!mark->isVisible());
  }

  // A stray scroll over a list that does not have the focus picks nothing and takes nothing;
  // with the focus, the wheel steps through the entries.
  void theWheelTurnsOnlyAListWithTheFocus() {
    auto window = Open();
    Pick(*window, "cboAPP", "Off");
    Pick(*window, "cboSAP", "Offi");
    auto* people = Find<QLineEdit>(*window, "txtPEOPLE");
    QTest::keyClicks(people, "12");
    auto* classes = Find<QComboBox>(*window, "cboAPP");
    const auto wheel = [](QWidget* target) {
      const QPointF at(target->width() / 2.0, target->height() / 2.0);
      // An angle delta of -120 is one notch of a common mouse wheel, turned towards the user. The
      // event is sent to the list directly, whether or not it has the focus.
      QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                        Qt::NoModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(target, &event);
    };
    // The picks left the focus in the quantity box. A list that reacted here would change the
    // class, which empties the quantity, so the class, focus, quantity and result are all checked.
    wheel(classes);
    QCOMPARE(classes->currentText(), QStringLiteral("Offices"));
    QCOMPARE(FocusName(), QStringLiteral("txtPEOPLE"));
    QCOMPARE(people->text(), QStringLiteral("12"));
    QCOMPARE(Find<QLineEdit>(*window, "txtOA")->text(), QStringLiteral(" 240"));
    classes->setFocus(Qt::TabFocusReason);
    wheel(classes);
    // Only a change is required, not a certain entry, which shows that the first part passed
    // because of the focus and not because the wheel event had no effect at all.
    QVERIFY(classes->currentText() != QStringLiteral("Offices"));
  }

  // The result box shows a long result from its beginning: its end alone would read as
  // another, plausible airflow.
  void aLongResultShowsItsBeginning() {
    auto window = Open();
    Pick(*window, "cboAPP", "Re");
    Pick(*window, "cboSAP", "Ba");  // Basement and Street, .3 per sq.ft.
    // 123456789012 x .3 is 37037036703.6, and the fraction is dropped, not rounded up.
    QTest::keyClicks(Find<QLineEdit>(*window, "txtAREA"), "123456789012");
    auto* result = Find<QLineEdit>(*window, "txtOA");
    QCOMPARE(result->text(), QStringLiteral(" 37037036703"));
    // An edit box scrolls to keep its cursor in view, so a cursor at position 0 keeps the
    // beginning visible.
    QCOMPARE(result->cursorPosition(), 0);
    // Confirms that the text really is too wide for the box; with a shorter one the test would
    // prove nothing.
    QVERIFY(result->fontMetrics().horizontalAdvance(result->text()) > result->width());
  }

  // The number at the start is still read: 12 x 25 gives 300, and a 3 typed in front makes it 312
  // x 25 = 7800. Input of this size must not freeze the window or be cut off.
  void aPastedMegabyteKeepsTheWindowWorking() {
    auto window = Open();
    auto* people = Find<QLineEdit>(*window, "txtPEOPLE");
    people->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("12") +
                                          QString(1 << 20, QLatin1Char('x')));
    QTest::keyClick(people, Qt::Key_V, Qt::ControlModifier);
    // A QLineEdit holds 32767 characters by default, so the full length shows that the box has a
    // higher limit.
    QCOMPARE(people->text().size(), 2 + (1 << 20));
    QCOMPARE(Find<QLineEdit>(*window, "txtOA")->text(), QStringLiteral(" 300"));
    QTest::keyClick(people, Qt::Key_Home);
    QTest::keyClick(people, Qt::Key_3);
    QCOMPARE(Find<QLineEdit>(*window, "txtOA")->text(), QStringLiteral(" 7800"));
    Pick(*window, "cboAPP", "Off");
    QCOMPARE(people->text(), QString());
  }

  // The reference returns the same window on repeated calls and gives it up once it has unloaded.
  // The window must not be deleted within close, since its own code is still running then;
  // deletion waits for the event loop, which QTRY_VERIFY runs. The QPointer turns null by itself
  // when the window is destroyed, so it can be tested without touching freed memory.
  void theWindowReferenceLetsTheWindowGoAfterItsUnload() {
    WindowReference reference;
    QPointer<frmVentorix> window = &reference.Get();
    QCOMPARE(&reference.Get(), window.data());
    window->LoadAndShow();
    window->close();
    QVERIFY(window != nullptr);  // still inside its own unload
    QTRY_VERIFY(window == nullptr);
  }
};

}  // namespace calculator

// Supplies main with a QApplication and runs the slots. The moc include after it is needed because
// the Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(calculator::FrmVentorixTest)
#include "frm_ventorix_test.moc"
