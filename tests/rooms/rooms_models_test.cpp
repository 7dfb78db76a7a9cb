// The window's three models under QAbstractItemModelTester, which checks every signal and
// index they give as a schedule is shown, edited (rows with problems coming and going, systems
// appearing, reordering and losing their figures) and let go; fields of any encoding as text;
// and the names a cell completes from.
#include <QAbstractItemModelTester>
#include <QSet>
#include <QTest>

#include <cstdio>
#include <memory>

#include "rooms/name_delegate.h"
#include "rooms/problems_model.h"
#include "rooms/rooms_model.h"
#include "rooms/shown_rooms.h"
#include "rooms/systems_model.h"
#include "tests/support/case_compare.h"
#include "ventilation/rate_table.h"

namespace rooms {
namespace {

std::unique_ptr<RoomSchedule> ScheduleOf(const QByteArray& bytes) {
  std::FILE* input = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  auto read = schedule::ReadScheduleDocument(input);
  std::fclose(input);
  return std::make_unique<RoomSchedule>(std::get<schedule::ScheduleDocument>(std::move(read)));
}

const QByteArray kSchedule =
    "Ventilation schedule,,,,,\n"
    "Room,System,Application Class,Specific Application,Quantity,Supply Airflow (cfm)\n"
    "101,AHU-1,Offices,Office Space,15,1000\n"
    "102,AHU-1,Offices,Office Space,60,9000\n"
    ",,,,,\n"
    "201,AHU-2,Education,Classroom,30,2000\n"
    "Notes:,,,,,\n";

}  // namespace

class RoomsModelsTest : public QObject {
  Q_OBJECT

 private slots:
  void holdTheirContractThroughEveryKindOfChange() {
    auto schedule = ScheduleOf(kSchedule);
    RoomsModel rooms;
    SystemsModel systems;
    ProblemsModel problems;
    QAbstractItemModelTester roomsTester(&rooms,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester systemsTester(&systems,
                                           QAbstractItemModelTester::FailureReportingMode::QtTest);
    QAbstractItemModelTester problemsTester(&problems,
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    rooms.SetEditRequest([&](std::size_t row, std::vector<std::string> fields) {
      rooms.SetFields(row, std::move(fields));
    });
    QObject::connect(&rooms, &RoomsModel::rowChanged, [&](std::size_t row) {
      systems.Update();
      problems.RowChanged(row);
    });
    rooms.SetSchedule(schedule.get());
    systems.SetSchedule(schedule.get());
    problems.SetSchedule(schedule.get());

    // The blank row is passed over, as the command line passes it over; the note is shown.
    QCOMPARE(rooms.rowCount(), 4);
    QCOMPARE(rooms.columnCount(), 10);
    QCOMPARE(rooms.headerData(9, Qt::Horizontal).toString(), QStringLiteral("Z"));
    QCOMPARE(rooms.headerData(3, Qt::Vertical).toString(), QStringLiteral("7"));
    QCOMPARE(systems.rowCount(), 3);  // two systems and the total
    QCOMPARE(problems.rowCount(), 0);
    // The file's cells edit; the computed ones don't.
    QVERIFY(rooms.flags(rooms.index(0, 4)) & Qt::ItemIsEditable);
    QVERIFY(!(rooms.flags(rooms.index(0, 8)) & Qt::ItemIsEditable));
    QVERIFY(!rooms.setData(rooms.index(0, 8), QStringLiteral("1"), Qt::EditRole));

    const struct {
      int row;
      int column;
      const char* text;
      int problems;
      int systemRows;
    } edits[] = {
        {0, 3, "Office Spac", 1, 2},   // a problem: no total, AHU-1 without figures
        {1, 4, "x", 2, 2},             // a second in the same system
        {0, 3, "Office Space", 1, 2},  // the first put right
        {1, 4, "60", 0, 3},            // all good: the total is back
        {2, 1, "AHU-1", 0, 2},         // AHU-2 gone
        {0, 1, "AHU-3", 0, 3},         // AHU-3 first: the systems reorder
        {1, 5, "", 1, 2},              // no supply: a problem, AHU-1 without figures
        {1, 5, "9000", 0, 3},          //
        {3, 0, "301", 1, 3},           // the note made a room, with no class
        {3, 0, "Notes:", 0, 3},        // and back
    };
    for (const auto& edit : edits) {
      const QString what = QStringLiteral("row %1, column %2 made '%3'")
                               .arg(edit.row)
                               .arg(edit.column)
                               .arg(QString::fromUtf8(edit.text));
      QVERIFY2(rooms.setData(rooms.index(edit.row, edit.column), QString::fromUtf8(edit.text),
                             Qt::EditRole),
               qPrintable(what));
      COMPARE_CASE(rooms.index(edit.row, edit.column).data().toString(),
                   QString::fromUtf8(edit.text), what);
      COMPARE_CASE(problems.rowCount(), edit.problems, what);
      COMPARE_CASE(systems.rowCount(), edit.systemRows, what);
    }
    QCOMPARE(systems.index(0, 0).data().toString(), QStringLiteral("AHU-3"));
    QCOMPARE(systems.index(2, 0).data().toString(), QStringLiteral("Total"));
    // 15 + 60 people in offices at 20 cfm each, 30 in a classroom at 15.
    QCOMPARE(systems.index(2, 2).data().toString(), QStringLiteral("1950"));

    rooms.SetSchedule(nullptr);
    systems.SetSchedule(nullptr);
    problems.SetSchedule(nullptr);
    QCOMPARE(rooms.rowCount(), 0);
    QCOMPARE(rooms.columnCount(), 0);
    QCOMPARE(systems.rowCount(), 0);
  }

  // A note stands as it is, set apart from the rooms; a row with a problem stands out by its
  // icon and background, and says what is wrong to the mouse and to a screen reader.
  void rowsThatAreNotRoomsAndBadRowsStandApart() {
    auto schedule = ScheduleOf(kSchedule);
    RoomsModel rooms;
    rooms.SetSchedule(schedule.get());
    rooms.SetEditRequest([&](std::size_t row, std::vector<std::string> fields) {
      rooms.SetFields(row, std::move(fields));
    });
    const QModelIndex note = rooms.index(3, 0);
    QCOMPARE(note.data().toString(), QStringLiteral("Notes:"));
    QVERIFY(note.data(Qt::FontRole).value<QFont>().italic());
    QVERIFY(note.data(Qt::BackgroundRole).isValid());
    QVERIFY(!note.data(Qt::DecorationRole).isValid());
    QVERIFY(rooms.setData(rooms.index(0, 4), QStringLiteral("-3"), Qt::EditRole));
    const QString message = QString::fromStdString(schedule->Rows()[0].reading.message);
    QVERIFY(!message.isEmpty());
    QVERIFY(rooms.index(0, 0).data(Qt::DecorationRole).canConvert<QIcon>());
    QVERIFY(rooms.index(0, 0).data(Qt::BackgroundRole) != note.data(Qt::BackgroundRole));
    for (int column = 0; column < rooms.columnCount(); ++column) {
      COMPARE_CASE(rooms.index(0, column).data(Qt::AccessibleDescriptionRole).toString(), message,
                   QStringLiteral("column %1").arg(column));
    }
    QCOMPARE(rooms.index(0, 8).data().toString(), QString());  // no airflow for a bad row
  }

  // Fields and headers that are not UTF-8, Windows-1252 as spreadsheets on Windows write them,
  // read as the printed report prints them, in both tables: a room's name also names its
  // system's critical room.
  void showFieldsThatAreNotUtf8AsTheReportPrintsThem() {
    auto schedule = ScheduleOf(
        "Room,System,Application Class,Specific Application,Quantity,Supply Air,Co\xFBt \x80\n"
        "Caf\xE9,AHU-1,Offices,Office Space,15,1000,\x93ok\x94\n");
    RoomsModel rooms;
    SystemsModel systems;
    rooms.SetSchedule(schedule.get());
    systems.SetSchedule(schedule.get());
    QCOMPARE(rooms.headerData(6, Qt::Horizontal).toString(),
             QString::fromUtf8("Co\xC3\xBBt \xE2\x82\xAC"));
    QCOMPARE(rooms.index(0, 0).data().toString(), QString::fromUtf8("Caf\xC3\xA9"));
    QCOMPARE(rooms.index(0, 6).data().toString(), QString::fromUtf8("\xE2\x80\x9Cok\xE2\x80\x9D"));
    QCOMPARE(systems.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Critical Room"));
    QCOMPARE(systems.index(0, 5).data().toString(), QString::fromUtf8("Caf\xC3\xA9"));
  }

  // Class cells complete from the 15 classes; application cells from the class's own, or
  // from all 83 entries where the class names none, a name shared by two classes once.
  // Cells compare as a sort puts them: numbers as numbers, grouped or not, before names; names
  // case-blind; empty cells last.
  void cellsCompareNumbersAsNumbersAndNamesCaseBlind() {
    const struct {
      const char* a;
      const char* b;
      int sign;
    } cases[] = {
        {"9", "80", -1},        // as text "9" would follow "80"
        {"1,200", "300", 1},    // grouped by thousands
        {"2.5", "2.25", 1},     //
        {"-3", "2", -1},        //
        {"-0.5", "-0.25", -1},  //
        {"2,000.5", "2e3", 1},  // grouped, and an exponent
        {" 12 ", "13", -1},     // spaces about a number
        {"101", "Atrium", -1},  // numbers before names
        {"lobby", "Atrium", 1}, {"atrium", "ATRIUM", 0},
        {"", "101", 1},  // empty last
        {" ", "lobby", 1},      {"", "", 0},
    };
    for (const auto& each : cases) {
      const QString a = QString::fromUtf8(each.a);
      const QString b = QString::fromUtf8(each.b);
      const auto sign = [](int n) { return (n > 0) - (n < 0); };
      COMPARE_CASE(sign(CompareCells(a, b)), each.sign, a + QStringLiteral(" | ") + b);
      COMPARE_CASE(sign(CompareCells(b, a)), -each.sign, b + QStringLiteral(" | ") + a);
    }
  }

  // The rooms sorted and filtered keep the proxy's contract through edits, insertions and
  // removals, and map between the table's rows and the schedule's; the schedule keeps its order.
  void showTheRoomsSortedAndFiltered() {
    auto schedule = ScheduleOf(kSchedule);
    RoomsModel rooms;
    rooms.SetEditRequest([&](std::size_t row, std::vector<std::string> fields) {
      rooms.SetFields(row, std::move(fields));
    });
    rooms.SetSchedule(schedule.get());
    ShownRooms shown(rooms);
    QAbstractItemModelTester tester(&shown, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const auto lines = [&shown] {
      QStringList read;
      for (int row = 0; row < shown.rowCount(); ++row) {
        read.push_back(shown.headerData(row, Qt::Vertical).toString());
      }
      return read.join(QLatin1Char(' '));
    };
    QCOMPARE(lines(), QStringLiteral("3 4 6 7"));
    shown.sort(4, Qt::DescendingOrder);  // Quantity: 60, 30, 15, the note's empty cell
    QCOMPARE(lines(), QStringLiteral("4 6 3 7"));
    QCOMPARE(shown.RowAt(0), std::size_t{1});
    QCOMPARE(shown.IndexOf(3, 4), shown.index(1, 4));
    QCOMPARE(schedule->Rows()[1].row.line, 4);  // the schedule as read
    shown.SetSystems({"ahu-1"});
    QCOMPARE(lines(), QStringLiteral("4 3"));
    QVERIFY(shown.Filtered());
    QVERIFY(!shown.IndexOf(3, 0).isValid());
    shown.SetSystems({});
    shown.SetText(QStringLiteral("ClassRoom"));
    QCOMPARE(lines(), QStringLiteral("6"));
    shown.SetText(QString());
    QVERIFY(!shown.Filtered());
    QCOMPARE(lines(), QStringLiteral("4 6 3 7"));
    // Rows come and go under the sort.
    std::vector<std::pair<std::size_t, schedule::ScheduleRow>> added;
    added.emplace_back(1, schedule->NewRow({"103", "AHU-1", "Offices", "Office Space", "40", "1"}));
    rooms.InsertRows(std::move(added));
    QCOMPARE(shown.rowCount(), 5);
    QVERIFY(rooms.setData(rooms.index(0, 4), QStringLiteral("70"), Qt::EditRole));
    shown.sort(4, Qt::DescendingOrder);
    QCOMPARE(lines(), QStringLiteral("3 4 New 6 7"));
    rooms.RemoveRows({2});
    QCOMPARE(lines(), QStringLiteral("3 New 6 7"));
    shown.sort(-1);  // back to the file's order
    QCOMPARE(lines(), QStringLiteral("3 New 6 7"));
    shown.sort(0, Qt::AscendingOrder);
    QCOMPARE(lines(), QStringLiteral("3 New 6 7"));  // 101, 103, 201, then the note's name
  }

  void cellsCompleteFromTheRateTable() {
    QCOMPARE(ClassNames().size(), 15);
    QStringList all;
    for (const QString& name : ClassNames()) {
      for (const std::string_view specific :
           ventilation::GetSpecificApplications(name.toStdString())) {
        all.push_back(QString::fromUtf8(specific.data(), static_cast<qsizetype>(specific.size())));
      }
    }
    QCOMPARE(all.size(), 83);
    const QStringList offered = SpecificNames(QString());
    for (const QString& name : all) {
      COMPARE_CASE(offered.count(name), 1, name);
    }
    QCOMPARE(offered.size(), QSet<QString>(all.begin(), all.end()).size());
    QCOMPARE(SpecificNames(QStringLiteral("Offices")),
             (QStringList{QStringLiteral("Office Space"), QStringLiteral("Reception Areas"),
                          QStringLiteral("Telecommunication Centers"),
                          QStringLiteral("Data Entry Areas"), QStringLiteral("Conference Rooms")}));
    QCOMPARE(SpecificNames(QStringLiteral(" offices ")), SpecificNames(QStringLiteral("Offices")));
  }
};

}  // namespace rooms

QTEST_MAIN(rooms::RoomsModelsTest)
#include "rooms_models_test.moc"
