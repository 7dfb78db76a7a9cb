#include "rooms/schedule_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <sys/stat.h>

#include "rooms/room_schedule.h"
#include "schedule/rooms_output.h"
#include "schedule/workbook_input.h"
#include "schedule/workbook_output.h"

namespace rooms {
namespace {

// The rows as read, into a list made long enough for them all at the start, as many as the file
// has lines, so that it never grows by copying itself. The systems are not summed here:
// RoomSchedule keeps its own.
class RowCollector : public schedule::ScheduleConsumer {
 public:
  RowCollector(schedule::ScheduleDocument& document, std::size_t rows)
      : document_(document), rows_(rows) {}

  void Head(const schedule::ScheduleHead& head) override {
    document_.head = head;
    document_.rows.reserve(rows_);
    headRead_ = true;
  }

  void Row(const schedule::CsvRow& row, const schedule::RowReading& reading) override {
    document_.rows.push_back({row, reading});
  }

  bool HeadRead() const { return headRead_; }

 private:
  schedule::ScheduleDocument& document_;
  std::size_t rows_;
  bool headRead_ = false;
};

// No more rows than lines: the line ends of the file, counted as the lines of either kind, and
// one for a last line without its end; none known for what is not a file (a pipe is read once).
// The stream is left at its start.
std::size_t MostRows(std::FILE* file) {
  struct stat status {};
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
    return 0;
  }
  // A workbook's bytes are compressed: its line ends count nothing.
  char start[schedule::kKindBytes];
  const std::size_t got = std::fread(start, 1, sizeof start, file);
  std::rewind(file);
  if (schedule::KindOfStart({start, got}) != schedule::InputKind::Text) {
    return 0;
  }
  std::vector<char> block(1 << 20);
  std::size_t feeds = 0;
  std::size_t returns = 0;
  while (const std::size_t read = std::fread(block.data(), 1, block.size(), file)) {
    feeds += static_cast<std::size_t>(std::count(block.data(), block.data() + read, '\n'));
    returns += static_cast<std::size_t>(std::count(block.data(), block.data() + read, '\r'));
  }
  std::rewind(file);
  return std::max(feeds, returns) + 1;
}

// A stream over file that hands each block read from it to bytesRead.
struct TappedFile {
  std::FILE* file;
  const BytesRead* bytesRead;

  static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
    auto* tapped = static_cast<TappedFile*>(cookie);
    const std::size_t read = std::fread(buffer, 1, size, tapped->file);
    if (read == 0 && std::ferror(tapped->file) != 0) {
      return -1;
    }
    (*tapped->bytesRead)(std::string_view(buffer, read));
    return static_cast<ssize_t>(read);
  }
};

}  // namespace

std::variant<schedule::ScheduleDocument, schedule::ReadStop> ReadScheduleFile(
    const std::string& path, const schedule::RowRules& rules, const BytesRead& bytesRead) {
  using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;
  const File file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    return schedule::ReadStop{0, std::strerror(errno)};
  }
  schedule::ScheduleDocument document;
  RowCollector collector(document, MostRows(file.get()));
  TappedFile tapped{file.get(), &bytesRead};
  const File tap(
      bytesRead
          ? fopencookie(
                &tapped, "rb",
                {.read = &TappedFile::Read, .write = nullptr, .seek = nullptr, .close = nullptr})
          : nullptr,
      &std::fclose);
  if (bytesRead && !tap) {
    return schedule::ReadStop{0, std::strerror(errno)};
  }
  auto stop = schedule::ReadSchedule(tap ? tap.get() : file.get(), rules, collector);
  if (stop && !collector.HeadRead()) {
    return *std::move(stop);
  }
  document.stop = std::move(stop);
  return document;
}

std::string ScheduleBytes(const schedule::ScheduleHead& head, const schedule::ScheduleRows& rows,
                          bool withTotal) {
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

std::optional<std::string> ScheduleWorkbookBytes(const schedule::ScheduleHead& head,
                                                 const schedule::ScheduleRows& rows, bool withTotal,
                                                 std::string& error) {
  std::string bytes;
  schedule::WorkbookOutput workbook(schedule::WorkbookSheet::Rooms,
                                    [&bytes](std::string_view made) {
                                      bytes.append(made);
                                      return true;
                                    });
  // The workbook reads its rows as plain CSV, whatever the schedule's own dialect.
  schedule::ScheduleHead plain = head;
  plain.dialect = schedule::CsvDialect{};
  const std::string csv = ScheduleBytes(plain, rows, withTotal);
  if (!workbook.Sink()(csv) || !workbook.Finish()) {
    error = workbook.Error();
    return std::nullopt;
  }
  return bytes;
}

bool IsWorkbookFile(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  char start[schedule::kKindBytes];
  return file && schedule::KindOfStart({start, std::fread(start, 1, sizeof start, file.get())}) ==
                     schedule::InputKind::Zip;
}

}  // namespace rooms
