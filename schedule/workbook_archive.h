#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

struct zip;
struct zip_error;

namespace schedule {

// The ZIP container of a workbook, read with libzip: from a file that can seek, or from its
// bytes in memory (a pipe or standard input, which a ZIP's directory at its end rules out
// reading in one pass). Its parts are read by name, inflated a block at a time and checked
// against their CRC. A fault is said in words for the user: damaged, cut short, encrypted.
class WorkbookArchive {
 public:
  WorkbookArchive() = default;
  ~WorkbookArchive();
  WorkbookArchive(const WorkbookArchive&) = delete;
  WorkbookArchive& operator=(const WorkbookArchive&) = delete;

  // Opens the archive in the stream, whose first bytes, start, were read already. False, with
  // Error(), when it can't be read as a ZIP.
  bool Open(std::FILE* stream, std::string_view start);

  bool Has(std::string_view part) const;

  using OnChunk = std::function<bool(std::string_view bytes)>;
  // Hands the part's bytes on in order. False, with Error(), when it can't be read whole (said
  // before a fault of the caller's), or when onChunk returns false (Error() left empty).
  bool Read(std::string_view part, const OnChunk& onChunk);

  const std::string& Error() const { return error_; }

 private:
  bool OpenFile(int file);
  bool OpenBytes(std::FILE* stream, std::string_view start);
  bool FailedOpening(int code);
  bool FailedReading(std::string_view part, zip_error* error);

  zip* archive_ = nullptr;
  std::string bytes_;  // what the archive is read from, where it is in memory
  std::string error_;
};

}  // namespace schedule
