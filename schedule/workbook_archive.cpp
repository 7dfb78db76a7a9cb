/*
 * Opens a workbook as a ZIP archive through libzip and hands out its parts in chunks. Open takes a
 * regular file by descriptor and reads any other stream whole into bytes_, because the ZIP
 * directory stands at the end and has to be reached by seeking. Has and Read need an Open that
 * succeeded. Failures are turned into a message in error_ by FailedOpening and FailedReading,
 * which return false so that callers can return their result directly.
 */
#include "schedule/workbook_archive.h"

#include <zip.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace schedule {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

constexpr std::string_view kSaveAgain = ": save it again from the spreadsheet program";

bool IsEncryption(int code) {
  return code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP;
}

}  // namespace

WorkbookArchive::~WorkbookArchive() {
  if (archive_ != nullptr) {
    // Runs before the members are destroyed, so bytes_ is still there while libzip lets go of it.
    zip_discard(archive_);  // read only: nothing to write back
  }
}

bool WorkbookArchive::Open(std::FILE* stream, std::string_view start) {
  struct stat status {};
  const int file = fileno(stream);
  if (file >= 0 && fstat(file, &status) == 0 && S_ISREG(status.st_mode)) {
    // libzip takes the descriptor and closes it: a copy of its own, the caller's left open.
    const int copy = fcntl(file, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
      error_ = std::string("could not be read: ") + std::strerror(errno);
      return false;
    }
    return OpenFile(copy);
  }
  return OpenBytes(stream, start);
}

bool WorkbookArchive::OpenFile(int file) {
  int code = ZIP_ER_OK;
  archive_ = zip_fdopen(file, ZIP_RDONLY, &code);
  if (archive_ == nullptr) {
    // libzip owns the descriptor only once it has opened the archive; after a failure it is still
    // ours to close.
    close(file);
    return FailedOpening(code);
  }
  return true;
}

bool WorkbookArchive::OpenBytes(std::FILE* stream, std::string_view start) {
  // What the caller has already taken from the stream comes first, as a pipe can't be rewound.
  bytes_.assign(start);
  std::array<char, kChunk> chunk;
  while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), stream)) {
    bytes_.append(chunk.data(), got);
  }
  // fread returns 0 at the end and on an error alike; only ferror tells them apart.
  if (std::ferror(stream) != 0) {
    error_ = std::string("could not be read: ") + std::strerror(errno);
    return false;
  }
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with bytes_, which must stay unchanged for as long as the archive is
  // open.
  zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
  if (source != nullptr) {
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive_ == nullptr) {
      // A failed open does not take over the source, so it is freed here.
      zip_source_free(source);
    }
  }
  // Taken out before zip_error_fini, since the message is chosen after the error is gone.
  const int code = zip_error_code_zip(&error);
  zip_error_fini(&error);
  return archive_ != nullptr || FailedOpening(code);
}

bool WorkbookArchive::FailedOpening(int code) {
  if (code == ZIP_ER_MEMORY) {
    error_ = "could not be read: out of memory";
  } else if (code == ZIP_ER_READ || code == ZIP_ER_SEEK || code == ZIP_ER_TELL) {
    error_ = std::string("could not be read: ") + std::strerror(errno);
  } else if (code == ZIP_ER_MULTIDISK) {
    error_ = "the workbook is split over several files: join them, or save it again whole";
  } else {
    // No directory at the end (a copy cut short) or one that contradicts itself.
    error_ = "the workbook is damaged or cut short (its ZIP directory can't be read)" +
             std::string(kSaveAgain) + ", or copy it whole";
  }
  return false;
}

bool WorkbookArchive::FailedReading(std::string_view part, zip_error_t* error) {
  const int code = zip_error_code_zip(error);
  if (IsEncryption(code)) {
    error_ = "the workbook is encrypted: save a copy without a password, as .xlsx or CSV";
  } else if (code == ZIP_ER_COMPNOTSUPP) {
    error_ = "the workbook's " + std::string(part) +
             " is compressed by a method this program does not read" + std::string(kSaveAgain);
  } else if (code == ZIP_ER_MEMORY) {
    error_ = "could not be read: out of memory";
  } else {
    error_ = "the workbook is damaged (" + std::string(part) +
             " can't be read whole: " + zip_error_strerror(error) + ")" + std::string(kSaveAgain);
  }
  return false;
}

bool WorkbookArchive::Has(std::string_view part) const {
  // A string is made because libzip wants a terminated name, which a view need not be.
  return zip_name_locate(archive_, std::string(part).c_str(), 0) >= 0;
}

bool WorkbookArchive::Read(std::string_view part, const OnChunk& onChunk) {
  zip_file_t* file = zip_fopen(archive_, std::string(part).c_str(), 0);
  if (file == nullptr) {
    // The message is built before the archive's error is cleared, as its text comes from that
    // error.
    FailedReading(part, zip_get_error(archive_));
    zip_error_clear(archive_);
    return false;
  }
  std::array<char, kChunk> chunk;
  bool handed = true;
  zip_int64_t got = 0;
  // Once the caller has had enough (its XML broke off), the rest is still read, for where the
  // part is damaged that is the fault to tell.
  while ((got = zip_fread(file, chunk.data(), chunk.size())) > 0) {
    // After the first refusal onChunk is not called again. Read then returns false even if the
    // part reads well, and leaves error_ as it was.
    handed = handed && onChunk({chunk.data(), static_cast<std::size_t>(got)});
  }
  // The CRC is checked as the last bytes are read: a damaged part fails here.
  const bool read = got == 0 || FailedReading(part, zip_file_get_error(file));
  // Closed only now, because the error read above belongs to the open file.
  zip_fclose(file);
  return handed && read;
}

}  // namespace schedule
