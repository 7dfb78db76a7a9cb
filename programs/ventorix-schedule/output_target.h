#pragma once

#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace schedule {

// Takes a message for the user, such as "FILE: could not be written: REASON".
using Report = std::function<void(std::string_view message)>;

// Where an output goes, written whole or not at all: standard output ("-"); a regular file (or
// a name yet unused), written beside it and renamed over it at the end, a symbolic link left in
// place and the file it names replaced; or anything else that exists, a device or a FIFO, which
// is written into as it stands, for replacing /dev/null or a FIFO would leave its readers with
// nothing. The bytes for such a target wait in an unnamed temporary file (outputs run to
// hundreds of megabytes) and reach it only when the output is kept. A failure is said as
// "FILE: could not be written: REASON".
class OutputTarget {
 public:
  OutputTarget(const QString& path, Report report);
  ~OutputTarget();
  OutputTarget(const OutputTarget&) = delete;
  OutputTarget& operator=(const OutputTarget&) = delete;

  // False, said, when the target can't be written. A FIFO waits here for its reader, so that a
  // reader already waiting sees its end even when nothing is kept.
  bool Open();

  // Takes bytes in order; false when they could not be written (said at Close).
  std::function<bool(std::string_view bytes)> Sink();

  // Keeps what was written, or for a file, a device or a FIFO only when keep is set. False,
  // said, when it could not be written.
  bool Close(bool keep);

 private:
  bool Write(std::string_view bytes);
  bool CopyBufferToDevice();
  bool Failed(const QString& reason);
  bool FailedWith(int error);

  Report report_;
  std::string name_ = "standard output";
  QString path_;
  std::optional<QSaveFile> file_;
  int device_ = -1;
  std::FILE* buffer_ = nullptr;
  int writeError_ = 0;
};

// Whether the two paths name one file as the system sees it (device and inode, through any
// symbolic links), so that "./x.csv", "dir/../x.csv", a link and a hard link all count. False
// when either is "-" or does not exist.
bool SameFile(const QString& a, const QString& b);

// The schedule to read, standard input for "-"; nothing, said, when it can't be opened.
std::FILE* OpenInput(const QString& path, const Report& report);

}  // namespace schedule
