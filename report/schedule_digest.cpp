/*
 * Wraps one C stream in another whose read callback hashes the bytes it passes on, so the digest
 * also covers bytes buffered but not yet used by the reader.
 */
#include "report/schedule_digest.h"

#include <QByteArrayView>

namespace report {

DigestingInput::DigestingInput(std::FILE* source) : source_(source) {
  cookie_io_functions_t functions{};
  functions.read = &DigestingInput::Read;
  stream_ = fopencookie(this, "rb", functions);
}

DigestingInput::~DigestingInput() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
  }
}

QString DigestingInput::Sha256() const {
  return QString::fromLatin1(hash_.resultView().toByteArray().toHex());
}

ssize_t DigestingInput::Read(void* cookie, char* buffer, std::size_t size) {
  auto* input = static_cast<DigestingInput*>(cookie);
  const std::size_t read = std::fread(buffer, 1, size, input->source_);
  // fread gives 0 at the end of the source as well, so only a set error flag becomes -1; bytes
  // read before an error are still hashed and handed on.
  if (read == 0 && std::ferror(input->source_) != 0) {
    return -1;
  }
  input->hash_.addData(QByteArrayView(buffer, static_cast<qsizetype>(read)));
  return static_cast<ssize_t>(read);
}

QString ShortDigest(const QString& sha256) {
  return sha256.left(12);
}

}  // namespace report
