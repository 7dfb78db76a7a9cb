#pragma once

#include <QCryptographicHash>
#include <QString>

#include <sys/types.h>

#include <cstdio>

namespace report {

// A stream that reads a schedule from source and keeps the SHA-256 of the bytes read through
// it, so that the report names the very file it was made from, standard input too, without a
// second reading or a copy of the file in memory.
class DigestingInput {
 public:
  explicit DigestingInput(std::FILE* source);
  ~DigestingInput();  // closes the stream, not the source
  DigestingInput(const DigestingInput&) = delete;
  DigestingInput& operator=(const DigestingInput&) = delete;

  // Nothing where the stream could not be made.
  std::FILE* Stream() const { return stream_; }
  // The SHA-256 of the bytes read so far, in lower-case hex.
  QString Sha256() const;

 private:
  static ssize_t Read(void* cookie, char* buffer, std::size_t size);

  std::FILE* source_;
  QCryptographicHash hash_{QCryptographicHash::Sha256};
  std::FILE* stream_ = nullptr;
};

// The short form printed on the report: the first 12 hex digits.
QString ShortDigest(const QString& sha256);

}  // namespace report
