#pragma once

#include <QString>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_content.h"
#include "schedule/schedule_document.h"

// How the report's blocks put a schedule's names and figures into words, whichever table
// rated its rooms.
namespace report {

// Fields the program does not read may be in any 8-bit encoding: the report shows them as the
// window does.
QString Text(std::string_view bytes);

// A plain decimal number grouped by thousands: "10,500.5".
QString Figure(std::string_view number);

// "1 room", "3 rooms".
QString RoomsCounted(std::size_t count);

// The systems are named as their first room spells them; a blank name is the rooms with no
// system, or without a System column, the whole schedule.
QString SystemName(const std::string& name, const schedule::ScheduleDocument& document);

// The critical room as a reviewer finds it: "104, Elevator Lobby".
QString CriticalRoomText(const schedule::Room& room, std::string_view name);

// A paragraph at the end of the blocks. Blocks are made in place: a variant moved into the
// vector sets GCC 12 warning of its members "maybe uninitialized".
void Add(std::vector<Block>& blocks, TextStyle style, QString text);

}  // namespace report
