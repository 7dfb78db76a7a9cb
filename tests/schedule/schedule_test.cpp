#include "schedule/schedule_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "schedule/name_match.h"
#include "tests/schedule/run_outcome.h"
#include "ventilation/airflow.h"
#include "ventilation/rate_table.h"

namespace schedule {
namespace {

using schedule_tests::Outcome;
using schedule_tests::ReadFile;
using schedule_tests::RunOn;
using schedule_tests::RunOnStream;

// Files as spreadsheets and modelling tools write them, and as this program writes them: each
// comes out as its .expected.csv, byte for byte, with the messages given. The figures of the
// systems were worked out by hand on exact fractions.
TEST(Schedule, GoldenFilesComeOutAsWritten) {
  const std::filesystem::path golden = VENTORIX_GOLDEN_DIR;
  const std::string noSupply =
      "rooms.csv: no supply column: each system gets its rooms and outdoor air only";
  const std::vector<std::string> badRooms = {
      "rooms.csv:3: unknown specific application 'Office Spac' (did you mean 'Office Space'?)",
      "rooms.csv:4: supply 1000 cfm is below the room's outdoor air 24000 cfm"};
  // Every entry at a quantity of 0 (or too small for a whole cfm) has 0 cfm of outdoor air: the
  // lines of the expected output whose airflow, its last field, is 0.
  std::vector<std::string> zeroEntries;
  {
    std::istringstream expected(ReadFile(golden / "entries.expected.csv"));
    std::string text;
    for (int line = 1; std::getline(expected, text); ++line) {
      if (text.ends_with(",0")) {
        zeroEntries.push_back("rooms.csv:" + std::to_string(line) + ": 0 cfm of outdoor air");
      }
    }
  }
  const std::vector<std::string> designWarnings = {
      "rooms.csv:9: 0 cfm of outdoor air", "rooms.csv: room 101 on lines 2 and 9",
      "rooms.csv: AHU-2 takes in 500 cfm of outdoor air, 62 cfm below the 562 cfm it needs",
      "rooms.csv: AHU-4 takes in 98% outdoor air; its critical room 401 has Z = 0.995"};
  const struct {
    const char* input;
    const char* expected;
    bool systems = false;
    RunStatus status = RunStatus::Complete;
    std::vector<std::string> messages = {};
  } files[] = {
      // A byte-order mark, semicolons, CRLF, an empty class, quoted names with commas, a line
      // break and doubled quotes inside fields, blanks kept, a blank row, extra columns.
      {"rooms.csv", "rooms.expected.csv"},
      // Its own output, total row and all, is read back to the same bytes.
      {"rooms.expected.csv", "rooms.expected.csv"},
      {"cr_line_ends.csv", "cr_line_ends.expected.csv"},
      {"title_and_sep.csv", "title_and_sep.expected.csv"},
      {"latin1_notes.csv", "latin1_notes.expected.csv"},
      {"trailing_empty_fields.csv", "trailing_empty_fields.expected.csv"},
      // Every entry of the table at fifteen quantities, worked out apart from the program.
      {"entries.csv", "entries.expected.csv", false, RunStatus::Complete, zeroEntries},
      // Quantities by basis, in columns of their own; beside Quantity they are kept columns.
      {"by_basis.csv", "by_basis.expected.csv"},
      {"quantity_beside_people.csv", "quantity_beside_people.expected.csv"},
      // Two air handlers, with and without supply airflows.
      {"systems.csv", "systems.expected.csv", true},
      {"systems_no_supply.csv",
       "systems_no_supply.expected.csv",
       true,
       RunStatus::Complete,
       {noSupply}},
      // A spreadsheet's formulas exported: supplies with fifteen digits and an exponent, each
      // room's Z, the supply written whole, exact products (8.2 x 25, 4.1 x 15, 1.16 x 30).
      {"formula_export.csv", "formula_export.expected.csv"},
      {"formula_export.csv", "formula_export.systems.expected.csv", true},
      // Columns under other names; one system spelled three ways.
      {"alias_header.csv", "alias_header.expected.csv"},
      {"alias_header.csv", "alias_header.systems.expected.csv", true},
      // A spreadsheet's total and notes are copied where they stand and counted nowhere.
      {"not_rooms.csv",
       "not_rooms.expected.csv",
       false,
       RunStatus::Complete,
       {"rooms.csv: 3 rows that are not rooms copied as they stand (lines 7, 8, 9)"}},
      // Headings, totals and subtotals in any column are not rooms; figures grouped by
      // thousands are read without their commas and copied as written. The figures were worked
      // out on fractions apart from the program: 12,345.5 x 15 = 185182.5, X = 209182 /
      // 1264567, Vot = 209182 / (1 + X - 0.8) rounded up = 572446.
      {"headings_and_grouped.csv",
       "headings_and_grouped.expected.csv",
       false,
       RunStatus::Complete,
       {"rooms.csv: 6 rows that are not rooms copied as they stand (lines 2, 5, 6, 8, 9, 10)"}},
      {"headings_and_grouped.csv",
       "headings_and_grouped.systems.expected.csv",
       true,
       RunStatus::Complete,
       {"rooms.csv: 6 rows that are not rooms counted in no system (lines 2, 5, 6, 8, 9, 10)"}},
      // Design outdoor air against the intake: AHU-1 2,000 over 1,765; AHU-2 500 under 562;
      // AHU-4's critical room has Z = 400 / 402, Y = 0.2398 / (1 + 0.2398 - 0.9950) = 0.980;
      // room 101 again on line 9, of 0 people.
      {"design_outdoor_air.csv", "design_outdoor_air.expected.csv", false, RunStatus::Complete,
       designWarnings},
      {"design_outdoor_air.csv", "design_outdoor_air.systems.expected.csv", true,
       RunStatus::Complete, designWarnings},
      // Only the systems whose rooms are all good are sized; an empty supply is a fault of
      // sizing, not of the rooms.
      {"systems_bad_room.csv",
       "systems_bad_room.expected.csv",
       true,
       RunStatus::BadRows,
       {badRooms[0], badRooms[1], "rooms.csv:6: no supply",
        "rooms.csv: 3 of 6 rooms left out; no figures for AHU-4B, AHU-5, AHU-6; no total "
        "written"}},
      {"systems_bad_room.csv",
       "systems_bad_room.rooms.expected.csv",
       false,
       RunStatus::BadRows,
       {badRooms[0], badRooms[1], "rooms.csv: 2 of 6 rooms left out; no total written"}},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(std::string(file.input) + (file.systems ? " --systems" : ""));
    const Outcome outcome =
        RunOn(ReadFile(golden / file.input), "rooms.csv", RunOptions{.systems = file.systems});
    EXPECT_EQ(outcome.status, file.status);
    EXPECT_EQ(outcome.messages, file.messages);
    EXPECT_EQ(outcome.output, ReadFile(golden / file.expected));
  }
}

TEST(Schedule, AnEarlierRunIsComputedAgainInPlace) {
  const Outcome first = RunOn(
      "Airflow (cfm),Application Class,Specific Application,Quantity,Rate\n"
      "999,Offices,Office Space,3,1\n");
  EXPECT_EQ(first.output,
            "Application Class,Specific Application,Quantity,Basis,Rate,Airflow (cfm)\n"
            "Offices,Office Space,3,per person,20,60\n"
            "Total,,,,,60\n");
  EXPECT_EQ(RunOn(first.output).output, first.output);
}

// Only the program's own earlier total is passed over ("Total" and nothing else outside the
// computed columns, whichever column comes first); a spreadsheet's total is copied and counted
// nowhere, and "Total" with names is a room.
TEST(Schedule, TotalRowsOfTheProgramAndOfASpreadsheet) {
  const Outcome outcome = RunOn(
      "Room,Application Class,Specific Application,Quantity\n"
      "TOTAL,,,\n"
      "Total,Offices,Office Space,2\n"
      "total,,,3\n");
  EXPECT_EQ(outcome.status, RunStatus::Complete);
  EXPECT_EQ(outcome.messages, (std::vector<std::string>{"rooms.csv: 1 row that is not a room "
                                                        "copied as it stands (line 4)"}));
  EXPECT_EQ(outcome.output,
            "Room,Application Class,Specific Application,Quantity,Basis,Rate,Airflow (cfm)\n"
            "Total,Offices,Office Space,2,per person,20,40\n"
            "total,,,3\n"
            "Total,,,,,,40\n");
  EXPECT_EQ(RunOn(outcome.output).output, outcome.output);

  const std::string quantityFirst =
      "Quantity,Application Class,Specific Application,Airflow (cfm)\n"
      "2,Offices,Office Space,40\n"
      "Total,,,40\n";
  const Outcome again = RunOn(quantityFirst);
  EXPECT_EQ(again.messages, std::vector<std::string>{});
  EXPECT_EQ(again.output,
            "Quantity,Application Class,Specific Application,Basis,Rate,Airflow (cfm)\n"
            "2,Offices,Office Space,per person,20,40\n"
            "Total,,,,,40\n");
}

struct BadRow {
  const char* name;
  std::string row;
  std::string message;
};

TEST(Schedule, EveryBadRowIsNamedAndNoTotalIsWritten) {
  const std::string kHeader = "Application Class,Specific Application,Quantity,Room\n";
  const BadRow rows[] = {
      {"misspelt class", "Ofices,Office Space,1",
       "unknown application class 'Ofices' (did you mean 'Offices'?)"},
      {"misspelt application", ",Ofice Space,1",
       "unknown specific application 'Ofice Space' (did you mean 'Office Space'?)"},
      {"nothing like it", "Offices,Sauna,1", "unknown specific application 'Sauna'"},
      {"a beginning under another class", "Offices,Swimming Pool,1",
       "unknown specific application 'Swimming Pool' (did you mean 'Swimming Pools (pool and "
       "deck area)' under 'Sports and Amusements'?)"},
      {"name in several classes", ",Lobbies,3",
       "'Lobbies' stands under more than one application class "
       "('Hotels,Motels,Resorts,Dormitories' and 'Theaters'): name the class"},
      {"pair not in the table", "Offices,Kitchens,2",
       "'Kitchens' is not a specific application of 'Offices' (it stands under 'Food and "
       "Beverage Service')"},
      {"no application", "Offices,,2", "no specific application"},
      {"commas that do not group thousands", "Offices,Office Space,\"1,20\"",
       "quantity '1,20' is not a number: write 1.20"},
      {"decimal comma", "Offices,Office Space,\"12,5\"",
       "quantity '12,5' is not a number: write 12.5"},
      {"unit", "Offices,Office Space,1200 m2",
       "quantity '1200 m2' is not a number (digits with at most one point and an optional "
       "exponent, such as 12, 8.2 or 1e3)"},
      {"blank inside", "Offices,Office Space,1 2",
       "quantity '1 2' is not a number (digits with at most one point and an optional "
       "exponent, such as 12, 8.2 or 1e3)"},
      {"plus sign", "Offices,Office Space,+5",
       "quantity '+5' is not a number (digits with at most one point and an optional "
       "exponent, such as 12, 8.2 or 1e3)"},
      {"empty quantity", "Offices,Office Space,", "no quantity"},
      {"negative", "Offices,Office Space,-5", "quantity '-5' is negative"},
      {"beyond range", "Offices,Office Space,1e400",
       "quantity '1e400' is beyond the range of numbers"},
      {"airflow beyond range", "Offices,Office Space,1e308",
       "the airflow of quantity '1e308' at 20 cfm per person is beyond the range of numbers"},
      {"unquoted separator", "Hotels,Motels,Resorts,Dormitories,Bedrooms,4,106",
       "the row has 7 fields, the header 4: quote a field that holds the separator (a class "
       "such as Hotels,Motels,Resorts,Dormitories holds commas: quote it)"},
      {"extra field with text", "Offices,Office Space,1,101,,note",
       "the row has 6 fields, the header 4: quote a field that holds the separator (a class "
       "such as Hotels,Motels,Resorts,Dormitories holds commas: quote it)"},
      {"used field not UTF-8", "Offices,Office Spac\xe9,1,104",
       "'Specific Application' is not UTF-8 text: save the file as CSV UTF-8"},
      {"name of the class first", "Public Spaces,Corridors,1",
       "'Corridors' is not a specific application of 'Public Spaces' (did you mean 'Corridors "
       "and Utilities'?)"},
      {"plural meant", "Education,Smoking Lounge,1",
       "'Smoking Lounge' is not a specific application of 'Education' (did you mean 'Smoking "
       "Lounges'?)"},
      {"a beginning", ",Office,1",
       "unknown specific application 'Office' (did you mean 'Office "
       "Space'?)"},
      {"under another class", "Education,Ofice Space,1",
       "unknown specific application 'Ofice Space' (did you mean 'Office Space' under "
       "'Offices'?)"},
      // A room named and nothing more is a room whose application is missing, not a note.
      {"a room alone", ",,,101", "no specific application (a heading ends with ':')"},
      {"a room alone in words", ",,,Room 101", "no specific application (a heading ends with ':')"},
      {"a quantity alone", ",,4,", "no specific application"},
  };
  std::string input = kHeader + "Offices,Office Space,1,100\n";
  std::vector<std::string> expected;
  int line = 3;
  for (const BadRow& row : rows) {
    input += row.row + "\n";
    expected.push_back("rooms.csv:" + std::to_string(line++) + ": " + row.message);
  }
  // No-break spaces are blanks, and fields past the header's width that are empty are none.
  input +=
      "\xc2\xa0Offices,Office\xc2\xa0 Space,\xc2\xa0"
      "2\xc2\xa0,200,,\n";
  // The room with a field too many and the room alone are both room 101.
  expected.push_back("rooms.csv: room 101 on lines 20 and 26");
  expected.push_back("rooms.csv: " + std::to_string(std::size(rows)) + " of " +
                     std::to_string(std::size(rows) + 2) + " rooms left out; no total written");
  const Outcome outcome = RunOn(input);
  EXPECT_EQ(outcome.status, RunStatus::BadRows);
  EXPECT_EQ(outcome.messages, expected);
  EXPECT_EQ(outcome.output,
            "Application Class,Specific Application,Quantity,Room,Basis,Rate,Airflow (cfm)\n"
            "Offices,Office Space,1,100,per person,20,20\n"
            "Offices,Office Space,\xc2\xa0\x32\xc2\xa0,200,per person,20,40\n");
}

// A system's rooms that can't be worked out are named, and its systems come without a total.
TEST(Schedule, BadRoomsOfASystem) {
  const Outcome outcome = RunOn(
      "System,Application Class,Specific Application,People,Area,Supply Airflow (cfm)\n"
      "A,Offices,Office Space,12,,1000\n"
      "A,Offices,Office Space,12,,100\n"
      "A,Offices,Office Space,12,,\n"
      "A,Offices,Office Space,12,,lots\n"
      "A,Offices,Office Space,,1200,1000\n"
      "B,Public Spaces,Corridors and Utilities,2,,1000\n"
      "B,Offices,Office Space,0,,0\n"
      "C,Offices,Office Space,3,,300\n",
      "rooms.csv", RunOptions{.systems = true});
  EXPECT_EQ(outcome.status, RunStatus::BadRows);
  EXPECT_EQ(outcome.messages,
            (std::vector<std::string>{
                "rooms.csv:3: supply 100 cfm is below the room's outdoor air 240 cfm",
                "rooms.csv:4: no supply",
                "rooms.csv:5: supply 'lots' is not a number (digits with at most one point and "
                "an optional exponent, such as 12, 8.2 or 1e3)",
                "rooms.csv:6: Office Space is rated per person: give People",
                "rooms.csv:7: Corridors and Utilities is rated per sq.ft.: give Area (sq.ft.)",
                "rooms.csv:8: 0 cfm of outdoor air",
                "rooms.csv: 5 of 8 rooms left out; no figures for A, B; no total written"}));
  // Only the system whose rooms are all good is sized.
  EXPECT_EQ(outcome.output,
            "System,Rooms,Outdoor Air (cfm),Supply Air (cfm),X,Critical Room,Critical Line,Z,Y,"
            "Outdoor Air Intake (cfm)\n"
            "C,1,60,300,0.200,,9,0.200,0.200,60\n");
}

// Without a System column the whole schedule is one system, named by nothing.
TEST(Schedule, WithoutSystemsTheScheduleIsOne) {
  const Outcome outcome = RunOn(
      "Application Class,Specific Application,Quantity,Supply Airflow (cfm)\n"
      "Offices,Office Space,1,100\n"
      "Offices,Office Space,2,100\n",
      "rooms.csv", RunOptions{.systems = true});
  EXPECT_EQ(outcome.status, RunStatus::Complete);
  EXPECT_EQ(outcome.messages, std::vector<std::string>{"rooms.csv: no System column: the whole "
                                                       "schedule is one system"});
  EXPECT_EQ(outcome.output,
            "System,Rooms,Outdoor Air (cfm),Supply Air (cfm),X,Critical Room,Critical Line,Z,Y,"
            "Outdoor Air Intake (cfm)\n"
            ",2,60,200,0.300,,3,0.400,0.333,67\n"
            "Total,2,60,200,,,,,,67\n");
}

// A check reads everything and writes nothing; its messages are a run's, and on success it says
// so last.
TEST(Schedule, ACheckWritesNothing) {
  const std::filesystem::path golden = VENTORIX_GOLDEN_DIR;
  const std::string schedule = ReadFile(golden / "systems.csv");
  const Outcome rooms = RunOn(schedule, "rooms.csv", RunOptions{.check = true});
  EXPECT_EQ(rooms.status, RunStatus::Complete);
  EXPECT_EQ(rooms.output, "");
  EXPECT_EQ(rooms.messages, std::vector<std::string>{"rooms.csv: 5 rooms, all good"});
  const Outcome systems = RunOn(schedule, "rooms.csv", RunOptions{.systems = true, .check = true});
  EXPECT_EQ(systems.messages,
            std::vector<std::string>{"rooms.csv: 5 rooms in 2 systems, all good"});

  const Outcome bad =
      RunOn(ReadFile(golden / "systems_bad_room.csv"), "rooms.csv", RunOptions{.check = true});
  EXPECT_EQ(bad.status, RunStatus::BadRows);
  EXPECT_EQ(bad.output, "");
  EXPECT_EQ(bad.messages.back(), "rooms.csv: 2 of 6 rooms left out; no total written");
}

// CR, LF and CRLF each end one line, between rows and inside quoted fields; the output ends
// its lines as the input's first line ends.
TEST(Schedule, EveryLineEndCountsOnce) {
  const struct {
    const char* name;
    std::string lineEnd;
  } ends[] = {{"LF", "\n"}, {"CRLF", "\r\n"}, {"CR", "\r"}};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.name);
    const std::string& e = end.lineEnd;
    const Outcome outcome = RunOn("Application Class,Specific Application,Quantity,Notes" + e +
                                  "Offices,Office Space,1,\"a" + e + "b" + e + "c\"" + e + e +
                                  "Offices,Nowhere,1,x" + e + ",Kitchens,x" + e);
    EXPECT_EQ(outcome.messages,
              (std::vector<std::string>{"rooms.csv:6: unknown specific application 'Nowhere'",
                                        "rooms.csv:7: quantity 'x' is not a number (digits with "
                                        "at most one point and an optional exponent, such as "
                                        "12, 8.2 or 1e3)",
                                        "rooms.csv: 2 of 3 rooms left out; no total written"}));
    EXPECT_EQ(outcome.output,
              "Application Class,Specific Application,Quantity,Notes,Basis,Rate,"
              "Airflow (cfm)" +
                  e + "Offices,Office Space,1,\"a" + e + "b" + e + "c\",per person,20,20" + e);
  }
}

// A CRLF split between two blocks of reading is still one line end, and a header longer than
// a block is read whole.
TEST(Schedule, AHeaderOfAnyLengthKeepsItsLineEnd) {
  for (const std::size_t length : {std::size_t{4095}, std::size_t{65535}, std::size_t{200000}}) {
    SCOPED_TRACE(length);
    std::string header = "Application Class,Specific Application,Quantity,";
    header.resize(length, 'x');
    const Outcome outcome = RunOn(header + "\r\nOffices,Office Space,1,y\r\n");
    EXPECT_EQ(outcome.status, RunStatus::Complete);
    EXPECT_EQ(outcome.output, header + ",Basis,Rate,Airflow (cfm)\r\n" +
                                  "Offices,Office Space,1,y,per person,20,20\r\nTotal,,,,,,20\r\n");
  }
}

TEST(Schedule, AnInputThatCannotBeUsedWritesNothing) {
  const std::string kNoHeader =
      ": a header row naming 'Application Class', 'Specific Application' and 'Quantity' (or, in "
      "its place, 'People', 'Area (sq.ft.)' or 'Rooms') must stand within the first 20 rows";
  const std::string kNoColumns =
      "rooms.csv:1: the first row has no columns 'Application Class', 'Specific Application' "
      "and 'Quantity'";
  struct Case {
    const char* name;
    std::string input;
    std::string message;
  };
  const Case cases[] = {
      {"empty file", "", "rooms.csv:1: the file is empty: a schedule needs a header row"},
      {"no quantity column", "Application Class,Specific Application\nOffices,Office Space\n",
       "rooms.csv:1: the first row has no column 'Quantity'" + kNoHeader},
      {"blank first row and no header", "\nRoom;Class\n1;Offices\n", kNoColumns + kNoHeader},
      {"header below the first 20 rows",
       std::string(20, '\n') + "Application Class,Specific Application,Quantity\n",
       kNoColumns + kNoHeader},
      {"column twice", "Quantity,Application Class,Specific Application, quantity \n",
       "rooms.csv:1: the header names the Quantity column twice: 'Quantity' and 'quantity'"},
      {"system twice", "AHU,Application Class,Specific Application,Quantity,Air System\n",
       "rooms.csv:1: the header names the System column twice: 'AHU' and 'Air System'"},
      {"supply twice",
       "Supply CFM,Application Class,Specific Application,Quantity,supply air (cfm)\n",
       "rooms.csv:1: the header names the supply column twice: 'Supply CFM' and 'supply air "
       "(cfm)'"},
      {"area twice", "Area,Application Class,Specific Application,Floor Area (SF)\n",
       "rooms.csv:1: the header names the area column twice: 'Area' and 'Floor Area (SF)'"},
      {"UTF-16",
       std::string("\xff\xfe"
                   "A\0p\0p\0",
                   8),
       "rooms.csv:1: the file is UTF-16 text: save it as CSV UTF-8"},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    const Outcome outcome = RunOn(each.input);
    EXPECT_EQ(outcome.status, RunStatus::Unusable);
    EXPECT_EQ(outcome.messages, std::vector<std::string>{each.message});
    EXPECT_EQ(outcome.output, "");
  }
}

// Title rows, a date or blank lines above the header are copied; the separator is the one
// under which a header is found, or the one that a first line "sep=" names.
TEST(Schedule, TheHeaderIsFoundBelowTitleRows) {
  const Outcome titled = RunOn(
      "Ventilation schedule, level 2\n\nRoom\tApplication Class\tSpecific Application\t"
      "Quantity\n1\tOffices\tOffice Space\t2\n");
  EXPECT_EQ(titled.messages, std::vector<std::string>{});
  EXPECT_EQ(titled.output,
            "Ventilation schedule, level 2\n\nRoom\tApplication Class\tSpecific "
            "Application\tQuantity\tBasis\tRate\tAirflow (cfm)\n"
            "1\tOffices\tOffice Space\t2\tper person\t20\t40\nTotal\t\t\t\t\t\t40\n");
  const Outcome named =
      RunOn("sep=,\nApplication Class;Specific Application;Quantity\nOffices;Office Space;2\n");
  EXPECT_EQ(named.status, RunStatus::Unusable);
}

TEST(Schedule, AFileThatIsNotCsvStopsWithoutATotal) {
  const std::string header = "Application Class,Specific Application,Quantity\n";
  const Outcome stray = RunOn(header + "Offices,Office Space,1\nOffices,Off\"ice,1\n");
  EXPECT_EQ(stray.status, RunStatus::BadRows);
  ASSERT_EQ(stray.messages.size(), 2U);
  EXPECT_TRUE(stray.messages[0].starts_with("rooms.csv:3: not CSV: a quote stands inside"));
  EXPECT_EQ(stray.messages[1],
            "rooms.csv: 1 of 2 rooms left out; no total written; the rest of the file was not "
            "read");
  EXPECT_EQ(stray.output,
            "Application Class,Specific Application,Quantity,Basis,Rate,Airflow (cfm)\n"
            "Offices,Office Space,1,per person,20,20\n");

  const Outcome open = RunOn(header + "Offices,\"Office Space,1\n");
  EXPECT_EQ(open.messages.front(),
            "rooms.csv:2: not CSV: a quoted field is not closed before the end of the file");
}

TEST(Schedule, NamesMatchAsPeopleTypeThem) {
  const struct {
    const char* applicationClass;
    const char* specific;
    const char* foundClass;
    const char* foundSpecific;
  } rows[] = {
      {"dry cleaners, laundries", "COMMERCIAL   laundry", "Dry Cleaners,Laundries",
       "Commercial Laundry"},
      {"Hospital, Nursing, and Convalescent Homes", " Patient Rooms ", nullptr, "Patient Rooms"},
      {" \t", "Office Space", "Offices", "Office Space"},
      {"Theaters", "lobbies", "Theaters", "Lobbies"},
      {"", "Commercial Dry Cleaner", "Dry Cleaners,Laundries", "Comnmercial Dry Cleaner"},
      {"\xc2\xa0Offices\xc2\xa0", "Office\xc2\xa0\xc2\xa0Space", "Offices", "Office Space"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.specific);
    const auto found = RateLookup::Table().Find(row.applicationClass, row.specific);
    ASSERT_TRUE(std::holds_alternative<const TableEntry*>(found))
        << std::get<NameError>(found).message;
    const TableEntry& entry = *std::get<const TableEntry*>(found);
    if (row.foundClass != nullptr) {
      EXPECT_EQ(entry.applicationClass, row.foundClass);
    }
    EXPECT_EQ(entry.specificApplication, row.foundSpecific);
  }
}

}  // namespace
}  // namespace schedule

namespace schedule {
namespace {

// What a schedule holds that is often a slip is said, its figures and outcome unchanged; what
// contradicts itself or holds nothing gives no figures.
TEST(Schedule, SuspiciousRowsAreSaid) {
  const std::string header =
      "Room,System,Application Class,Specific Application,Quantity,Supply Airflow (cfm),Design "
      "Outdoor Air (cfm)\n";
  const struct {
    const char* name;
    std::string input;
    bool systems;
    RunStatus status;
    std::vector<std::string> messages;
  } cases[] = {
      {"a room three times",
       header + "106,A,Offices,Office Space,1,100,\n" + "106,A,Offices,Office Space,1,100,\n" +
           "107,A,Offices,Office Space,1,100,\n" + "106,A,Offices,Office Space,1,100,\n",
       false,
       RunStatus::Complete,
       {"rooms.csv: room 106 on lines 2, 3 and 5"}},
      {"two design values",
       header + "1,A,Offices,Office Space,1,100,500\n" + "2,A,Offices,Office Space,1,100,600\n" +
           "3,B,Offices,Office Space,1,100,500\n",
       true,
       RunStatus::BadRows,
       {"rooms.csv: A: its rows schedule outdoor air of 500 and 600 cfm",
        "rooms.csv: no figures for A; no total written"}},
      {"two design values, rooms",
       header + "1,A,Offices,Office Space,1,100,500\n" +
           "2,A,Offices,Office Space,1,100,\"1,500\"\n",
       false,
       RunStatus::BadRows,
       {"rooms.csv: A: its rows schedule outdoor air of 500 and 1,500 cfm",
        "rooms.csv: design outdoor air differs within A; no total written"}},
      {"one design value written two ways",
       header + "1,A,Offices,Office Space,1,100,1500\n" +
           "2,A,Offices,Office Space,1,100,\"1,500.0\"\n",
       true,
       RunStatus::Complete,
       {}},
      {"no rooms",
       header + "FIRST FLOOR,,,,,,\n",
       false,
       RunStatus::BadRows,
       {"rooms.csv: 1 row that is not a room copied as it stands (line 2)", "rooms.csv: no rooms"}},
      {"no rooms, systems", header, true, RunStatus::BadRows, {"rooms.csv: no rooms"}},
      {"a point before three digits",
       "sep=;\nRoom;Application Class;Specific Application;Quantity\n"
       "101;Offices;Office Space;1.250\n",
       false,
       RunStatus::Complete,
       {"rooms.csv:3: 1.250 read as 1.25; if it means 1250, write 1250"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = RunOn(c.input, "rooms.csv", RunOptions{.systems = c.systems});
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(outcome.messages, c.messages);
    if (c.status != RunStatus::Complete) {
      EXPECT_EQ(outcome.output.find("\nTotal,"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace schedule
