#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>

namespace report {

// What makes a PDF the same file each time it is made from the same schedule: the moment it
// records (SOURCE_DATE_EPOCH, where a build or a submittal fixes it) and a document ID drawn
// from its content, in place of the clock and the random ID that QPdfWriter writes.
struct PdfStamp {
  QDateTime moment;  // in UTC
  QByteArray id;     // 16 bytes
};

// The XMP metadata of a PDF/A-1b report with the stamp's dates and document ID, matching the
// document information dictionary QPdfWriter writes (title, creator, producer, creation date).
QByteArray XmpMetadata(const PdfStamp& stamp, const QString& title, const QString& creator);

// Hands a PDF on to output as QPdfWriter writes it, with its creation date and the trailer's
// document ID replaced by the stamp's, byte for byte in the same length so that the
// cross-reference offsets hold. Finish() writes what is held back.
class StampingDevice : public QIODevice {
 public:
  StampingDevice(QIODevice& output, const PdfStamp& stamp);

  bool Finish();

 protected:
  qint64 readData(char* data, qint64 size) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  void Stamp();
  bool Pass(qsizetype size);

  QIODevice& output_;
  QByteArray date_;  // "20260101000000", the digits of a PDF date
  QByteArray id_;    // 32 hex digits
  QByteArray held_;  // the last bytes written, where a field may yet be cut in two
  bool failed_ = false;
};

}  // namespace report
