#pragma once

#include <QString>

#include <memory>
#include <optional>

#include "rooms/room_schedule.h"

namespace rooms {

// A schedule read from a file and made ready to edit, or why it could not be read.
struct LoadedSchedule {
  std::shared_ptr<RoomSchedule> schedule;
  std::optional<schedule::ReadStop> failure;
  QString sha256;  // of the bytes the schedule was read from, in lower-case hex
};

// Reads the file and sums it up, its rooms rated by the rates given (null: the built-in table);
// touches nothing of the window, so that it can run on a worker thread.
LoadedSchedule LoadSchedule(const QString& path,
                            std::shared_ptr<const schedule::RateLookup> rates = nullptr);

// The rows at the start of a long file, read at once, to show while the whole of it is read:
// the rows within its first bytes, the last of them left out as it may be cut there. Nothing
// for a short file, or where its start can't be read as a schedule.
std::shared_ptr<RoomSchedule> LoadFirstRows(
    const QString& path, std::shared_ptr<const schedule::RateLookup> rates = nullptr);

}  // namespace rooms
