// The schedule under edit, without Qt: what a saved schedule holds, the systems and totals kept
// up to date edit by edit, and the status line. The reference throughout is the command line's
// own run on the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rooms/room_schedule.h"
#include "rooms/schedule_file.h"
#include "rooms/status_text.h"
#include "schedule/air_systems.h"
#include "schedule/computed_columns.h"
#include "schedule/name_match.h"
#include "schedule/rate_file.h"
#include "schedule/schedule_run.h"
#include "schedule/system_row.h"

namespace rooms {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

schedule::ScheduleDocument DocumentOf(const std::string& bytes) {
  std::FILE* input = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  auto read = schedule::ReadScheduleDocument(input, kRowRules);
  std::fclose(input);
  return std::get<schedule::ScheduleDocument>(std::move(read));
}

// What ventorix-schedule writes for these bytes, as rooms or as systems.
std::string CommandLineOutput(const std::string& bytes, bool systems) {
  std::string output;
  std::FILE* input = fmemopen(const_cast<char*>(bytes.data()), bytes.size(), "rb");
  schedule::RunSchedule(
      input, "rooms.csv",
      [&output](std::string_view written) {
        output.append(written);
        return true;
      },
      [](std::string_view) {}, {.systems = systems});
  std::fclose(input);
  return output;
}

std::string Saved(const RoomSchedule& schedule) {
  return ScheduleBytes(schedule.Head(), schedule.Rows(), schedule.Complete());
}

// The systems table the window shows, as CSV: the systems the command line writes, and the
// total when it writes one.
std::string SystemsShown(const RoomSchedule& schedule) {
  const auto line = [](const std::vector<std::string>& fields) {
    std::string text;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      text += (i > 0 ? "," : "") + fields[i];
    }
    return text + "\n";
  };
  std::string text =
      line({std::begin(schedule::kSystemsHeader), std::end(schedule::kSystemsHeader)});
  bool allFigured = schedule.Complete();
  for (const auto& system : schedule.Systems().Systems()) {
    if (system.HasFigures()) {
      text += line(schedule::SystemRowTexts(schedule::RowOf(system, schedule.WithSupply())));
    } else {
      allFigured = false;
    }
  }
  if (allFigured) {
    text += line(schedule::SystemsTotalTexts(
        schedule::TotalOf(schedule.Systems().Systems(), schedule.WithSupply())));
  }
  return text;
}

TEST(RoomSchedule, SavesWhatTheCommandLineWritesForEveryGoodGoldenFile) {
  const std::filesystem::path golden = VENTORIX_GOLDEN_DIR;
  for (const char* name : {"rooms", "cr_line_ends", "title_and_sep", "latin1_notes",
                           "trailing_empty_fields", "entries", "by_basis", "quantity_beside_people",
                           "formula_export", "alias_header", "not_rooms"}) {
    SCOPED_TRACE(name);
    const auto read = ReadScheduleFile((golden / (std::string(name) + ".csv")).string());
    ASSERT_TRUE(std::holds_alternative<schedule::ScheduleDocument>(read));
    const RoomSchedule schedule(std::get<schedule::ScheduleDocument>(read));
    ASSERT_TRUE(schedule.Complete());
    EXPECT_EQ(Saved(schedule), ReadFile(golden / (std::string(name) + ".expected.csv")));
  }
}

TEST(RoomSchedule, SavesBadRowsAsTheyStandWithoutATotal) {
  const std::filesystem::path golden = VENTORIX_GOLDEN_DIR;
  const RoomSchedule schedule(DocumentOf(ReadFile(golden / "systems_bad_room.csv")));
  EXPECT_EQ(schedule.Problems(), 3u);  // line 6 gives no supply, which its system needs
  EXPECT_EQ(Saved(schedule),
            "Room,System,Application Class,Specific Application,People,Supply Airflow (cfm),"
            "Basis,Rate,Airflow (cfm),Z\n"
            "401,AHU-4B,Offices,Office Space,5,500,per person,20,100,0.200\n"
            "402,AHU-4B,Offices,Office Spac,5,500\n"
            "501,AHU-5,Offices,Office Space,1200,1000\n"
            "601,AHU-6,Offices,Conference Rooms,12,900,per person,20,240,0.267\n"
            "602,AHU-6,Offices,Office Space,3,\n"
            "701,AHU-7,Offices,Office Space,4.1,400,per person,20,82,0.205\n");
}

TEST(RoomSchedule, AFileThatCannotBeOpenedSaysWhy) {
  const auto read = ReadScheduleFile("/nonexistent/rooms.csv");
  ASSERT_TRUE(std::holds_alternative<schedule::ReadStop>(read));
  EXPECT_EQ(std::get<schedule::ReadStop>(read).message, "No such file or directory");
}

// A schedule over several blocks of rows, with systems that start in different blocks.
std::string LongSchedule(std::size_t rooms) {
  std::string text =
      "Room,System,Application Class,Specific Application,Quantity,Supply Airflow (cfm)\n";
  for (std::size_t i = 0; i < rooms; ++i) {
    const std::size_t system = i < 600 ? i % 3 : i % 5;  // AHU-4 and AHU-5 first in block 2
    text += std::to_string(100 + i) + ",AHU-" + std::to_string(system + 1) +
            ",Offices,Office Space," + std::to_string(1 + i % 17) + "," +
            std::to_string(1000 + 7 * (i % 13)) + "\n";
  }
  return text;
}

// Every kind of edit, one after another, each followed at once by the systems, the total and
// the counts that the command line finds reading the schedule as saved.
TEST(RoomSchedule, SystemsAndTotalsFollowEachEditAsTheCommandLineReadsThem) {
  RoomSchedule schedule(DocumentOf(LongSchedule(2000)));
  ASSERT_GT(schedule.Rows().size(), 600u);  // AHU-4 and AHU-5 first appear past row 600
  const struct {
    const char* what;
    std::size_t row;
    std::vector<std::string> fields;
  } edits[] = {
      {"a quantity", 1200, {"1300", "AHU-1", "Offices", "Office Space", "40", "5000"}},
      {"a room moved to another system",
       700,
       {"800", "AHU-3", "Offices", "Office Space", "4", "1000"}},
      {"an unknown application", 10, {"110", "AHU-2", "Offices", "Office Spac", "4", "1000"}},
      {"a quantity as 1,200", 11, {"111", "AHU-2", "Offices", "Office Space", "1,200", "1000"}},
      {"both put right", 10, {"110", "AHU-2", "Offices", "Office Space", "4", "1000"}},
      {"the second put right", 11, {"111", "AHU-2", "Offices", "Office Space", "3", "1000"}},
      {"the first room's system renamed, new",
       0,
       {"100", "AHU-9", "Offices", "Office Space", "1", "1000"}},
      {"a system named in other letters",
       1,
       {"101", "ahu-2", "Offices", "Office Space", "2", "1000"}},
      {"a supply left empty", 1500, {"1600", "AHU-4", "Offices", "Office Space", "2", ""}},
      {"the supply given again", 1500, {"1600", "AHU-4", "Offices", "Office Space", "2", "900"}},
      {"the room that made the critical Z",
       1999,
       {"2099", "AHU-5", "Offices", "Office Space", "30", "601"}},
      {"a room made a note", 5, {"A note on the row", "", "", "", "", ""}},
  };
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.what);
    schedule.SetFields(edit.row, edit.fields);
    const std::string saved = Saved(schedule);
    EXPECT_EQ(SystemsShown(schedule), CommandLineOutput(saved, true));
    const RoomSchedule reread(DocumentOf(saved));
    EXPECT_EQ(schedule.Rooms(), reread.Rooms());
    EXPECT_EQ(schedule.Problems(), reread.Problems());
    EXPECT_EQ(schedule.TotalAirflow(), reread.TotalAirflow());
    if (schedule.Complete()) {
      // The saved schedule is what the command line writes for it: its total included.
      EXPECT_EQ(saved, CommandLineOutput(saved, false));
    }
  }
}

// Every figure of every system, in order, after each of many edits, against the schedule
// library's own sums of the rows as they stand: supplies written with decimals, exponents, zero
// or not at all, rooms of equal Z, critical rooms lowered and raised, rooms moved between
// systems and made bad.
TEST(RoomSchedule, SystemFiguresAfterManyEditsAreTheLibrarysSumsOfTheRows) {
  RoomSchedule schedule(DocumentOf(LongSchedule(400)));
  const char* const systems[] = {"AHU-1", "AHU-2", "ahu-2", "AHU-3", "AHU-9"};
  const char* const quantities[] = {"1", "2", "4", "12", "0", "2.5", "Office"};
  const char* const supplies[] = {"1000", "100", "200", "400", "0", "", "1.5e3", "80.25", "0.1e2"};
  unsigned seed = 12345;
  const auto next = [&seed](std::size_t count) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::size_t>((seed >> 8) % count);
  };
  const auto fieldsOf = [&](std::size_t row) -> std::vector<std::string> {
    return {std::to_string(row),
            systems[next(std::size(systems))],
            "Offices",
            "Office Space",
            quantities[next(std::size(quantities))],
            supplies[next(std::size(supplies))]};
  };
  for (int edit = 0; edit < 400; ++edit) {
    // Rooms inserted (empty or given, one or several) and deleted among the edits.
    const std::size_t count = schedule.Rows().size();
    if (edit % 7 == 3) {
      std::vector<std::pair<std::size_t, schedule::ScheduleRow>> rows;
      const std::size_t at = edit % 2 == 0 ? next(8) : next(count + 1);
      for (std::size_t i = 0; i < 1 + next(3); ++i) {
        rows.emplace_back(at + 2 * i, schedule.NewRow(next(4) == 0 ? std::vector<std::string>(6)
                                                                   : fieldsOf(at + 2 * i)));
      }
      if (rows.back().first <= count + rows.size() - 1) {
        schedule.InsertRows(std::move(rows));
      }
    } else if (edit % 11 == 5 && count > 10) {
      std::vector<std::size_t> positions;
      const std::size_t first = edit % 2 == 0 ? next(8) : next(count - 6);
      for (std::size_t i = 0; i < 1 + next(3); ++i) {
        positions.push_back(first + 2 * i);
      }
      schedule.RemoveRows(positions);
    } else {
      const std::size_t row = edit % 3 == 0 ? next(8) : next(count);  // the first rows often
      schedule.SetFields(row, fieldsOf(row));
    }
    SCOPED_TRACE("edit " + std::to_string(edit));
    {
      const RoomSchedule reread(DocumentOf(Saved(schedule)));
      ASSERT_EQ(schedule.Rooms(), reread.Rooms());
      ASSERT_EQ(schedule.Problems(), reread.Problems());
      ASSERT_EQ(schedule.TotalAirflow(), reread.TotalAirflow());
      std::set<std::size_t> bad;
      for (std::size_t row = 0; row < schedule.Rows().size(); ++row) {
        if (schedule.Rows()[row].reading.kind == schedule::RowKind::Bad) {
          bad.insert(row);
        }
      }
      ASSERT_EQ(schedule.BadRows(), bad);
    }
    const auto expected = schedule::SystemsOf(schedule.Rows(), true).Systems();
    const auto& kept = schedule.Systems().Systems();
    ASSERT_EQ(kept.size(), expected.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const auto& a = kept[i];
      const auto& b = expected[i];
      SCOPED_TRACE("system " + b.Name());
      ASSERT_EQ(a.Name(), b.Name());
      ASSERT_EQ(a.Rooms(), b.Rooms());
      ASSERT_EQ(a.OutdoorAir(), b.OutdoorAir());
      ASSERT_EQ(a.Supply(), b.Supply());
      ASSERT_EQ(a.Critical().has_value(), b.Critical().has_value());
      if (b.Critical()) {
        const schedule::Room& critical = a.Critical()->room;
        ASSERT_EQ(critical.line, b.Critical()->room.line);
        ASSERT_EQ(critical.name, b.Critical()->room.name);
        ASSERT_EQ(critical.airflow, b.Critical()->room.airflow);
        ASSERT_EQ(critical.supply->Rational(), b.Critical()->room.supply->Rational());
        ASSERT_EQ(a.Z(), b.Z());
      }
      ASSERT_EQ(a.BadLines(), b.BadLines());
      ASSERT_EQ(a.HasFractions(), b.HasFractions());
      if (b.HasFractions()) {
        ASSERT_EQ(a.Intake(), b.Intake());
      }
    }
  }
}

// Thousands grouped exactly are read as the command line reads them; other commas are a problem
// with its hint.
TEST(RoomSchedule, ACommaInAQuantityIsAProblemWithTheCommandLinesHint) {
  RoomSchedule schedule(
      DocumentOf("Room,Application Class,Specific Application,Quantity\n"
                 "101,Offices,Office Space,12\n"));
  schedule.SetFields(0, {"101", "Offices", "Office Space", "1,20"});
  ASSERT_EQ(schedule.BadRows().size(), 1u);
  const auto& reading = schedule.Rows()[0].reading;
  EXPECT_NE(reading.message.find("write 1.20"), std::string::npos) << reading.message;
  EXPECT_EQ(reading.column, 3u);
  schedule.SetFields(0, {"101", "Offices", "Office Space", "1,200"});
  EXPECT_EQ(schedule.BadRows().size(), 0u);
  EXPECT_EQ(schedule.Rows()[0].reading.room.airflow.Text(), "24000");
}

// A system's design outdoor air leaves with the rows that give it: two values give the system
// no figures, and an edit that makes them one gives them back.
TEST(RoomSchedule, OneDesignOutdoorAirForEachSystem) {
  RoomSchedule schedule(DocumentOf(
      "Room,System,Application Class,Specific Application,Quantity,Supply Airflow (cfm),Design "
      "OA (cfm)\n"
      "101,A,Offices,Office Space,15,1000,2000\n"
      "102,A,Offices,Office Space,60,9000,2500\n"));
  const auto& system = schedule.Systems().Systems().front();
  EXPECT_FALSE(system.HasFigures());
  EXPECT_FALSE(schedule.Complete());  // no total saved, no report, as on the command line
  EXPECT_EQ(system.WhyNoFigures(), "its rows schedule outdoor air of 2,000 and 2,500 cfm");
  schedule.SetFields(1, {"102", "A", "Offices", "Office Space", "60", "9000", ""});
  const auto& one = schedule.Systems().Systems().front();
  ASSERT_TRUE(one.HasFigures());
  EXPECT_TRUE(schedule.Complete());
  const schedule::SystemRow row = schedule::RowOf(one, true, true);
  // Vot = 1500 / (1 + 0.150 - 0.300) = 1764.7, rounded up; 2000 - 1765 = 235.
  EXPECT_EQ(row.intake, 1765);
  ASSERT_TRUE(row.margin.has_value());
  EXPECT_EQ(*row.margin, 235);
  schedule.SetFields(0, {"101", "A", "Offices", "Office Space", "15", "1000", ""});
  EXPECT_FALSE(schedule::RowOf(schedule.Systems().Systems().front(), true, true).design);
}

// As for --systems and the report, a room with an empty supply is a problem of its own, and
// its system gets no figures.
TEST(RoomSchedule, ARoomWithoutASupplyIsAProblemAsTheSystemsReadingSaysIt) {
  const RoomSchedule schedule(
      DocumentOf(ReadFile(std::filesystem::path(VENTORIX_GOLDEN_DIR) / "systems_bad_room.csv")));
  ASSERT_EQ(schedule.RowOfLine(6), 4u);
  EXPECT_FALSE(schedule.RowOfLine(99));
  const schedule::RowReading& reading = schedule.Rows()[4].reading;
  EXPECT_EQ(reading.kind, schedule::RowKind::Bad);
  EXPECT_EQ(reading.message, "no supply");
  EXPECT_EQ(reading.column, 5u);
  const auto& systems = schedule.Systems().Systems();
  const auto ahu6 = std::find_if(systems.begin(), systems.end(),
                                 [](const auto& system) { return system.Name() == "AHU-6"; });
  ASSERT_NE(ahu6, systems.end());
  EXPECT_EQ(ahu6->WhyNoFigures(), "line 6 has a problem");
}

TEST(StatusText, SaysTheRoomsSystemsAndAirOrHowManyRoomsHaveProblems) {
  const std::filesystem::path golden = VENTORIX_GOLDEN_DIR;
  const struct {
    const char* file;
    const char* status;
  } cases[] = {
      // The total of systems.expected.csv, and of title_and_sep.expected.csv.
      {"systems.csv", "5 rooms, 2 systems, 2,110 cfm outdoor air"},
      {"title_and_sep.csv", "2 rooms, 300 cfm outdoor air"},
      {"systems_bad_room.csv", "3 of 6 rooms have problems; no total until they are put right"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(StatusText(RoomSchedule(DocumentOf(ReadFile(golden / c.file)))), c.status);
  }
  RoomSchedule one(
      DocumentOf("Application Class,Specific Application,Quantity\n"
                 "Offices,Office Space,1\n"));
  EXPECT_EQ(StatusText(one), "1 room, 20 cfm outdoor air");
  one.SetFields(0, {"Offices", "Office Space", "x"});
  EXPECT_EQ(StatusText(one), "1 of 1 room has a problem; no total until it is put right");
}

}  // namespace
}  // namespace rooms

namespace rooms {

// F8 and the cell marks go to the name the message is about: an unknown class is the class's
// cell, an unknown specific application the application's; each carries the one name it
// suggests, for Apply Suggestion.
TEST(RoomSchedule, AnUnknownNameIsAProblemOfItsOwnColumnWithItsSuggestion) {
  const RoomSchedule schedule(
      DocumentOf("Room,Application Class,Specific Application,Quantity\n"
                 "101,Ofices,Office Space,12\n"
                 "102,Offices,Ofice Space,12\n"));
  ASSERT_EQ(schedule.BadRows().size(), 2u);
  EXPECT_EQ(schedule.Rows()[0].reading.column, 1u) << schedule.Rows()[0].reading.message;
  EXPECT_EQ(schedule.Rows()[1].reading.column, 2u) << schedule.Rows()[1].reading.message;
  const auto unknownClass = schedule::RateLookup::Table().Find("Ofices", "Office Space");
  ASSERT_TRUE(std::holds_alternative<schedule::NameError>(unknownClass));
  EXPECT_TRUE(std::get<schedule::NameError>(unknownClass).aboutClass);
  EXPECT_EQ(std::get<schedule::NameError>(unknownClass).suggestion, "Offices");
  const auto unknownSpecific = schedule::RateLookup::Table().Find("Offices", "Ofice Space");
  ASSERT_TRUE(std::holds_alternative<schedule::NameError>(unknownSpecific));
  EXPECT_FALSE(std::get<schedule::NameError>(unknownSpecific).aboutClass);
  EXPECT_EQ(std::get<schedule::NameError>(unknownSpecific).suggestion, "Office Space");
}

// Rooms inserted and removed: every figure is what the command line reads in the schedule as
// saved, an empty room is no problem until a field of it is given, and a new room's problem
// keeps its system from figures as a problem of the file's rows does.
TEST(RoomSchedule, InsertedAndRemovedRoomsCountAsTheSavedScheduleReadsThem) {
  // The window names rows by their lines in the file as opened; the saved file's lines close
  // up where rows went. Every other figure is the command line's.
  const auto withoutLines = [](const std::string& systems) {
    std::string text;
    std::istringstream lines(systems);
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> fields;
      std::istringstream cells(line);
      for (std::string cell; std::getline(cells, cell, ',');) {
        fields.push_back(cell);
      }
      if (fields.size() > 6) {
        fields.erase(fields.begin() + 6);
      }
      for (const std::string& field : fields) {
        text += field + ",";
      }
      text += "\n";
    }
    return text;
  };
  RoomSchedule schedule(DocumentOf(LongSchedule(50)));
  const std::string before = Saved(schedule);
  std::vector<std::pair<std::size_t, schedule::ScheduleRow>> rows;
  rows.emplace_back(3, schedule.NewRow(std::vector<std::string>(6)));
  schedule.InsertRows(std::move(rows));
  EXPECT_EQ(schedule.Rows().size(), 51u);
  EXPECT_TRUE(schedule.Complete());
  EXPECT_EQ(Saved(schedule), before);  // an empty room is not written
  schedule.SetFields(3, {"new", "AHU-2", "Offices", "Office Space", "4", ""});
  EXPECT_EQ(schedule.Problems(), 1u);
  const auto& systems = schedule.Systems().Systems();
  const auto ahu2 = std::find_if(systems.begin(), systems.end(),
                                 [](const auto& system) { return system.Name() == "AHU-2"; });
  ASSERT_NE(ahu2, systems.end());
  EXPECT_EQ(ahu2->WhyNoFigures(), "a new room has a problem");
  schedule.SetFields(3, {"new", "AHU-2", "Offices", "Office Space", "4", "1000"});
  EXPECT_TRUE(schedule.Complete());
  std::string saved = Saved(schedule);
  EXPECT_EQ(withoutLines(SystemsShown(schedule)), withoutLines(CommandLineOutput(saved, true)));
  EXPECT_EQ(saved, CommandLineOutput(saved, false));
  EXPECT_NE(saved.find("102,AHU-3,Offices,Office Space,3,1014,per person,20,60,0.059\nnew,AHU-2"),
            std::string::npos)
      << saved;
  const auto removed = schedule.RemoveRows({0, 3, 4});
  ASSERT_EQ(removed.size(), 3u);
  EXPECT_EQ(removed[1].row.fields[0], "new");
  saved = Saved(schedule);
  EXPECT_EQ(withoutLines(SystemsShown(schedule)), withoutLines(CommandLineOutput(saved, true)));
  const RoomSchedule reread(DocumentOf(saved));
  EXPECT_EQ(schedule.Rooms(), 48u);
  EXPECT_EQ(schedule.Rooms(), reread.Rooms());
  EXPECT_EQ(schedule.TotalAirflow(), reread.TotalAirflow());
}

}  // namespace rooms

namespace rooms {

// By a table of the combined shape (invented rates), the multiple-zone figures kept edit by edit
// (rooms changed, put in and taken out, the critical room leaving, diversities that disagree)
// are those of the same rows summed afresh, exactly.
TEST(RoomSchedule, ZoneSystemsAfterManyEditsAreTheRowsSummedAfresh) {
  std::string table =
      "Specific Application,Rp (cfm/person),Ra (cfm/sq.ft.)\nStudio,7,0.09\nWorkshop,12.5,0.15\n";
  std::FILE* stream = fmemopen(table.data(), table.size(), "rb");
  auto read = schedule::ReadRateTable(stream, "rates.csv");
  std::fclose(stream);
  const auto rates =
      std::make_shared<const schedule::RateLookup>(std::get<schedule::RateTable>(std::move(read)));
  std::string text =
      "Room,System,Specific Application,People,Area (sq.ft.),Supply Airflow (cfm),D\n";
  for (int i = 0; i < 60; ++i) {
    text += std::to_string(100 + i) + ",AHU-" + std::to_string(1 + i % 3) + "," +
            (i % 2 == 0 ? "Studio," : "Workshop,") + std::to_string(1 + i % 7) + "," +
            std::to_string(200 + 10 * i) + "," + std::to_string(300 + 25 * (i % 5)) + ",\n";
  }
  std::FILE* input = fmemopen(text.data(), text.size(), "rb");
  auto document = schedule::ReadScheduleDocument(input, RowRulesWith(rates.get()));
  std::fclose(input);
  RoomSchedule schedule(std::get<schedule::ScheduleDocument>(std::move(document)), rates);
  ASSERT_TRUE(schedule.Systems().Combined());
  unsigned seed = 2026;
  const auto next = [&seed](std::size_t count) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::size_t>((seed >> 8) % count);
  };
  const char* const systems[] = {"AHU-1", "ahu-1", "AHU-2", "AHU-3", "AHU-4"};
  const char* const names[] = {"Studio", "Workshop", "Studio", "Gym"};
  const char* const people[] = {"1", "4", "12", "0", "2.5", ""};
  const char* const supplies[] = {"300", "90", "1200", "0", "450.5"};
  const char* const diversities[] = {"", "", "", "0.8", "0.75"};
  const auto fieldsOf = [&](std::size_t row) -> std::vector<std::string> {
    return {std::to_string(row),
            systems[next(std::size(systems))],
            names[next(std::size(names))],
            people[next(std::size(people))],
            std::to_string(100 + 50 * next(20)),
            supplies[next(std::size(supplies))],
            diversities[next(std::size(diversities))]};
  };
  for (int edit = 0; edit < 300; ++edit) {
    const std::size_t count = schedule.Rows().size();
    if (edit % 7 == 3) {
      schedule.InsertRows({{next(count + 1), schedule.NewRow(fieldsOf(count))}});
    } else if (edit % 11 == 5 && count > 10) {
      schedule.RemoveRows({next(count)});
    } else {
      const std::size_t row = next(count);
      schedule.SetFields(row, fieldsOf(row));
    }
    SCOPED_TRACE("edit " + std::to_string(edit));
    const RoomSchedule fresh(schedule.Document(), rates);
    const auto& kept = schedule.Systems().ZoneSystems();
    const auto& expected = fresh.Systems().ZoneSystems();
    ASSERT_EQ(kept.size(), expected.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
      const auto& a = kept[i];
      const auto& b = expected[i];
      SCOPED_TRACE("system " + b.Name());
      const auto method = schedule::EvMethod::Calculated;
      ASSERT_EQ(a.Name(), b.Name());
      ASSERT_EQ(a.Rooms(), b.Rooms());
      ASSERT_EQ(a.Vou(), b.Vou());
      ASSERT_EQ(a.Vps(), b.Vps());
      ASSERT_EQ(a.Diversity(), b.Diversity());
      ASSERT_EQ(a.WhyNoFigures(method, true), b.WhyNoFigures(method, true));
      ASSERT_EQ(a.Critical().has_value(), b.Critical().has_value());
      if (b.Critical()) {
        ASSERT_EQ(a.Critical()->id, b.Critical()->id);
        ASSERT_EQ(a.Critical()->line, b.Critical()->line);
        ASSERT_EQ(a.Critical()->zpz, b.Critical()->zpz);
      }
      if (b.HasSupply() && b.Diversity()) {
        ASSERT_EQ(a.Vot(method), b.Vot(method));
      }
    }
    ASSERT_EQ(schedule.TotalVoz(), fresh.TotalVoz());
  }
}

}  // namespace rooms
