#include "rooms/schedule_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "schedule/rooms_output.h"

namespace rooms {

std::variant<schedule::ScheduleDocument, schedule::ReadStop> ReadScheduleFile(
    const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) {
    return schedule::ReadStop{0, std::strerror(errno)};
  }
  return schedule::ReadScheduleDocument(file.get());
}

std::string ScheduleBytes(const schedule::ScheduleHead& head,
                          const std::vector<schedule::ScheduleRow>& rows, bool withTotal) {
  std::string bytes;
  schedule::RoomsOutput output(
      [&bytes](std::string_view row) {
        bytes.append(row);
        return true;
      },
      /*keepBadRows=*/true);
  output.Head(head);
  for (const schedule::ScheduleRow& row : rows) {
    output.Row(row.row, row.reading);
  }
  if (withTotal) {
    output.WriteTotal();
  }
  return bytes;
}

}  // namespace rooms
