// The schedule window with a rate table of the user's, offscreen: the rooms and systems as the
// command line writes them with the same table, edits worked out exactly, the table remembered
// for the next start, a table that can't be used refused, and no report printed by the wrong
// procedure. The tables are invented for the tests.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QProcess>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>
#include <optional>

#include "rooms/remembered_rates.h"
#include "rooms/report_export.h"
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

// Two applications with a rate per person and per area, added.
constexpr char kCombinedTable[] =
    "Invented Office Rates\n"
    "Application Class,Specific Application,Rp (cfm/person),Ra (cfm/sq.ft.)\n"
    "Offices,Studio,7,0.09\n"
    "Offices,Workshop,12.5,0.15\n";

// The same two applications in the shape --table writes, a rate each.
constexpr char kBuiltInShapeTable[] =
    "Application Class,Specific Application,Basis,Rate\n"
    "Offices,Studio,per person,7\n"
    "Offices,Workshop,per sq.ft.,0.15\n";

// A rate that is not a number, on line 3.
constexpr char kBadTable[] =
    "Specific Application,Rp (cfm/person)\n"
    "Studio,7\n"
    "Workshop,lots\n";

constexpr char kSchedule[] =
    "Room,System,Application Class,Specific Application,People,Area (sq.ft.),"
    "Supply Airflow (cfm)\n"
    "101,AHU-1,Offices,Studio,10,1000,400\n"
    "102,AHU-1,Offices,Workshop,4,600,300\n"
    "103,AHU-2,Offices,Studio,2,300,200\n";

void WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

}  // namespace

class RoomsRatesTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<RoomsWindow> window_;
  int reportsWritten_ = 0;
  std::optional<schedule::ScheduleDocument> reportedDocument_;
  std::shared_ptr<const schedule::RateLookup> reportedRates_;
  QTemporaryDir work_;

  QString Work(const QString& name) { return work_.filePath(name); }
  QAbstractItemModel& Rooms() {
    return *window_->findChild<QTableView*>(QStringLiteral("rooms"))->model();
  }
  QAbstractItemModel& Systems() {
    return *window_->findChild<QTableView*>(QStringLiteral("systems"))->model();
  }
  QString RatesShown() { return window_->findChild<QLabel*>(QStringLiteral("rates"))->text(); }
  QString Cell(QAbstractItemModel& model, int row, const QString& column) {
    return model.index(row, ColumnNamed(model, column)).data().toString();
  }
  void NewWindow() {
    if (window_) {
      window_->setWindowModified(false);  // no prompt as the window goes
    }
    window_ = std::make_unique<RoomsWindow>([this](const schedule::ScheduleDocument& document,
                                                   const ReportSource& source,
                                                   const QString&) -> std::optional<QString> {
      ++reportsWritten_;
      reportedDocument_ = document;
      reportedRates_ = source.rates;
      return std::nullopt;
    });
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }

 private slots:
  void initTestCase() {
    WriteAll(Work(QStringLiteral("combined.csv")), kCombinedTable);
    WriteAll(Work(QStringLiteral("builtin_shape.csv")), kBuiltInShapeTable);
    WriteAll(Work(QStringLiteral("bad.csv")), kBadTable);
  }

  void init() {
    RememberedRates().Remember(QString());
    WriteAll(Work(QStringLiteral("schedule.csv")), kSchedule);
    reportsWritten_ = 0;
    reportedDocument_.reset();
    reportedRates_.reset();
    NewWindow();
  }

  void cleanup() {
    window_->setWindowModified(false);
    window_.reset();
    RememberedRates().Remember(QString());
  }

  // Rooms and Systems show what ventorix-schedule --rates writes with each shape of table, the
  // open schedule read again as the table changes; a few figures worked by hand besides.
  void showsWhatTheCommandLineWritesWithTheTable_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("roomsColumns");
    QTest::newRow("combined") << QStringLiteral("combined.csv")
                              << QStringList{QStringLiteral("Vbz (cfm)"),
                                             QStringLiteral("Voz (cfm)"), QStringLiteral("Z")};
    QTest::newRow("built-in shape")
        << QStringLiteral("builtin_shape.csv")
        << QStringList{QStringLiteral("Basis"), QStringLiteral("Rate"),
                       QStringLiteral("Airflow (cfm)"), QStringLiteral("Z")};
  }
  void showsWhatTheCommandLineWritesWithTheTable() {
    QFETCH(QString, table);
    QFETCH(QStringList, roomsColumns);
    const QString schedulePath = Work(QStringLiteral("schedule.csv"));
    QVERIFY(OpenAndWait(*window_, schedulePath));
    // Chosen with the schedule open: its rows are rated again.
    QVERIFY(window_->UseRateTable(Work(table)));
    auto rooms =
        RowsOf(RunCommandLine({QStringLiteral("--rates"), Work(table), schedulePath}).output);
    rooms.removeLast();  // the Total row: the status line gives it
    QCOMPARE(TableOf(Rooms(), true), rooms);
    QCOMPARE(TableOf(Rooms(), true).front().mid(7), roomsColumns);
    QCOMPARE(TableOf(Systems(), true),
             RowsOf(RunCommandLine({QStringLiteral("--rates"), Work(table),
                                    QStringLiteral("--systems"), schedulePath})
                        .output));
  }

  // By hand: room 101 is 7 x 10 + 0.09 x 1000 = 160 cfm, 102 is 12.5 x 4 + 0.15 x 600 = 140,
  // 103 is 14 + 27 = 41. AHU-1: Vou = 300, Vps = 700, Xs = 3/7, 102 critical at Zpz = 7/15,
  // Ev = 1 + 3/7 - 7/15 = 101/105, Vot = 300 x 105/101 = 311.9, 312 rounded up; AHU-2 is a
  // single zone, Vot = its Voz. The table's title names it on the status line.
  void combinedFiguresWorkedByHand() {
    QVERIFY(window_->UseRateTable(Work(QStringLiteral("combined.csv"))));
    QVERIFY(OpenAndWait(*window_, Work(QStringLiteral("schedule.csv"))));
    QCOMPARE(Cell(Rooms(), 0, QStringLiteral("Voz (cfm)")), QStringLiteral("160"));
    QCOMPARE(Cell(Rooms(), 1, QStringLiteral("Voz (cfm)")), QStringLiteral("140"));
    QCOMPARE(Cell(Rooms(), 1, QStringLiteral("Z")), QStringLiteral("0.467"));
    QCOMPARE(Cell(Systems(), 0, QStringLiteral("Critical Room")), QStringLiteral("102"));
    QCOMPARE(Cell(Systems(), 0, QStringLiteral("Ev")), QStringLiteral("0.962"));
    QCOMPARE(Cell(Systems(), 0, QStringLiteral("Vot (cfm)")), QStringLiteral("312"));
    QCOMPARE(Cell(Systems(), 1, QStringLiteral("Ev")), QString());
    QCOMPARE(Cell(Systems(), 1, QStringLiteral("Vot (cfm)")), QStringLiteral("41"));
    QCOMPARE(Cell(Systems(), 2, QStringLiteral("Vot (cfm)")), QStringLiteral("353"));  // Total
    QCOMPARE(window_->findChild<QLabel*>(QStringLiteral("status"))->text(),
             QStringLiteral("3 rooms, 2 systems, 341 cfm outdoor air"));
    QCOMPARE(RatesShown(), QStringLiteral("Rates: Invented Office Rates"));
  }

  // 20 people in 101: Vbz = 140 + 90 = 230, Zpz = 230/400 makes it critical; Vou = 370,
  // Xs = 37/70, Ev = 1 + 37/70 - 23/40 = 267/280, Vot = 370 x 280/267 = 388.01, 389 rounded
  // up. Saved, the command line finds the same figures in the file, and the bytes it writes.
  // Undone, the figures are as before.
  void anEditRecomputesVozAndVotExactly() {
    QVERIFY(window_->UseRateTable(Work(QStringLiteral("combined.csv"))));
    QVERIFY(OpenAndWait(*window_, Work(QStringLiteral("schedule.csv"))));
    auto* rooms = window_->findChild<QTableView*>(QStringLiteral("rooms"));
    TypeInCell(*rooms, Rooms().index(0, ColumnNamed(Rooms(), QStringLiteral("People"))),
               QStringLiteral("20"));
    QCOMPARE(Cell(Rooms(), 0, QStringLiteral("Voz (cfm)")), QStringLiteral("230"));
    QCOMPARE(Cell(Systems(), 0, QStringLiteral("Vou (cfm)")), QStringLiteral("370"));
    QCOMPARE(Cell(Systems(), 0, QStringLiteral("Critical Room")), QStringLiteral("101"));
    QCOMPARE(Cell(Systems(), 0, QStringLiteral("Ev")), QStringLiteral("0.954"));
    QCOMPARE(Cell(Systems(), 0, QStringLiteral("Vot (cfm)")), QStringLiteral("389"));
    const QString saved = Work(QStringLiteral("edited.csv"));
    QVERIFY(window_->SaveTo(saved));
    const QString table = Work(QStringLiteral("combined.csv"));
    QCOMPARE(ReadAll(saved), RunCommandLine({QStringLiteral("--rates"), table, saved}).output);
    QCOMPARE(TableOf(Systems(), true), RowsOf(RunCommandLine({QStringLiteral("--rates"), table,
                                                              QStringLiteral("--systems"), saved})
                                                  .output));
    window_->findChild<QUndoStack*>()->undo();
    QCOMPARE(Cell(Systems(), 0, QStringLiteral("Critical Room")), QStringLiteral("102"));
    QCOMPARE(Cell(Systems(), 0, QStringLiteral("Vot (cfm)")), QStringLiteral("312"));
  }

  // A room without the People its rates need is a problem like any other, F8 goes to it, and
  // its system shows no figures; a misspelt application is put right from the table's names.
  void aRoomTheTableCantRateIsAProblem() {
    QVERIFY(window_->UseRateTable(Work(QStringLiteral("combined.csv"))));
    QVERIFY(OpenAndWait(*window_, Work(QStringLiteral("schedule.csv"))));
    auto* rooms = window_->findChild<QTableView*>(QStringLiteral("rooms"));
    const int people = ColumnNamed(Rooms(), QStringLiteral("People"));
    rooms->setCurrentIndex(Rooms().index(2, people));
    window_->ClearCells();
    auto* problems = window_->findChild<QListView*>(QStringLiteral("problems"));
    QCOMPARE(problems->model()->rowCount(), 1);
    QVERIFY2(problems->model()->index(0, 0).data().toString().contains(QStringLiteral("People")),
             qPrintable(problems->model()->index(0, 0).data().toString()));
    rooms->setCurrentIndex(Rooms().index(0, 0));
    window_->NextProblem();
    QCOMPARE(rooms->currentIndex(), Rooms().index(2, people));
    QVERIFY(Cell(Systems(), 1, QStringLiteral("Rooms")).startsWith(QStringLiteral("No figures")));
    // A name the table does not have suggests the table's own.
    const int application = ColumnNamed(Rooms(), QStringLiteral("Specific Application"));
    TypeInCell(*rooms, Rooms().index(0, application), QStringLiteral("Studoi"));
    QCOMPARE(problems->model()->rowCount(), 2);
    rooms->setCurrentIndex(Rooms().index(0, 0));
    window_->ApplySuggestion();
    QCOMPARE(Rooms().index(0, application).data().toString(), QStringLiteral("Studio"));
    QCOMPARE(problems->model()->rowCount(), 1);
  }

  // The table chosen comes back at the next start; one gone since is said on the status line
  // and the built-in table used; the built-in table chosen again is remembered too.
  void theTableIsRememberedForTheNextStart() {
    const QString copy = Work(QStringLiteral("kept.csv"));
    QFile::copy(Work(QStringLiteral("combined.csv")), copy);
    QVERIFY(window_->UseRateTable(copy));
    NewWindow();
    QVERIFY(window_->Rates() != nullptr);
    QCOMPARE(RatesShown(), QStringLiteral("Rates: Invented Office Rates"));
    QVERIFY(OpenAndWait(*window_, Work(QStringLiteral("schedule.csv"))));
    QCOMPARE(Cell(Rooms(), 0, QStringLiteral("Voz (cfm)")), QStringLiteral("160"));

    QFile::remove(copy);
    NewWindow();
    QVERIFY(window_->Rates() == nullptr);
    QVERIFY2(RatesShown().contains(QStringLiteral("kept.csv, chosen before, can't be used")),
             qPrintable(RatesShown()));

    QVERIFY(window_->UseRateTable(Work(QStringLiteral("combined.csv"))));
    window_->UseBuiltInRates();
    NewWindow();
    QVERIFY(window_->Rates() == nullptr);
    QCOMPARE(RatesShown(), QStringLiteral("Rates: the built-in table (Standard 62-1989)"));
  }

  // A file that is no rate table is said, with its place, and the rooms stay rated as they
  // were, remembered so too.
  void aBadTableLeavesTheCurrentOne() {
    QVERIFY(window_->UseRateTable(Work(QStringLiteral("combined.csv"))));
    QVERIFY(OpenAndWait(*window_, Work(QStringLiteral("schedule.csv"))));
    const schedule::RateLookup* before = window_->Rates();
    BoxAnswer answer(QMessageBox::Ok);
    QVERIFY(!window_->UseRateTable(Work(QStringLiteral("bad.csv"))));
    QVERIFY(answer.Answered());
    QCOMPARE(answer.Text(), QStringLiteral("bad.csv can't be used as a rate table."));
    QVERIFY2(answer.Informative().contains(QStringLiteral("bad.csv:3:")),
             qPrintable(answer.Informative()));
    QCOMPARE(window_->Rates(), before);
    QCOMPARE(Cell(Rooms(), 0, QStringLiteral("Voz (cfm)")), QStringLiteral("160"));
    QCOMPARE(RememberedRates().Path(), Work(QStringLiteral("combined.csv")));
  }

  // The report is handed the table the rooms are rated by, and prints by its procedure: the
  // basis names the table, never the built-in one.
  void theReportIsPrintedByTheTableInUse() {
    auto* exportAction = window_->findChild<QAction*>(QStringLiteral("exportReport"));
    QVERIFY(window_->UseRateTable(Work(QStringLiteral("combined.csv"))));
    QVERIFY(OpenAndWait(*window_, Work(QStringLiteral("schedule.csv"))));
    QVERIFY(exportAction->isEnabled());
    QVERIFY(window_->ExportReportTo(Work(QStringLiteral("report.pdf"))));
    QCOMPARE(reportsWritten_, 1);
    QVERIFY(reportedRates_ != nullptr);
    QCOMPARE(reportedRates_.get(), window_->Rates());

    // The real writer, given what the window hands it.
    const QString pdf = Work(QStringLiteral("real.pdf"));
    QCOMPARE(WriteReportPdf(*reportedDocument_,
                            {QStringLiteral("schedule.csv"), {}, reportedRates_}, pdf),
             std::optional<QString>());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY2(printed.contains(QStringLiteral("Invented Office Rates")), qPrintable(printed));
    QVERIFY2(!printed.contains(QStringLiteral("62-1989")), qPrintable(printed));
    // AHU-2 is room 103 alone: a single zone, its Vot its Voz, 7 x 2 + 0.09 x 300 = 41 cfm.
    QVERIFY2(printed.contains(QStringLiteral("41 cfm")), qPrintable(printed));

    QVERIFY(window_->UseRateTable(Work(QStringLiteral("builtin_shape.csv"))));
    QCOMPARE(RatesShown(), QStringLiteral("Rates: builtin_shape.csv"));  // it has no title
    QVERIFY(exportAction->isEnabled());
    QVERIFY(window_->ExportReportTo(Work(QStringLiteral("report.pdf"))));
    QCOMPARE(reportsWritten_, 2);
    QCOMPARE(reportedRates_.get(), window_->Rates());
  }
};

}  // namespace rooms

QTEST_MAIN(rooms::RoomsRatesTest)
#include "rooms_rates_test.moc"
