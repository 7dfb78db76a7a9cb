#include "programs/ventorix-schedule/output_target.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace schedule {
namespace {

// Writes all of bytes, through short writes and interrupted calls; false, errno set, when the
// file takes no more.
bool WriteAll(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) {
      return false;
    }
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  return true;
}

// A temporary file that no one else can open and that vanishes with the program, however it
// ends; in TMPDIR, as the user chose, rather than always in /tmp as tmpfile() has it.
std::FILE* UnnamedTemporaryFile() {
  std::string name = QFile::encodeName(QDir::tempPath()).toStdString() + "/ventorix-XXXXXX";
  const int file = mkostemp(name.data(), O_CLOEXEC);
  if (file < 0) {
    return nullptr;
  }
  unlink(name.c_str());
  std::FILE* stream = fdopen(file, "w+b");
  if (stream == nullptr) {
    const int error = errno;
    close(file);
    errno = error;
  }
  return stream;
}

}  // namespace

OutputTarget::OutputTarget(const QString& path, Report report)
    : report_(std::move(report)), path_(path) {
  if (path != QStringLiteral("-")) {
    name_ = path.toStdString();
  }
}

OutputTarget::~OutputTarget() {
  if (buffer_ != nullptr) {
    std::fclose(buffer_);
  }
  if (device_ >= 0) {
    close(device_);
  }
}

bool OutputTarget::Open() {
  if (path_ == QStringLiteral("-")) {
    return true;
  }
  const QByteArray path = QFile::encodeName(path_);
  struct stat status {};
  // A directory goes to QSaveFile, which refuses it in its own words.
  if (stat(path.constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
      !S_ISDIR(status.st_mode)) {
    device_ = open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (device_ < 0) {
      return FailedWith(errno);
    }
    // Something put a regular file in its place since the look: that one is replaced, as any
    // regular file is, rather than overwritten from its start.
    if (fstat(device_, &status) != 0 || !S_ISREG(status.st_mode)) {
      buffer_ = UnnamedTemporaryFile();
      return buffer_ != nullptr || FailedWith(errno);
    }
    close(device_);
    device_ = -1;
  }
  file_.emplace(path_);
  return file_->open(QIODevice::WriteOnly) || Failed(file_->errorString());
}

std::function<bool(std::string_view bytes)> OutputTarget::Sink() {
  return [this](std::string_view bytes) { return Write(bytes); };
}

bool OutputTarget::Write(std::string_view bytes) {
  if (file_) {
    return file_->write(bytes.data(), static_cast<qint64>(bytes.size())) ==
           static_cast<qint64>(bytes.size());
  }
  std::FILE* stream = buffer_ != nullptr ? buffer_ : stdout;
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size()) {
    return true;
  }
  writeError_ = errno;
  return false;
}

bool OutputTarget::Close(bool keep) {
  if (file_) {
    if (!keep) {
      file_->cancelWriting();
      return true;
    }
    return file_->commit() || Failed(file_->errorString());
  }
  if (device_ >= 0) {
    bool written = !keep || CopyBufferToDevice();
    std::fclose(buffer_);
    buffer_ = nullptr;
    // Closing the device (or the FIFO, whose reader then sees its end) can still fail; what was
    // written is then not known to have arrived.
    if (close(std::exchange(device_, -1)) != 0 && written && keep) {
      written = FailedWith(errno);
    }
    return written;
  }
  if (std::fflush(stdout) != 0 && writeError_ == 0) {
    writeError_ = errno;
  }
  return writeError_ == 0 || FailedWith(writeError_);
}

bool OutputTarget::CopyBufferToDevice() {
  if (writeError_ != 0) {
    return FailedWith(writeError_);
  }
  if (std::fflush(buffer_) != 0 || std::fseek(buffer_, 0, SEEK_SET) != 0) {
    return FailedWith(errno);
  }
  std::array<char, 1 << 16> chunk;
  for (;;) {
    const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), buffer_);
    if (!WriteAll(device_, {chunk.data(), got})) {
      return FailedWith(errno);
    }
    if (got < chunk.size()) {
      return std::ferror(buffer_) == 0 || FailedWith(errno);
    }
  }
}

bool OutputTarget::Failed(const QString& reason) {
  report_(name_ + ": could not be written: " + reason.toStdString());
  return false;
}

bool OutputTarget::FailedWith(int error) {
  return Failed(QString::fromLocal8Bit(std::strerror(error)));
}

bool SameFile(const QString& a, const QString& b) {
  if (a == QStringLiteral("-") || b == QStringLiteral("-")) {
    return false;
  }
  struct stat first {};
  struct stat second {};
  return stat(QFile::encodeName(a).constData(), &first) == 0 &&
         stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

std::FILE* OpenInput(const QString& path, const Report& report) {
  if (path == QStringLiteral("-")) {
    return stdin;
  }
  const std::string name = path.toStdString();
  if (QFileInfo(path).isDir()) {
    report("ventorix-schedule: " + name + ": is a directory");
    return nullptr;
  }
  std::FILE* input = std::fopen(QFile::encodeName(path).constData(), "rb");
  if (input == nullptr) {
    const int error = errno;
    report("ventorix-schedule: " + name + ": " + std::strerror(error));
  }
  return input;
}

}  // namespace schedule
