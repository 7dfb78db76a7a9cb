// The room schedule window offscreen, driven as a person drives it: opening, editing and what
// follows, undo, saving (the command line's bytes), the save prompt, rows with problems and the
// Problems list, a save that fails and a file that can't be read.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <cstdlib>

#include "rooms/recent_files.h"
#include "rooms/room_schedule.h"
#include "rooms/systems_model.h"
#include "schedule/air_systems.h"
#include "tests/support/case_compare.h"
#include "window_driving.h"

namespace rooms {
namespace {

using testing::BoxAnswer;
using testing::ColumnNamed;
using testing::OpenAndWait;
using testing::RowsOf;
using testing::RunCommandLine;
using testing::TableOf;
using testing::TypeInCell;

const QString kGolden = QStringLiteral(VENTORIX_GOLDEN_DIR "/");
const QString kWorkbooks = QStringLiteral(VENTORIX_WORKBOOKS_DIR "/");

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
}

// The view's row of the line in the file, as the row headers name rows.
int RowOfLine(const QAbstractItemModel& model, int line) {
  for (int row = 0; row < model.rowCount(); ++row) {
    if (model.headerData(row, Qt::Vertical).toInt() == line) {
      return row;
    }
  }
  qFatal("no row for line %d", line);
}

// A pixel of a glyph's core, which smoothing leaves near the text's colour.
bool IsNear(const QColor& pixel, const QColor& colour) {
  return std::max({std::abs(pixel.red() - colour.red()), std::abs(pixel.green() - colour.green()),
                   std::abs(pixel.blue() - colour.blue())}) <= 24;
}

}  // namespace

class RoomsWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<RoomsWindow> window_;
  QList<QString> reportsWritten_;
  std::optional<schedule::ScheduleDocument> reported_;
  QString reportedSha256_;
  QTemporaryDir work_;

  QTableView& Rooms() { return *window_->findChild<QTableView*>(QStringLiteral("rooms")); }
  QTableView& Systems() { return *window_->findChild<QTableView*>(QStringLiteral("systems")); }
  QListView& Problems() { return *window_->findChild<QListView*>(QStringLiteral("problems")); }
  QString Status() { return window_->findChild<QLabel*>(QStringLiteral("status"))->text(); }
  QAction& ExportAction() { return *window_->findChild<QAction*>(QStringLiteral("exportReport")); }
  QString Work(const QString& name) { return work_.filePath(name); }
  int undoCount() { return window_->findChild<QUndoStack*>()->count(); }
  // A copy of a golden file to edit and save over.
  QString CopyOfGolden(const QString& name) {
    const QString path = Work(name);
    QFile::remove(path);
    QFile::copy(kGolden + name, path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
  }
  QModelIndex Cell(int line, const QString& column) {
    const auto& model = *Rooms().model();
    return model.index(RowOfLine(model, line), ColumnNamed(model, column));
  }

 private slots:
  void init() {
    reportsWritten_.clear();
    reported_.reset();
    window_ = std::make_unique<RoomsWindow>([this](const schedule::ScheduleDocument& document,
                                                   const ReportSource& source,
                                                   const QString& path) -> std::optional<QString> {
      reportsWritten_.push_back(source.scheduleName + QStringLiteral(" > ") + path);
      reported_ = document;
      reportedSha256_ = source.scheduleSha256;
      return std::nullopt;
    });
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

  void cleanup() {
    window_->setWindowModified(false);  // no prompt as the window goes
    window_.reset();
  }

  void startsEmptyAndUntitled() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Untitled[*] - Ventorix Room Schedule"));
    QCOMPARE(Rooms().model()->rowCount(), 0);
    QVERIFY(!ExportAction().isEnabled());
  }

  // Rooms shows the command line's rooms output row for row, Systems its --systems output,
  // each with its header, and the status line sums them up.
  void showsWhatTheCommandLineWrites() {
    const QString path = kGolden + QStringLiteral("systems.csv");
    QVERIFY(OpenAndWait(*window_, path));
    QCOMPARE(window_->windowTitle(), QStringLiteral("systems.csv[*] - Ventorix Room Schedule"));
    QVERIFY(!window_->isWindowModified());
    auto rooms = RowsOf(RunCommandLine({path}).output);
    rooms.removeLast();  // the Total row: the status line gives it
    QCOMPARE(TableOf(*Rooms().model(), true), rooms);
    QCOMPARE(TableOf(*Systems().model(), true),
             RowsOf(RunCommandLine({QStringLiteral("--systems"), path}).output));
    QCOMPARE(Status(), QStringLiteral("5 rooms, 2 systems, 2,110 cfm outdoor air"));
    QVERIFY(ExportAction().isEnabled());
    // A current cell in each table, for the arrow keys and for screen readers.
    QCOMPARE(Rooms().currentIndex(), Rooms().model()->index(0, 0));
    QCOMPARE(Systems().currentIndex(), Systems().model()->index(0, 0));
  }

  void showsTheTitleRowsAboveTheTables() {
    QVERIFY(OpenAndWait(*window_, kGolden + QStringLiteral("title_and_sep.csv")));
    auto* titles = window_->findChild<QLabel*>(QStringLiteral("titles"));
    QVERIFY(titles->isVisible());
    QCOMPARE(titles->text(),
             QStringLiteral("Ventilation schedule\nProject 2026-041, issued 2026-12-01"));
  }

  // An edit recomputes its row, its system and the totals at once; undo and redo step
  // through it, and the modified mark follows.
  void anEditRecomputesAndUndoes() {
    const QString path = CopyOfGolden(QStringLiteral("systems.csv"));
    QVERIFY(OpenAndWait(*window_, path));
    auto& systems = *Systems().model();
    const int outdoorAir = ColumnNamed(systems, QStringLiteral("Outdoor Air (cfm)"));
    TypeInCell(Rooms(), Cell(2, QStringLiteral("Quantity")), QStringLiteral("25"));
    // 25 people at 20 cfm each, in place of 15: AHU-1 gets 1560 - 300 + 500.
    QCOMPARE(Cell(2, QStringLiteral("Airflow (cfm)")).data().toString(), QStringLiteral("500"));
    QCOMPARE(systems.index(0, outdoorAir).data().toString(), QStringLiteral("1760"));
    QCOMPARE(Status(), QStringLiteral("5 rooms, 2 systems, 2,310 cfm outdoor air"));
    QVERIFY(window_->isWindowModified());
    // The whole systems table is what the command line finds in the edited schedule.
    QVERIFY(window_->SaveTo(Work(QStringLiteral("edited.csv"))));
    QCOMPARE(
        TableOf(systems, true),
        RowsOf(RunCommandLine({QStringLiteral("--systems"), Work(QStringLiteral("edited.csv"))})
                   .output));
    TypeInCell(Rooms(), Cell(2, QStringLiteral("Quantity")), QStringLiteral("30"));
    QVERIFY(window_->isWindowModified());

    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QCOMPARE(Cell(2, QStringLiteral("Airflow (cfm)")).data().toString(), QStringLiteral("500"));
    QVERIFY(!window_->isWindowModified());  // as saved
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QCOMPARE(Cell(2, QStringLiteral("Quantity")).data().toString(), QStringLiteral("15"));
    QCOMPARE(systems.index(0, outdoorAir).data().toString(), QStringLiteral("1560"));
    QCOMPARE(Status(), QStringLiteral("5 rooms, 2 systems, 2,110 cfm outdoor air"));
    QVERIFY(window_->isWindowModified());
    QTest::keySequence(window_.get(), QKeySequence::Redo);
    QTest::keySequence(window_.get(), QKeySequence::Redo);
    QCOMPARE(Cell(2, QStringLiteral("Airflow (cfm)")).data().toString(), QStringLiteral("600"));
  }

  // Save writes what the command line writes for the same content, byte for byte: the
  // dialects, titles and sep= lines of the golden files kept.
  void savesTheCommandLinesBytes_data() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"rooms", "title_and_sep", "cr_line_ends", "latin1_notes",
                             "formula_export", "not_rooms"}) {
      QTest::newRow(name) << QString::fromLatin1(name);
    }
  }
  void savesTheCommandLinesBytes() {
    QFETCH(QString, name);
    QVERIFY(OpenAndWait(*window_, CopyOfGolden(name + QStringLiteral(".csv"))));
    QVERIFY(window_->Save());
    QCOMPARE(ReadAll(Work(name + QStringLiteral(".csv"))),
             ReadAll(kGolden + name + QStringLiteral(".expected.csv")));
  }

  // Fields that are not UTF-8 read as the printed report prints them; an edit of another cell
  // leaves their bytes as they were.
  void showsFieldsOfAnyEncodingAsTheReportPrintsThem() {
    const QString path = CopyOfGolden(QStringLiteral("latin1_notes.csv"));
    QVERIFY(OpenAndWait(*window_, path));
    QCOMPARE(Cell(2, QStringLiteral("Notes")).data().toString(),
             QString::fromUtf8("Caf\xC3\xA9 \xC3\xA0 c\xC3\xB4t\xC3\xA9"));
    QCOMPARE(Cell(3, QStringLiteral("Notes")).data().toString(),
             QString::fromUtf8("\xC2\xABsalle\xC2\xBB"));
    TypeInCell(Rooms(), Cell(2, QStringLiteral("Quantity")), QStringLiteral("15"));
    QVERIFY(window_->Save());
    QByteArray byHand = ReadAll(kGolden + QStringLiteral("latin1_notes.csv"));
    byHand.replace("Office Space,12,", "Office Space,15,");
    WriteAll(Work(QStringLiteral("by_hand.csv")), byHand);
    QCOMPARE(ReadAll(path), RunCommandLine({Work(QStringLiteral("by_hand.csv"))}).output);
    QVERIFY(ReadAll(path).contains("15,Caf\xE9 \xE0 c\xF4t\xE9,"));
  }

  // An edited schedule saves as the command line writes the same schedule edited by hand.
  void savesAnEditAsTheCommandLineWritesIt() {
    const QString path = CopyOfGolden(QStringLiteral("title_and_sep.csv"));
    QVERIFY(OpenAndWait(*window_, path));
    TypeInCell(Rooms(), Cell(7, QStringLiteral("Quantity")), QStringLiteral("1500"));
    TypeInCell(Rooms(), Cell(6, QStringLiteral("Notes")), QStringLiteral("south; west"));
    QVERIFY(window_->Save());
    QVERIFY(!window_->isWindowModified());
    QByteArray byHand = ReadAll(kGolden + QStringLiteral("title_and_sep.csv"));
    byHand.replace("Corridors and Utilities;1200;", "Corridors and Utilities;1500;");
    byHand.replace("\"corner; north\"", "\"south; west\"");
    WriteAll(Work(QStringLiteral("by_hand.csv")), byHand);
    QCOMPARE(ReadAll(path), RunCommandLine({Work(QStringLiteral("by_hand.csv"))}).output);
  }

  // Opening another file or closing with unsaved changes asks; each answer does what it says.
  void asksBeforeUnsavedChangesAreLost_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Save") << int(QMessageBox::Save) << true << true;
    QTest::newRow("Discard") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << false << false;
  }
  void asksBeforeUnsavedChangesAreLost() {
    QFETCH(int, answer);
    QFETCH(bool, opened);
    QFETCH(bool, saved);
    const QString path = CopyOfGolden(QStringLiteral("systems.csv"));
    QVERIFY(OpenAndWait(*window_, path));
    TypeInCell(Rooms(), Cell(2, QStringLiteral("Quantity")), QStringLiteral("25"));
    {
      BoxAnswer box(static_cast<QMessageBox::StandardButton>(answer));
      QCOMPARE(OpenAndWait(*window_, kGolden + QStringLiteral("rooms.csv")), opened);
      QVERIFY(box.Answered());
      QCOMPARE(box.Text(), QStringLiteral("Save the changes to systems.csv?"));
    }
    QCOMPARE(window_->windowTitle().startsWith(QStringLiteral("rooms.csv")), opened);
    QCOMPARE(window_->isWindowModified(), !opened);
    QCOMPARE(ReadAll(path).contains(",25,1000"), saved);
    if (!opened) {
      BoxAnswer box(static_cast<QMessageBox::StandardButton>(answer));
      QVERIFY(!window_->close());
      QVERIFY(box.Answered());
      QVERIFY(window_->isVisible());
    }
  }

  // Each bad row is a Problems entry with the command line's message; F8 and the entries go
  // to the cell at fault; the row shows its fault by icon, background, tooltip and accessible
  // description; its systems show no figures and say why; there is no report.
  void badRowsAreProblemsThatLeadToTheirCells() {
    const QString path = CopyOfGolden(QStringLiteral("systems_bad_room.csv"));
    QVERIFY(OpenAndWait(*window_, path));
    auto& problems = *Problems().model();
    QCOMPARE(problems.rowCount(), 3);
    QCOMPARE(problems.index(0, 0).data().toString(),
             QStringLiteral("Line 3: unknown specific application 'Office Spac' (did you mean "
                            "'Office Space'?)"));
    QCOMPARE(problems.index(1, 0).data().toString(),
             QStringLiteral("Line 4: supply 1000 cfm is below the room's outdoor air 24000 cfm"));
    // The window sizes the systems: an empty supply is a problem, as for --systems.
    QCOMPARE(problems.index(2, 0).data().toString(), QStringLiteral("Line 6: no supply"));
    // The command line's systems say the same of the same lines.
    const QString messages = RunCommandLine({QStringLiteral("--systems"), path}).messages;
    QVERIFY(messages.contains(QStringLiteral(":3: unknown specific application 'Office Spac'")));
    QVERIFY(messages.contains(QStringLiteral(":4: supply 1000 cfm is below")));
    QVERIFY(messages.contains(QStringLiteral(":6: no supply")));
    QCOMPARE(Status(), QStringLiteral("3 of 6 rooms have problems; no total until they are put "
                                      "right"));

    const QModelIndex specific = Cell(3, QStringLiteral("Specific Application"));
    for (int column = 0; column < Rooms().model()->columnCount(); ++column) {
      const QModelIndex cell = specific.siblingAtColumn(column);
      const QString where = QStringLiteral("column %1").arg(column);
      COMPARE_CASE(cell.data(Qt::AccessibleDescriptionRole).toString(),
                   problems.index(0, 0).data().toString().mid(8), where);
      COMPARE_CASE(cell.data(Qt::ToolTipRole), cell.data(Qt::AccessibleDescriptionRole), where);
      QVERIFY2(cell.data(Qt::BackgroundRole).isValid(), qPrintable(where));
    }
    QVERIFY(specific.siblingAtColumn(0).data(Qt::DecorationRole).canConvert<QIcon>());
    QVERIFY(!Cell(2, QStringLiteral("Room")).data(Qt::BackgroundRole).isValid());

    // F8 from anywhere, round again past the last.
    Systems().setFocus();
    QTest::keyClick(window_.get(), Qt::Key_F8);
    QCOMPARE(Rooms().currentIndex(), specific);
    QVERIFY(Rooms().hasFocus());
    QTest::keyClick(window_.get(), Qt::Key_F8);
    QCOMPARE(Rooms().currentIndex(), Cell(4, QStringLiteral("Supply Airflow (cfm)")));
    QTest::keyClick(window_.get(), Qt::Key_F8);
    QCOMPARE(Rooms().currentIndex(), Cell(6, QStringLiteral("Supply Airflow (cfm)")));
    QTest::keyClick(window_.get(), Qt::Key_F8);
    QCOMPARE(Rooms().currentIndex(), specific);
    // Enter on an entry.
    Problems().setFocus();
    Problems().setCurrentIndex(problems.index(1, 0));
    QTest::keyClick(&Problems(), Qt::Key_Return);
    QCOMPARE(Rooms().currentIndex(), Cell(4, QStringLiteral("Supply Airflow (cfm)")));
    // The arrows move along the list and stay in it; a click on an entry goes to its cell.
    Problems().setFocus();
    QTest::keyClick(&Problems(), Qt::Key_Down);
    QCOMPARE(Problems().currentIndex(), problems.index(2, 0));
    QVERIFY(Problems().hasFocus());
    QTest::mouseClick(Problems().viewport(), Qt::LeftButton, {},
                      Problems().visualRect(problems.index(0, 0)).center());
    QCOMPARE(Rooms().currentIndex(), specific);
    QVERIFY(Rooms().hasFocus());
    // A room put in keeps the list where it was read.
    Problems().setCurrentIndex(problems.index(2, 0));
    window_->InsertRoom();
    QCOMPARE(Problems().currentIndex(), problems.index(2, 0));
    QCOMPARE(problems.index(2, 0).data().toString(), QStringLiteral("Line 6: no supply"));
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QCOMPARE(problems.rowCount(), 3);

    auto& systems = *Systems().model();
    QCOMPARE(systems.rowCount(), 4);  // no Total
    QCOMPARE(systems.index(0, 1).data().toString(),
             QStringLiteral("No figures: line 3 has a problem"));
    QCOMPARE(systems.index(2, 1).data().toString(),
             QStringLiteral("No figures: line 6 has a problem"));
    QCOMPARE(systems.index(3, 2).data().toString(), QStringLiteral("82"));

    QVERIFY(!ExportAction().isEnabled());
    QVERIFY(ExportAction().toolTip().contains(QStringLiteral("3 problems")));
    QVERIFY(!window_->ExportReportTo(Work(QStringLiteral("report.pdf"))));
    QVERIFY(reportsWritten_.isEmpty());

    // Putting a row right takes its entry away; the room is counted again. A supply given puts
    // the last of AHU-6's rooms right: its figures come back.
    TypeInCell(Rooms(), Cell(6, QStringLiteral("Supply Airflow (cfm)")), QStringLiteral("600"));
    QCOMPARE(problems.rowCount(), 2);
    QCOMPARE(systems.index(2, 2).data().toString(), QStringLiteral("300"));
    QCOMPARE(Status(),
             QStringLiteral("2 of 6 rooms have problems; no total until they are put right"));
    TypeInCell(Rooms(), specific, QStringLiteral("Office Space"));
    QCOMPARE(problems.rowCount(), 1);
    QCOMPARE(specific.data().toString(), QStringLiteral("Office Space"));
    QVERIFY(!specific.data(Qt::AccessibleDescriptionRole).isValid());
    QCOMPARE(systems.index(0, 2).data().toString(), QStringLiteral("200"));
    QCOMPARE(Status(),
             QStringLiteral("1 of 6 rooms has a problem; no total until it is put right"));
  }

  // A quantity typed with a thousands comma or a decimal comma is a problem, with the command
  // line's hint; saved, the row stands as typed, and nothing gets a total.
  void aCommaTypedIsAProblemAsInAFile_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("hint");
    // "1,200" groups thousands and is read as 1200; these commas do not.
    QTest::newRow("1,20") << "1,20"
                          << "write 1.20";
    QTest::newRow("12,5") << "12,5"
                          << "write 12.5";
  }
  void aCommaTypedIsAProblemAsInAFile() {
    QFETCH(QString, typed);
    QFETCH(QString, hint);
    const QString path = CopyOfGolden(QStringLiteral("systems.csv"));
    QVERIFY(OpenAndWait(*window_, path));
    TypeInCell(Rooms(), Cell(3, QStringLiteral("Quantity")), typed);
    QCOMPARE(Problems().model()->rowCount(), 1);
    const QString entry = Problems().model()->index(0, 0).data().toString();
    QVERIFY2(entry.startsWith(QStringLiteral("Line 3: ")) && entry.contains(hint),
             qPrintable(entry));
    {
      BoxAnswer box(QMessageBox::Save);  // Save Anyway
      QVERIFY(window_->Save());
      QVERIFY(box.Answered());
    }
    const QByteArray saved = ReadAll(path);
    QVERIFY(saved.contains("102,AHU-1,Offices,Office Space,\"" + typed.toUtf8() +
                           "\",9000\r\n"));  // the file's CRLF kept
    QVERIFY(!saved.contains("Total"));
    QVERIFY(Status().contains(QStringLiteral("no total")));
    // Read again, the command line finds the same problem there.
    QVERIFY(RunCommandLine({path}).messages.contains(QStringLiteral(":3: ")));
  }

  // A save that fails says why, and the window keeps its content and its modified mark.
  void aFailedSaveKeepsTheChanges() {
    QVERIFY(OpenAndWait(*window_, CopyOfGolden(QStringLiteral("systems.csv"))));
    TypeInCell(Rooms(), Cell(2, QStringLiteral("Quantity")), QStringLiteral("25"));
    BoxAnswer box(QMessageBox::Ok);
    QVERIFY(!window_->SaveTo(Work(QStringLiteral("no-such-folder/systems.csv"))));
    QVERIFY(box.Answered());
    QCOMPARE(box.Text(), QStringLiteral("systems.csv could not be saved."));
    QVERIFY(!box.Informative().isEmpty());
    QVERIFY(window_->isWindowModified());
    QVERIFY(window_->windowTitle().startsWith(QStringLiteral("systems.csv[*]")));
    QCOMPARE(Cell(2, QStringLiteral("Quantity")).data().toString(), QStringLiteral("25"));
    QVERIFY(!QFile::exists(Work(QStringLiteral("no-such-folder"))));
  }

  // A workbook opens as its CSV does. Save never writes over it (its other sheets and formulas
  // would be lost): it asks for a new name, CSV or workbook, and naming the workbook itself is
  // refused. Saved as .xlsx, the edit reads back through the command line.
  void aWorkbookOpensAndIsNeverSavedOver() {
    const QString book = Work(QStringLiteral("rooms.xlsx"));
    QFile::remove(book);
    QVERIFY(QFile::copy(kWorkbooks + QStringLiteral("libreoffice.xlsx"), book));
    QFile::setPermissions(book, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray original = ReadAll(book);
    QVERIFY(OpenAndWait(*window_, book));
    QCOMPARE(Cell(8, QStringLiteral("Airflow (cfm)")).data().toString(), QStringLiteral("123"));
    TypeInCell(Rooms(), Cell(5, QStringLiteral("Quantity")), QStringLiteral("15"));

    QStringList filters;
    QString suggested;
    QTimer dialogWatch;
    dialogWatch.setInterval(10);
    connect(&dialogWatch, &QTimer::timeout, [&] {
      if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
        dialogWatch.stop();
        filters = dialog->nameFilters();
        suggested = dialog->selectedFiles().value(0);
        dialog->reject();
      }
    });
    dialogWatch.start();
    QVERIFY(!window_->Save());
    QVERIFY(!dialogWatch.isActive());
    QVERIFY2(filters.join(';').contains(QStringLiteral("(*.csv)")) &&
                 filters.join(';').contains(QStringLiteral("(*.xlsx)")),
             qPrintable(filters.join(';')));
    QCOMPARE(QFileInfo(suggested).fileName(), QStringLiteral("rooms.csv"));

    BoxAnswer refused(QMessageBox::Ok);
    QVERIFY(!window_->SaveTo(book));
    QVERIFY(refused.Answered());
    QCOMPARE(refused.Text(), QStringLiteral("rooms.xlsx is the workbook the schedule came from."));
    QCOMPARE(ReadAll(book), original);
    QVERIFY(window_->isWindowModified());

    const QString saved = Work(QStringLiteral("edited.xlsx"));
    QVERIFY(window_->SaveTo(saved));
    QVERIFY(ReadAll(saved).startsWith("PK"));
    QVERIFY(!window_->isWindowModified());
    // 15 people at 20 cfm: 300 in place of 240; the total 768 - 240 + 300 = 828.
    const QByteArray back = RunCommandLine({saved}).output;
    QVERIFY2(back.contains("\n101,AHU-1,Offices,Office Space,15,1000,per person,20,300,0.300"),
             back.constData());
    QVERIFY2(back.contains("\nTotal,,,,,,,,828,"), back.constData());
    QCOMPARE(ReadAll(book), original);
  }

  // A file that can't be read gets the command line's message, and the window keeps what it
  // showed.
  void aFileThatCannotBeReadLeavesTheWindowAsItWas_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray utf16("\xff\xfe", 2);
    for (const char c : QByteArray("Application Class,Specific Application,Quantity\n")) {
      utf16 += c;
      utf16 += '\0';
    }
    QTest::newRow("UTF-16") << utf16;
    QByteArray noHeader;
    for (int i = 0; i < 25; ++i) {
      noHeader += "Room,Area\n";
    }
    QTest::newRow("no header within 20 rows") << noHeader;
    QTest::newRow("not text") << QByteArray(
        "\x7f"
        "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0",
        18);
  }
  void aFileThatCannotBeReadLeavesTheWindowAsItWas() {
    QFETCH(QByteArray, bytes);
    QVERIFY(OpenAndWait(*window_, CopyOfGolden(QStringLiteral("systems.csv"))));
    TypeInCell(Rooms(), Cell(2, QStringLiteral("Quantity")), QStringLiteral("25"));
    const QString bad = Work(QStringLiteral("unreadable.csv"));
    WriteAll(bad, bytes);
    BoxAnswer discard(QMessageBox::Discard);
    BoxAnswer box(QMessageBox::Ok);
    QVERIFY(OpenAndWait(*window_, bad));
    QVERIFY(discard.Answered() && box.Answered());
    QCOMPARE(box.Text(), QStringLiteral("unreadable.csv can't be opened."));
    // "FILE:LINE: message" on the command line is "Line LINE: message" here.
    const QString said = RunCommandLine({bad}).messages.trimmed();
    const QString where = bad + QLatin1Char(':');
    QVERIFY2(said.startsWith(where), qPrintable(said));
    const QString line = said.mid(where.size()).section(QLatin1Char(':'), 0, 0);
    const QString message = said.mid(where.size() + line.size() + 2);
    QCOMPARE(box.Informative(), QStringLiteral("Line %1: %2").arg(line, message));
    QVERIFY(window_->windowTitle().startsWith(QStringLiteral("systems.csv[*]")));
    QVERIFY(window_->isWindowModified());
    QCOMPARE(Cell(2, QStringLiteral("Quantity")).data().toString(), QStringLiteral("25"));
  }

  // Export Report hands the report the schedule as shown: its rows as edited and its systems
  // summed from them.
  void exportsTheScheduleAsShown() {
    QVERIFY(OpenAndWait(*window_, CopyOfGolden(QStringLiteral("systems.csv"))));
    TypeInCell(Rooms(), Cell(2, QStringLiteral("Quantity")), QStringLiteral("25"));
    QVERIFY(window_->ExportReportTo(Work(QStringLiteral("report.pdf"))));
    QCOMPARE(reportsWritten_, QList<QString>{QStringLiteral("systems.csv with unsaved changes > ") +
                                             Work(QStringLiteral("report.pdf"))});
    QVERIFY(reported_->Complete());
    QCOMPARE(reported_->rows[0].row.fields[4], std::string("25"));
    QCOMPARE(schedule::SystemsOf(*reported_).Systems()[0].OutdoorAir().Text(), std::string("1760"));
    QCOMPARE(reported_->TotalAirflow().Text(), std::string("2310"));
  }

  // The report names the bytes it was made from by their SHA-256: the file as it was opened,
  // even where it has changed on disk since; with changes not saved, the bytes Save writes,
  // under a name that says so; once saved, the file saved.
  void theReportNamesTheBytesItWasMadeFrom() {
    const auto sha256Of = [](const QString& path) {
      QFile file(path);
      return file.open(QIODevice::ReadOnly)
                 ? QString::fromLatin1(
                       QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex())
                 : QString();
    };
    const QString opened = CopyOfGolden(QStringLiteral("systems.csv"));
    const QString asOpened = sha256Of(opened);
    const QString report = Work(QStringLiteral("report.pdf"));
    QVERIFY(OpenAndWait(*window_, opened));
    QVERIFY(window_->ExportReportTo(report));
    QCOMPARE(reportedSha256_, asOpened);
    QFile changed(opened);
    QVERIFY(changed.open(QIODevice::Append));
    QVERIFY(changed.write("Note,changed on disk since\n") > 0);
    changed.close();
    QVERIFY(window_->ExportReportTo(report));
    QCOMPARE(reportedSha256_, asOpened);

    TypeInCell(Rooms(), Cell(2, QStringLiteral("Quantity")), QStringLiteral("25"));
    QVERIFY(window_->ExportReportTo(report));
    const QString unsaved = reportedSha256_;
    QVERIFY(unsaved != asOpened);
    const QString saved = Work(QStringLiteral("saved.csv"));
    QVERIFY(window_->SaveTo(saved));
    QCOMPARE(unsaved, sha256Of(saved));
    QVERIFY(window_->ExportReportTo(report));
    QCOMPARE(reportedSha256_, sha256Of(saved));
    QCOMPARE(reportsWritten_,
             (QList<QString>{QStringLiteral("systems.csv > ") + report,
                             QStringLiteral("systems.csv > ") + report,
                             QStringLiteral("systems.csv with unsaved changes > ") + report,
                             QStringLiteral("saved.csv > ") + report}));
  }

  // A long file shows its first rows at once, not to be edited, while the whole of it is read
  // in the background; then every row, ready to edit.
  void showsTheFirstRowsWhileALongFileIsRead() {
    QByteArray text = "Room,Application Class,Specific Application,Quantity\n";
    for (int i = 0; i < 20000; ++i) {
      text +=
          QByteArray::number(i) + ",Offices,Office Space," + QByteArray::number(i % 40 + 1) + "\n";
    }
    const QString path = Work(QStringLiteral("long.csv"));
    WriteAll(path, text);
    QSignalSpy finished(window_.get(), &RoomsWindow::loadFinished);
    QVERIFY(window_->Open(path));
    // Nothing of the reading's end can have come in: it is told through the event loop.
    QVERIFY(finished.isEmpty());
    const int first = Rooms().model()->rowCount();
    QVERIFY2(first > 100 && first < 20000, qPrintable(QString::number(first)));
    QCOMPARE(Rooms().model()->index(0, 3).data().toString(), QStringLiteral("1"));
    QCOMPARE(Rooms().editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(Status().startsWith(QStringLiteral("Reading long.csv")));
    QVERIFY(finished.wait(20000));
    QCOMPARE(Rooms().model()->rowCount(), 20000);
    QVERIFY(Rooms().editTriggers() & QAbstractItemView::EditKeyPressed);
    // 500 times 1 to 40 people at 20 cfm each: 500 x 820 x 20.
    QCOMPARE(Status(), QStringLiteral("20,000 rooms, 8,200,000 cfm outdoor air"));
  }

  // F8 goes to the cell the message is about: an unknown application class is its class's
  // cell, not the specific application's.
  void nextProblemSelectsTheCellTheMessageIsAbout() {
    const QString path = Work(QStringLiteral("unknown_class.csv"));
    WriteAll(path,
             "Room,Application Class,Specific Application,Quantity\n"
             "101,Ofices,Office Space,12\n"
             "102,Offices,Ofice Space,12\n");
    QVERIFY(OpenAndWait(*window_, path));
    QTest::keyClick(window_.get(), Qt::Key_F8);  // the next after the current row, line 2
    QCOMPARE(Rooms().currentIndex(), Cell(3, QStringLiteral("Specific Application")));
    QTest::keyClick(window_.get(), Qt::Key_F8);
    QCOMPARE(Rooms().currentIndex(), Cell(2, QStringLiteral("Application Class")));
  }

  // Insert Room puts an empty room below the current one, no problem until a field of it is
  // given; Delete Rooms and Duplicate Room act on the rooms of the selected cells; each is
  // one undo step, and Save writes the rooms in the order shown.
  void aCellsTextShowsItsSelectionAndAlignment() {
    // Colours no style draws with, so that a pixel near one is the text's own (its edges are
    // blended with what is behind it).
    const QColor text(190, 17, 141);
    const QColor highlighted(3, 201, 77);
    QPalette palette = Rooms().palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::HighlightedText, highlighted);
    Rooms().setPalette(palette);
    QVERIFY(OpenAndWait(*window_, CopyOfGolden(QStringLiteral("systems.csv"))));
    const int computed = Rooms().model()->columnCount() - 1;
    // The two columns side by side, each wider than its text.
    for (int column = 0; column <= computed; ++column) {
      Rooms().setColumnHidden(column, column != 0 && column != computed);
      Rooms().setColumnWidth(column, 200);
    }
    const QModelIndex chosen = Cell(2, QStringLiteral("Room"));
    Rooms().selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
    Rooms().selectionModel()->select(chosen.siblingAtColumn(computed), QItemSelectionModel::Select);
    const QImage shot = Rooms().viewport()->grab().toImage();
    // A room's name stands at the left of its cell, a worked-out figure at the right.
    struct Case {
      QModelIndex cell;
      QColor drawn;
      QColor notDrawn;
      bool atRight;
    };
    for (const Case& expected : {Case{chosen, highlighted, text, false},
                                 Case{chosen.siblingAtColumn(computed), highlighted, text, true},
                                 Case{Cell(3, QStringLiteral("Room")), text, highlighted, false},
                                 Case{Cell(3, QStringLiteral("Room")).siblingAtColumn(computed),
                                      text, highlighted, true}}) {
      const QRect cell = Rooms().visualRect(expected.cell);
      int drawn = 0;
      int notDrawn = 0;
      int onWrongSide = 0;
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
          const QColor pixel = shot.pixelColor(x, y);
          drawn += IsNear(pixel, expected.drawn) ? 1 : 0;
          notDrawn += IsNear(pixel, expected.notDrawn) ? 1 : 0;
          const bool atRight = x > cell.center().x();
          onWrongSide += IsNear(pixel, expected.drawn) && atRight != expected.atRight ? 1 : 0;
        }
      }
      QVERIFY2(drawn > 0 && notDrawn == 0 && onWrongSide == 0,
               qPrintable(QStringLiteral("%1,%2: %3 %4 %5")
                              .arg(expected.cell.row())
                              .arg(expected.cell.column())
                              .arg(drawn)
                              .arg(notDrawn)
                              .arg(onWrongSide)));
    }
  }

  void roomsAreInsertedDeletedAndDuplicated() {
    const QString path = CopyOfGolden(QStringLiteral("systems.csv"));
    QVERIFY(OpenAndWait(*window_, path));
    auto& model = *Rooms().model();
    Rooms().setFocus();
    Rooms().setCurrentIndex(Cell(3, QStringLiteral("Room")));
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.headerData(2, Qt::Vertical).toString(), QStringLiteral("New"));
    QCOMPARE(Rooms().currentIndex(), model.index(2, 0));
    // The row header is as wide as a header view that measures every row's label makes it.
    QHeaderView measuring(Qt::Vertical);
    measuring.setModel(&model);
    measuring.setFont(Rooms().verticalHeader()->font());
    QCOMPARE(Rooms().verticalHeader()->sizeHint().width(), measuring.sizeHint().width());
    QCOMPARE(Problems().model()->rowCount(), 0);
    QVERIFY(ExportAction().isEnabled());
    QVERIFY(window_->isWindowModified());
    // A field given: a problem, told by the line above it.
    TypeInCell(Rooms(), model.index(2, 0), QStringLiteral("104"));
    QCOMPARE(Problems().model()->rowCount(), 1);
    QVERIFY(Problems().model()->index(0, 0).data().toString().startsWith(
        QStringLiteral("New room below line 3: ")));
    QVERIFY(!ExportAction().isEnabled());
    QCOMPARE(Problems().accessibleName(), QStringLiteral("Problems (1)"));
    // The problem's icon never hides the room's name: the column widens.
    QVERIFY(Rooms().columnWidth(0) >= Rooms().sizeHintForIndex(model.index(2, 0)).width());
    for (const auto& [column, text] :
         {std::pair{QStringLiteral("System"), QStringLiteral("AHU-2")},
          std::pair{QStringLiteral("Application Class"), QStringLiteral("Offices")},
          std::pair{QStringLiteral("Specific Application"), QStringLiteral("Office Space")},
          std::pair{QStringLiteral("Quantity"), QStringLiteral("5")},
          std::pair{QStringLiteral("Supply Airflow (cfm)"), QStringLiteral("400")}}) {
      QVERIFY(model.setData(model.index(2, ColumnNamed(model, column)), text, Qt::EditRole));
    }
    QCOMPARE(Problems().model()->rowCount(), 0);
    QCOMPARE(Problems().accessibleName(), QStringLiteral("Problems (0)"));
    // A longer system name widens its column in both tables.
    const int system = ColumnNamed(model, QStringLiteral("System"));
    QVERIFY(model.setData(model.index(0, system), QStringLiteral("AHU-1 of the east wing, level 2"),
                          Qt::EditRole));
    QVERIFY(Rooms().columnWidth(system) >=
            Rooms().sizeHintForIndex(model.index(0, system)).width());
    const QModelIndex named = Systems().model()->index(0, 0);
    QCOMPARE(named.data().toString(), QStringLiteral("AHU-1 of the east wing, level 2"));
    QVERIFY(Systems().columnWidth(0) >= Systems().sizeHintForIndex(named).width());
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QCOMPARE(Status(), QStringLiteral("6 rooms, 2 systems, 2,210 cfm outdoor air"));
    QVERIFY(window_->Save());
    QByteArray byHand = ReadAll(kGolden + QStringLiteral("systems.csv"));
    byHand.replace("201,AHU-2", "104,AHU-2,Offices,Office Space,5,400\n201,AHU-2");
    WriteAll(Work(QStringLiteral("by_hand.csv")), byHand);
    QCOMPARE(ReadAll(path), RunCommandLine({Work(QStringLiteral("by_hand.csv"))}).output);

    // The rooms of a selection of two rows go, as one step.
    Rooms().selectionModel()->select(QItemSelection(model.index(0, 1), model.index(1, 2)),
                                     QItemSelectionModel::ClearAndSelect);
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("104"));
    QCOMPARE(Status(), QStringLiteral("4 rooms, 2 systems, 710 cfm outdoor air"));
    SystemsModel afterDeleting;
    afterDeleting.SetSchedule(window_->Schedule());
    QCOMPARE(TableOf(*Systems().model(), true), TableOf(afterDeleting, true));
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("101"));
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("2"));
    QVERIFY(!window_->isWindowModified());  // as saved
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(model.rowCount(), 4);
    QTest::keySequence(window_.get(), QKeySequence::Undo);

    // Duplicated: the copy below, a room of its own.
    Rooms().selectionModel()->select(model.index(3, 0), QItemSelectionModel::ClearAndSelect);
    window_->DuplicateRooms();
    QCOMPARE(model.rowCount(), 7);
    QCOMPARE(model.index(4, 0).data().toString(), QStringLiteral("201"));
    QCOMPARE(model.headerData(4, Qt::Vertical).toString(), QStringLiteral("New"));
    QCOMPARE(Status(), QStringLiteral("7 rooms, 2 systems, 2,660 cfm outdoor air"));
    // The systems table follows the rooms put in and taken out, as one made afresh shows them.
    SystemsModel afresh;
    afresh.SetSchedule(window_->Schedule());
    QCOMPARE(TableOf(*Systems().model(), true), TableOf(afresh, true));
    // The report names the copy by its line in the schedule as saved, never line 0.
    QVERIFY(window_->ExportReportTo(Work(QStringLiteral("report.pdf"))));
    QVERIFY(reported_.has_value());
    for (const auto& row : reported_->rows) {
      QVERIFY(row.row.line > 0);
    }
    QCOMPARE(
        std::count_if(reported_->rows.begin(), reported_->rows.end(),
                      [](const auto& row) { return row.reading.kind == schedule::RowKind::Room; }),
        7);
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(Status(), QStringLiteral("6 rooms, 2 systems, 2,210 cfm outdoor air"));
  }

  // A block of cells copies as tab-separated lines; tab-separated text from a spreadsheet
  // pastes into the editable cells from the current one as one step; Delete clears the
  // selected cells and Ctrl+D fills the first row down.
  void blocksOfCellsAreCopiedPastedClearedAndFilled() {
    const QString path = CopyOfGolden(QStringLiteral("systems.csv"));
    QVERIFY(OpenAndWait(*window_, path));
    auto& model = *Rooms().model();
    Rooms().setFocus();
    Rooms().selectionModel()->select(QItemSelection(model.index(0, 0), model.index(1, 1)),
                                     QItemSelectionModel::ClearAndSelect);
    QTest::keySequence(window_.get(), QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("101\tAHU-1\n102\tAHU-1\n"));

    // Quantities and supplies of three rooms, as a spreadsheet copies them (CRLF, a quoted
    // cell); the computed column past them is not written.
    QApplication::clipboard()->setText(QStringLiteral("10\t1100\r\n\"20\"\t2100\r\n30\t3100\r\n"));
    const int quantity = ColumnNamed(model, QStringLiteral("Quantity"));
    Rooms().setCurrentIndex(model.index(0, quantity));
    QTest::keySequence(window_.get(), QKeySequence::Paste);
    QCOMPARE(model.index(1, quantity).data().toString(), QStringLiteral("20"));
    QCOMPARE(model.index(2, quantity + 1).data().toString(), QStringLiteral("3100"));
    QCOMPARE(Cell(2, QStringLiteral("Airflow (cfm)")).data().toString(), QStringLiteral("200"));
    QCOMPARE(undoCount(), 1);
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QCOMPARE(model.index(1, quantity).data().toString(), QStringLiteral("60"));
    QCOMPARE(model.index(2, quantity + 1).data().toString(), QStringLiteral("2000"));
    QVERIFY(!window_->isWindowModified());

    // Delete clears; the rooms without a quantity are problems.
    Rooms().selectionModel()->select(
        QItemSelection(model.index(0, quantity), model.index(1, quantity)),
        QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(&Rooms(), Qt::Key_Delete);
    QCOMPARE(model.index(0, quantity).data().toString(), QString());
    QCOMPARE(Problems().model()->rowCount(), 2);
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QCOMPARE(Problems().model()->rowCount(), 0);

    // Fill down: the first row's system into the rooms below it.
    const int system = ColumnNamed(model, QStringLiteral("System"));
    Rooms().selectionModel()->select(QItemSelection(model.index(0, system), model.index(4, system)),
                                     QItemSelectionModel::ClearAndSelect);
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_D));
    for (int row = 0; row < 5; ++row) {
      COMPARE_CASE(model.index(row, system).data().toString(), QStringLiteral("AHU-1"),
                   QStringLiteral("row %1").arg(row));
    }
    QCOMPARE(Systems().model()->rowCount(), 2);  // AHU-1 and the total
  }

  // A problem that suggests one name takes it by Ctrl+., from the cell or from the Problems
  // list; Apply All puts every such typo right in one step.
  void suggestionsAreApplied() {
    const QString path = Work(QStringLiteral("typos.csv"));
    WriteAll(path,
             "Room,Application Class,Specific Application,Quantity\n"
             "101,Offices,Ofice Space,12\n"
             "102,Offices,Ofice Space,10\n"
             "103,Offices,Ofice Space,8\n"
             "104,Ofices,Office Space,8\n");
    QVERIFY(OpenAndWait(*window_, path));
    QCOMPARE(Problems().model()->rowCount(), 4);
    Rooms().setFocus();
    Rooms().setCurrentIndex(Cell(2, QStringLiteral("Room")));
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_Period));
    QCOMPARE(Cell(2, QStringLiteral("Specific Application")).data().toString(),
             QStringLiteral("Office Space"));
    QCOMPARE(Problems().model()->rowCount(), 3);
    // From the Problems list: the class of line 5.
    Problems().setFocus();
    Problems().setCurrentIndex(Problems().model()->index(2, 0));
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_Period));
    QCOMPARE(Cell(5, QStringLiteral("Application Class")).data().toString(),
             QStringLiteral("Offices"));
    Rooms().setFocus();
    Rooms().setCurrentIndex(Cell(3, QStringLiteral("Quantity")));
    window_->ApplyAllSuggestions();
    QCOMPARE(Problems().model()->rowCount(), 0);
    QCOMPARE(Status(), QStringLiteral("4 rooms, 760 cfm outdoor air"));
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QCOMPARE(Problems().model()->rowCount(), 2);
  }

  // Enter after an edit moves down; Ctrl+Y redoes; saving with problems left asks once; the
  // cell editor is named by its column and room; Help > About gives the version.
  void behavesAsDesktopProgramsDo() {
    const QString path = CopyOfGolden(QStringLiteral("systems_bad_room.csv"));
    QVERIFY(OpenAndWait(*window_, path));
    auto& model = *Rooms().model();
    const QModelIndex quantity = Cell(2, QStringLiteral("People"));
    Rooms().setFocus();
    Rooms().setCurrentIndex(quantity);
    QTest::keyClick(&Rooms(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor != nullptr);
    QCOMPARE(editor->accessibleName(), QStringLiteral("People, room 401"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("6"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(Rooms().currentIndex(), model.index(quantity.row() + 1, quantity.column()));
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QCOMPARE(quantity.data().toString(), QStringLiteral("5"));
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    QCOMPARE(quantity.data().toString(), QStringLiteral("6"));
    {
      BoxAnswer box(QMessageBox::Cancel);
      QVERIFY(!window_->Save());
      QVERIFY(box.Answered());
      QCOMPARE(box.Text(), QStringLiteral("The schedule has 3 problems left."));
    }
    QVERIFY(window_->isWindowModified());
    {
      BoxAnswer box(QMessageBox::Save);
      QVERIFY(window_->Save());
      QVERIFY(box.Answered());
    }
    QVERIFY(!window_->isWindowModified());
    QVERIFY(model.setData(quantity, QStringLiteral("7"), Qt::EditRole));
    QVERIFY(window_->Save());  // asked once
    {
      BoxAnswer box(QMessageBox::Ok);
      window_->findChild<QAction*>(QStringLiteral("about"))->trigger();
      QVERIFY(box.Answered());
      QVERIFY(box.Text().contains(QStringLiteral(VENTORIX_VERSION)));
    }
  }

  // A click on a column's header sorts the rooms by it, numbers as numbers and names
  // case-blind, again the other way, a third time back to the file's order. The filter shows
  // the rooms holding its text, the Systems table's selection those of its systems. Edits,
  // pastes and inserts act where they are shown, and Save writes the file's order.
  void roomsAreSortedAndFilteredInViewOnly() {
    const QString path = Work(QStringLiteral("sort.csv"));
    const QByteArray original =
        "Room,System,Application Class,Specific Application,Quantity,Supply Airflow (cfm)\n"
        "lobby,AHU-2,Public Spaces,Corridors and Utilities,\"1,200\",800\n"
        "101,AHU-1,Offices,Office Space,9,1000\n"
        "Atrium,AHU-2,Public Spaces,Corridors and Utilities,300,700\n"
        "20,AHU-1,Offices,Office Space,30,1000\n"
        "bar,ahu-1,Offices,Office Space,4,1000\n";
    WriteAll(path, original);
    QVERIFY(OpenAndWait(*window_, path));
    auto& model = *Rooms().model();
    const auto lines = [&model] {
      QStringList read;
      for (int row = 0; row < model.rowCount(); ++row) {
        read.push_back(model.headerData(row, Qt::Vertical).toString());
      }
      return read.join(QLatin1Char(' '));
    };
    QHeaderView& header = *Rooms().horizontalHeader();
    const auto clickHeader = [&header](int column) {
      QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                        QPoint(header.sectionViewportPosition(column) + 5, header.height() / 2));
    };
    const int room = ColumnNamed(model, QStringLiteral("Room"));
    const int quantity = ColumnNamed(model, QStringLiteral("Quantity"));
    const struct {
      int column;
      const char* lines;
    } clicks[] = {
        {room, "5 3 4 6 2"},      // 20, 101, Atrium, bar, lobby
        {room, "2 6 4 3 5"},      // and the other way
        {room, "2 3 4 5 6"},      // the file's order
        {quantity, "6 3 5 4 2"},  // 4, 9, 30, 300, 1,200
        {quantity, "2 4 5 3 6"},
    };
    for (const auto& click : clicks) {
      clickHeader(click.column);
      COMPARE_CASE(lines(), QString::fromLatin1(click.lines),
                   QStringLiteral("after a click on column %1").arg(click.column));
    }

    // The filter, case-blind, from Ctrl+Shift+F.
    Rooms().setFocus();
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    auto& filter = *window_->findChild<QLineEdit*>(QStringLiteral("filter"));
    QVERIFY(filter.hasFocus());
    QTest::keyClicks(&filter, QStringLiteral("ATR"));
    QCOMPARE(lines(), QStringLiteral("4"));
    filter.clear();
    QCOMPARE(lines(), QStringLiteral("2 4 5 3 6"));
    // A system chosen in the Systems table: AHU-1 is the second to appear, "ahu-1" one with it.
    Systems().selectionModel()->select(Systems().model()->index(1, 0),
                                       QItemSelectionModel::ClearAndSelect);
    QCOMPARE(lines(), QStringLiteral("5 3 6"));
    Systems().selectionModel()->clearSelection();
    QCOMPARE(lines(), QStringLiteral("2 4 5 3 6"));
    Systems().selectionModel()->select(Systems().model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect);
    QTest::keyClicks(&filter, QStringLiteral("a"));
    QCOMPARE(lines(), QStringLiteral("2 4"));
    window_->findChild<QPushButton*>(QStringLiteral("showAll"))->click();
    QCOMPARE(lines(), QStringLiteral("2 4 5 3 6"));
    QVERIFY(filter.text().isEmpty());

    // A paste into AHU-2's rooms sorted by name lands in the rooms shown, as one step.
    Systems().selectionModel()->select(Systems().model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect);
    clickHeader(room);
    QCOMPARE(lines(), QStringLiteral("4 2"));  // Atrium, lobby
    QApplication::clipboard()->setText(QStringLiteral("11\n22\n33\n"));
    Rooms().setFocus();
    Rooms().setCurrentIndex(model.index(0, quantity));
    QTest::keySequence(window_.get(), QKeySequence::Paste);
    QCOMPARE(Cell(4, QStringLiteral("Quantity")).data().toString(), QStringLiteral("11"));
    QCOMPARE(Cell(2, QStringLiteral("Quantity")).data().toString(), QStringLiteral("22"));
    QCOMPARE(undoCount(), 1);
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QCOMPARE(Cell(4, QStringLiteral("Quantity")).data().toString(), QStringLiteral("300"));

    // A room inserted below 101 (line 3) in the file from AHU-1's rooms: empty, it is of no
    // system, and all are shown again to show it; its cells pasted in.
    Systems().selectionModel()->select(Systems().model()->index(1, 0),
                                       QItemSelectionModel::ClearAndSelect);
    QCOMPARE(lines(), QStringLiteral("5 3 6"));  // 20, 101, bar
    Rooms().setCurrentIndex(Cell(3, QStringLiteral("Room")));
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    QCOMPARE(lines(), QStringLiteral("5 3 4 6 2 New"));  // sorted by name, the empty one last
    QCOMPARE(Rooms().currentIndex(), model.index(5, room));
    QApplication::clipboard()->setText(QStringLiteral("104\tAHU-1\tOffices\tOffice Space\t5\t500"));
    QTest::keySequence(window_.get(), QKeySequence::Paste);
    QCOMPARE(Problems().model()->rowCount(), 0);
    QVERIFY(window_->SaveTo(path));
    QByteArray byHand = original;
    byHand.replace("Atrium,", "104,AHU-1,Offices,Office Space,5,500\nAtrium,");
    WriteAll(Work(QStringLiteral("by_hand.csv")), byHand);
    QCOMPARE(ReadAll(path), RunCommandLine({Work(QStringLiteral("by_hand.csv"))}).output);

    // F8 reaches a cell the filter hides, showing all again.
    QVERIFY(model.setData(Cell(5, QStringLiteral("Quantity")), QString(), Qt::EditRole));
    QTest::keyClicks(&filter, QStringLiteral("lobby"));
    QCOMPARE(lines(), QStringLiteral("2"));
    QTest::keyClick(window_.get(), Qt::Key_F8);
    QCOMPARE(Rooms().currentIndex(), Cell(5, QStringLiteral("Quantity")));
    QVERIFY(filter.text().isEmpty());
  }

  // Ctrl+F finds a text in the editable cells of the rooms shown, case-blind unless asked, F3
  // again and round; Ctrl+H replaces it in the cell found and goes on, Replace All in every
  // cell as one step worked out once.
  void textIsFoundAndReplaced() {
    const QString path = CopyOfGolden(QStringLiteral("systems.csv"));
    QVERIFY(OpenAndWait(*window_, path));
    Rooms().setFocus();
    Rooms().setCurrentIndex(Cell(2, QStringLiteral("Room")));
    QTest::keySequence(window_.get(), QKeySequence::Find);
    auto& find = *window_->findChild<QLineEdit*>(QStringLiteral("find"));
    QVERIFY(find.hasFocus());
    QTest::keyClicks(&find, QStringLiteral("ahu-2"));
    const struct {
      QKeySequence keys;
      int line;
    } steps[] = {
        {QKeySequence(Qt::Key_Return), 4},
        {QKeySequence::FindNext, 6},
        {QKeySequence::FindNext, 4},  // round again
    };
    for (const auto& step : steps) {
      QTest::keySequence(QApplication::focusWidget(), step.keys);
      COMPARE_CASE(Rooms().currentIndex(), Cell(step.line, QStringLiteral("System")),
                   step.keys.toString());
    }
    // Case counts when asked; computed cells are not searched.
    window_->findChild<QCheckBox*>(QStringLiteral("matchCase"))->setChecked(true);
    QVERIFY(!window_->FindNext());
    QCOMPARE(Rooms().currentIndex(), Cell(4, QStringLiteral("System")));
    window_->findChild<QCheckBox*>(QStringLiteral("matchCase"))->setChecked(false);
    find.setText(QStringLiteral("per person"));
    QVERIFY(!window_->FindNext());

    // Replace: the cell found and on to the next.
    QTest::keySequence(window_.get(), QKeySequence(Qt::CTRL | Qt::Key_H));
    find.setText(QStringLiteral("AHU-2"));
    auto& with = *window_->findChild<QLineEdit*>(QStringLiteral("replaceWith"));
    with.setText(QStringLiteral("AHU-3"));
    Rooms().setCurrentIndex(Cell(4, QStringLiteral("System")));
    QTest::keyClick(&with, Qt::Key_Return);
    QCOMPARE(Cell(4, QStringLiteral("System")).data().toString(), QStringLiteral("AHU-3"));
    QCOMPARE(Rooms().currentIndex(), Cell(6, QStringLiteral("System")));
    QCOMPARE(undoCount(), 1);

    // Replace All: the three AHU-1 rooms in one step, the systems worked out again.
    find.setText(QStringLiteral("ahu-1"));
    with.setText(QStringLiteral("AHU-9"));
    window_->findChild<QPushButton*>(QStringLiteral("replaceAll"))->click();
    QCOMPARE(undoCount(), 2);
    for (const int line : {2, 3, 5}) {
      COMPARE_CASE(Cell(line, QStringLiteral("System")).data().toString(), QStringLiteral("AHU-9"),
                   QStringLiteral("line %1").arg(line));
    }
    QCOMPARE(Systems().model()->index(0, 0).data().toString(), QStringLiteral("AHU-9"));
    QCOMPARE(Status(), QStringLiteral("5 rooms, 3 systems, 2,110 cfm outdoor air"));
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QCOMPARE(Cell(5, QStringLiteral("System")).data().toString(), QStringLiteral("AHU-1"));
    QCOMPARE(Systems().model()->index(0, 0).data().toString(), QStringLiteral("AHU-1"));
    // Escape closes the bar and gives the rooms the focus back.
    QTest::keyClick(&find, Qt::Key_Escape);
    QVERIFY(!window_->findChild<QWidget*>(QStringLiteral("findBar"))->isVisible());
    QVERIFY(Rooms().hasFocus());
  }

  // At its default size the window shows every column of the Systems table or scrolls to it.
  void theSystemsTableReachesEveryColumnAtTheDefaultSize() {
    window_->resize(1000, 700);
    QVERIFY(OpenAndWait(*window_, kGolden + QStringLiteral("design_outdoor_air.csv")));
    QCoreApplication::processEvents();
    QTableView& systems = Systems();
    QVERIFY(systems.viewport()->height() >= systems.rowHeight(0));
    for (int column = 0; column < systems.model()->columnCount(); ++column) {
      const QModelIndex cell = systems.model()->index(0, column);
      systems.scrollTo(cell);
      const QRect cellRect = systems.visualRect(cell);
      const QRect shown = cellRect & systems.viewport()->rect();
      const int whole = std::min(cellRect.width(), systems.viewport()->width());
      COMPARE_CASE(shown.width(), whole,
                   systems.model()->headerData(column, Qt::Horizontal).toString());
    }
  }

  // The panes and both tables' columns are kept for the user and come back at the next start,
  // and the sort with them.
  void theLayoutComesBackAtTheNextStart() {
    const QString path = kGolden + QStringLiteral("systems.csv");
    QVERIFY(OpenAndWait(*window_, path));
    Rooms().setColumnWidth(1, 211);
    Systems().setColumnWidth(0, 173);
    Rooms().horizontalHeader()->setSortIndicator(4, Qt::DescendingOrder);
    auto* splitter = window_->findChild<QSplitter*>(QStringLiteral("splitter"));
    splitter->setSizes({300, 200});
    const QList<int> sizes = splitter->sizes();
    QVERIFY(window_->close());
    init();
    QVERIFY(OpenAndWait(*window_, path));
    QCOMPARE(Rooms().columnWidth(1), 211);
    QCOMPARE(Systems().columnWidth(0), 173);
    // Quantity descending: 2000, 60, 30, 15, 4.
    QCOMPARE(Rooms().model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("6"));
    QCOMPARE(window_->findChild<QSplitter*>(QStringLiteral("splitter"))->sizes(), sizes);
    QVERIFY(window_->close());
    QSettings(QStringLiteral("Orvanta"), QStringLiteral("VentorixRooms")).clear();
  }

  // Stored layouts that are not what the window wrote are let go: the window opens and shows
  // its tables as it does with none.
  void garbageStoredForTheLayoutIsIgnored_data() {
    QTest::addColumn<QVariant>("stored");
    QByteArray random;
    for (unsigned i = 0, seed = 7; i < 600; ++i) {
      seed = seed * 1103515245U + 12345U;
      random.push_back(static_cast<char>(seed >> 16));
    }
    QHeaderView vertical(Qt::Vertical);
    QTableView table;
    QStandardItemModel model(3, 12);
    table.setModel(&model);
    const QByteArray whole = table.horizontalHeader()->saveState();
    QTest::newRow("random bytes") << QVariant(random);
    QTest::newRow("a text") << QVariant(QStringLiteral("wide"));
    QTest::newRow("a number") << QVariant(-1);
    QTest::newRow("cut short") << QVariant(whole.left(whole.size() / 2));
    QTest::newRow("twelve columns") << QVariant(whole);
    QTest::newRow("a vertical header") << QVariant(table.verticalHeader()->saveState());
  }
  void garbageStoredForTheLayoutIsIgnored() {
    QFETCH(QVariant, stored);
    window_.reset();
    {
      QSettings settings(QStringLiteral("Orvanta"), QStringLiteral("VentorixRooms"));
      for (const char* key :
           {"Headers/rooms", "Headers/systems", "Splitters/splitter", "Splitters/lowerSplitter"}) {
        settings.setValue(QString::fromLatin1(key), stored);
      }
    }
    init();
    QVERIFY(OpenAndWait(*window_, kGolden + QStringLiteral("systems.csv")));
    for (QTableView* table : {&Rooms(), &Systems()}) {
      for (int column = 0; column < table->model()->columnCount(); ++column) {
        QVERIFY2(!table->isColumnHidden(column) && table->columnWidth(column) > 0,
                 qPrintable(table->objectName()));
      }
    }
    QCOMPARE(Rooms().model()->rowCount(), 5);
    for (const int size : window_->findChild<QSplitter*>(QStringLiteral("splitter"))->sizes()) {
      QVERIFY(size > 0);
    }
    QSettings(QStringLiteral("Orvanta"), QStringLiteral("VentorixRooms")).clear();
  }

  // Tab goes from Rooms to Systems to Problems; the recent files are kept in the program's
  // own settings.
  void tabMovesBetweenTheTablesAndRecentFilesAreKept() {
    const QString path = kGolden + QStringLiteral("systems_bad_room.csv");
    QVERIFY(OpenAndWait(*window_, path));
    Rooms().setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(Systems().hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(Problems().hasFocus());
    QCOMPARE(RecentFiles().Files().value(0), QFileInfo(path).absoluteFilePath());
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    QVERIFY(QFile::exists(config + QStringLiteral("/Orvanta/VentorixRooms.conf")));
    // Never among the calculator's settings.
    QVERIFY(!QFile::exists(config + QStringLiteral("/Orvanta/Orvanta.conf")));
  }
};

}  // namespace rooms

QTEST_MAIN(rooms::RoomsWindowTest)
#include "rooms_window_test.moc"
