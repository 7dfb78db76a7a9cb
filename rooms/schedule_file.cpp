/*
 * Reads a schedule from disk through a stdio stream and turns rows back into CSV or workbook bytes
 * in memory; writing those bytes to a file is left to the caller. A reader who wants the raw bytes
 * gets them through a second stream laid over the first. The workbook is built from the CSV bytes,
 * so both forms come from the same row-writing code.
 */
#include "rooms/schedule_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "rooms/room_schedule.h"
#include "schedule/rooms_output.h"
#include "schedule/workbook_input.h"
#include "schedule/workbook_output.h"

namespace rooms {
namespace {

// A stream over file that hands each block read from it to bytesRead.
struct TappedFile {
  std::FILE* file;
  const BytesRead* bytesRead;

  static ssize_t Read(void* cookie, char* buffer, std::size_t size) {
    auto* tapped = static_cast<TappedFile*>(cookie);
    const std::size_t read = std::fread(buffer, 1, size, tapped->file);
    // A count of 0 means the end of the file unless the error flag is set; only -1 makes the
    // stream above report a failed read.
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
  TappedFile tapped{file.get(), &bytesRead};
  // Declared after file and tapped so that it is destroyed before them, as it points at both. With
  // no close callback, closing it leaves file to its own owner. Only blocks the parser's stream
  // asks for reach bytesRead, so a reading that stops early may not hand over the whole file.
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
  return schedule::ReadScheduleDocument(tap ? tap.get() : file.get(), rules);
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
  // Finish runs only once the sink has taken the CSV; a failure of either leaves its reason in
  // Error().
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
  // The view covers only the bytes fread returned, so a file shorter than the buffer never exposes
  // uninitialised chars; one that can't be opened gives false.
  return file && schedule::KindOfStart({start, std::fread(start, 1, sizeof start, file.get())}) ==
                     schedule::InputKind::Zip;
}

}  // namespace rooms
