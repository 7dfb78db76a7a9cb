/*
 * Builds a report's XMP metadata and rewrites the matching fields of the PDF as it streams by,
 * both from one PdfStamp. Each write joins the bytes in held_, is stamped there, and goes to the
 * output except for the last kHeld bytes, so a field cut between two writes is whole before it
 * leaves. Finish must follow the last write, or that tail never reaches the output.
 */
#include "report/pdf_stamp.h"

#include <QString>

namespace report {
namespace {

// Bytes held back: enough for the longest field with its key.
constexpr qsizetype kHeld = 128;

// A key not found, even for a difference in spacing, leaves its field unstamped without an error.
constexpr char kDateKey[] = "/CreationDate (D:";
constexpr char kIdKey[] = "/ID [ <";
constexpr qsizetype kDateDigits = 14;  // yyyyMMddHHmmss
constexpr qsizetype kIdDigits = 32;

// The text of a date and time for XML: "2026-01-01T00:00:00Z".
QString XmpDate(const QDateTime& moment) {
  // The literal Z is true only because the moment is first converted to UTC.
  return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
}

// Quotes are escaped as well as angle brackets and ampersands, so the result fits both an element
// and a double-quoted attribute.
QString Escaped(const QString& text) {
  return text.toHtmlEscaped();
}

// An ID as a UUID URN: "uuid:0123abcd-...".
QString UuidOf(const QByteArray& id) {
  const QString hex = QString::fromLatin1(id.toHex());
  return QStringLiteral("uuid:%1-%2-%3-%4-%5")
      .arg(hex.mid(0, 8), hex.mid(8, 4), hex.mid(12, 4), hex.mid(16, 4), hex.mid(20, 12));
}

}  // namespace

QByteArray XmpMetadata(const PdfStamp& stamp, const QString& title, const QString& creator) {
  const QString date = XmpDate(stamp.moment);
  const QString uuid = UuidOf(stamp.id);
  // One arg call fills every place in a single pass, so a "%2" within the title stays as it is.
  return QStringLiteral(
             "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
             "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
             "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
             "    <rdf:Description xmlns:dc=\"http://purl.org/dc/elements/1.1/\" rdf:about=\"\">\n"
             "      <dc:title>\n"
             "        <rdf:Alt>\n"
             "          <rdf:li xml:lang=\"x-default\">%1</rdf:li>\n"
             "        </rdf:Alt>\n"
             "      </dc:title>\n"
             "    </rdf:Description>\n"
             "    <rdf:Description xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\" rdf:about=\"\" "
             "xmp:CreatorTool=\"%2\" xmp:CreateDate=\"%3\" xmp:ModifyDate=\"%3\"/>\n"
             "    <rdf:Description xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" rdf:about=\"\" "
             "pdf:Producer=\"Qt %4\"/>\n"
             "    <rdf:Description xmlns:xmpMM=\"http://ns.adobe.com/xap/1.0/mm/\" rdf:about=\"\" "
             "xmpMM:DocumentID=\"%5\" xmpMM:InstanceID=\"%5\"/>\n"
             "    <rdf:Description xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\" rdf:about=\"\" "
             "pdfaid:part=\"1\" pdfaid:conformance=\"B\"/>\n"
             "  </rdf:RDF>\n"
             "</x:xmpmeta>\n"
             "<?xpacket end='w'?>\n")
      .arg(Escaped(title), Escaped(creator), date, QString::fromLatin1(qVersion()), uuid)
      .toUtf8();
}

StampingDevice::StampingDevice(QIODevice& output, const PdfStamp& stamp)
    : output_(output),
      date_(stamp.moment.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1()),
      id_(stamp.id.toHex()) {
  open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

qint64 StampingDevice::readData(char* /*data*/, qint64 /*size*/) {
  return -1;
}

qint64 StampingDevice::writeData(const char* data, qint64 size) {
  held_.append(data, static_cast<qsizetype>(size));
  Stamp();
  // With 300 bytes held, 172 go on and 128 stay. An ID field takes 7 + 32 + 3 + 32 = 74 bytes, so
  // one that begins before the cut is already whole and stamped.
  return Pass(held_.size() - kHeld) ? size : -1;
}

// Each field is replaced once it is whole in what is held: the date's digits, and the two
// copies of the ID.
void StampingDevice::Stamp() {
  const qsizetype date = held_.indexOf(kDateKey);
  if (date >= 0 && held_.size() >= date + qsizetype(sizeof kDateKey) - 1 + kDateDigits) {
    held_.replace(date + qsizetype(sizeof kDateKey) - 1, kDateDigits, date_);
  }
  const qsizetype id = held_.indexOf(kIdKey);
  const qsizetype first = id + qsizetype(sizeof kIdKey) - 1;
  const qsizetype second = first + kIdDigits + 3;  // past "> <"
  // Without a key, id is -1 and the offsets above mean nothing, so it is tested first.
  if (id >= 0 && held_.size() >= second + kIdDigits) {
    held_.replace(first, kIdDigits, id_);
    held_.replace(second, kIdDigits, id_);
  }
}

// Hands on the first size bytes held, if any.
bool StampingDevice::Pass(qsizetype size) {
  if (size <= 0 || failed_) {
    return !failed_;
  }
  // A short write counts as a failure, and failed_ stays set: nothing more is written.
  failed_ = output_.write(held_.constData(), size) != size;
  held_.remove(0, size);
  return !failed_;
}

bool StampingDevice::Finish() {
  Stamp();
  return Pass(held_.size());
}

}  // namespace report
