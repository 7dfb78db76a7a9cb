#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "schedule/name_match.h"
#include "schedule/rate_file.h"
#include "schedule/schedule_run.h"

namespace schedule {
namespace {

struct Outcome {
  RunStatus status;
  std::string output;
  std::vector<std::string> messages;
};

Outcome RunOn(const std::string& input, const RunOptions& options) {
  Outcome outcome{};
  std::FILE* stream = fmemopen(const_cast<char*>(input.data()), input.size(), "rb");
  outcome.status = RunSchedule(
      stream, "rooms.csv",
      [&outcome](std::string_view bytes) {
        outcome.output.append(bytes);
        return true;
      },
      [&outcome](std::string_view message) { outcome.messages.emplace_back(message); }, options);
  std::fclose(stream);
  return outcome;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::shared_ptr<const RateLookup> LookupOf(std::string text) {
  std::FILE* stream = fmemopen(text.data(), text.size(), "rb");
  auto read = ReadRateTable(stream, "rates.csv");
  std::fclose(stream);
  if (const auto* faults = std::get_if<RateTableFaults>(&read)) {
    ADD_FAILURE() << faults->messages.front();
    return nullptr;
  }
  return std::make_shared<const RateLookup>(std::get<RateTable>(std::move(read)));
}

std::string BuiltInTableText() {
  std::string text;
  EXPECT_TRUE(WriteRateTable([&text](std::string_view bytes) {
    text.append(bytes);
    return true;
  }));
  return text;
}

// The table --table writes, read back as the user's: every schedule comes out byte for byte as
// it does by the built-in table, in every mode.
TEST(RateTableRun, TheBuiltInTableReadBackGivesTheSameBytes) {
  const auto rates = LookupOf(BuiltInTableText());
  ASSERT_NE(rates, nullptr);
  ASSERT_EQ(rates->Entries().size(), RateLookup::Table().Entries().size());
  const std::filesystem::path golden = VENTORIX_GOLDEN_DIR;
  const char* files[] = {"rooms.csv",     "entries.csv",         "by_basis.csv",
                         "systems.csv",   "formula_export.csv",  "alias_header.csv",
                         "not_rooms.csv", "systems_bad_room.csv"};
  for (const char* file : files) {
    for (const RunOptions& mode :
         {RunOptions{}, RunOptions{.systems = true}, RunOptions{.check = true},
          RunOptions{.systems = true, .check = true}}) {
      RunOptions withTable = mode;
      withTable.rates = rates;
      const std::string input = ReadFile(golden / file);
      const Outcome builtIn = RunOn(input, mode);
      const Outcome own = RunOn(input, withTable);
      const std::string what =
          std::string(file) + (mode.systems ? " --systems" : "") + (mode.check ? " --check" : "");
      EXPECT_EQ(own.status, builtIn.status) << what;
      EXPECT_EQ(own.output, builtIn.output) << what;
      EXPECT_EQ(own.messages, builtIn.messages) << what;
    }
  }
}

// An edited rate counts: 12 people at 25 cfm are 300 cfm, 1000 sq.ft. at .4 are 400.
TEST(RateTableRun, AnEditedRateCounts) {
  const auto rates = LookupOf(
      "Application Class,Specific Application,Basis,Rate\n"
      "Offices,Office Space,per person,25\nOffices,Test Bay,per sq.ft.,.4\n");
  ASSERT_NE(rates, nullptr);
  const Outcome outcome = RunOn(
      "Application Class,Specific Application,Quantity\nOffices,Office Space,12\n"
      "Offices,Test Bay,1000\n",
      RunOptions{.rates = rates});
  EXPECT_EQ(outcome.status, RunStatus::Complete);
  EXPECT_EQ(outcome.output,
            "Application Class,Specific Application,Quantity,Basis,Rate,Airflow (cfm)\n"
            "Offices,Office Space,12,per person,25,300\n"
            "Offices,Test Bay,1000,per sq.ft.,.4,400\n"
            "Total,,,,,700\n");
  EXPECT_EQ(outcome.messages, std::vector<std::string>{});
}

}  // namespace
}  // namespace schedule
