#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "schedule/air_systems.h"
#include "schedule/row_reading.h"
#include "schedule/schedule_document.h"

// What a schedule holds that its figures stand by but that is often a slip: told on standard
// error and in the report's notes, the figures and the outcome unchanged.
namespace schedule {

// "0 cfm of outdoor air" for a room whose airflow is 0 cfm (a quantity of 0, or one too small
// to make a whole cfm); empty for any other row.
std::string ZeroAirflowWarning(const RowReading& reading);

// The rooms named on more than one row, by their Room column as written: "room 106 on lines 7
// and 9". Rooms and bad rows count; rows with an empty Room column do not.
class RepeatedRooms {
 public:
  void Add(const RowReading& reading);
  // One line for each name given twice or more, in the order of their second rows.
  std::vector<std::string> Warnings() const;

 private:
  std::unordered_map<std::string, long> firstLine_;
  // The names given again, in the order of their second rows, with every line they stand on.
  std::vector<std::pair<std::string, std::vector<long>>> repeated_;
  std::unordered_map<std::string, std::size_t> repeatedAt_;
};

// A system is checked where it has figures and an intake: "AHU-1 takes in 97% outdoor air; its
// critical room 104 has Z = 0.995" where Y is above 0.9 (the air handler is close to all
// outdoor air), "AHU-2 takes in 30,000 cfm of outdoor air, 385 cfm below the 30,385 cfm it
// needs" where its design outdoor air is below its intake. The systems in order.
std::vector<std::string> SystemWarnings(const AirSystems& systems);

// Every warning of a schedule read whole, as the report's notes list them: its rooms of 0 cfm
// ("line 7: 0 cfm of outdoor air"), its repeated rooms, then its systems.
std::vector<std::string> ScheduleWarnings(const ScheduleDocument& document,
                                          const AirSystems& systems);

}  // namespace schedule
