#include "report/schedule_report.h"

#include <QCryptographicHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <cmath>
#include <memory>
#include <new>

#include "report/page_layout.h"
#include "report/pdf_stamp.h"
#include "report/report_content.h"
#include "report/text_measure.h"

namespace report {
namespace {

// Device units to the inch: fine enough that text measured is text set.
constexpr int kResolution = 1200;

QPageSize PageSizeOf(Paper paper) {
  return QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
}

// A point on the device's grid of whole units (1/1200 inch, finer than print shows). The PDF
// writes each glyph's offset from the last as a number, and an offset between two whole
// points is a whole number: "79" in place of "78.9687500". The schedule of bench/report_bench
// at 100,000 rooms then has 155 MB of page text to write and compress in place of 211 MB, and
// at 20,000 rooms the report runs 9% fewer instructions (callgrind).
QPointF Whole(QPointF point) {
  return {std::round(point.x()), std::round(point.y())};
}

// Texts of one face on one baseline from first on (a row's cells) as one glyph run, each glyph
// on the whole unit nearest, from first's baseline: the PDF engine's cost is mostly for each
// run it sets, not for each glyph. next moves past the texts the run holds.
QGlyphRun RunFrom(const std::vector<PlacedText>& texts, std::size_t& next, TextMeasure& measure,
                  QPointF& origin) {
  const PlacedText& first = texts[next];
  // Copied out: the look-ups below may move the runs kept.
  const QGlyphRun firstGlyphs = *measure.Glyphs(first.role, first.text);
  origin = Whole(first.baseline);
  QList<quint32> indexes;
  QList<QPointF> positions;
  for (; next < texts.size(); ++next) {
    const PlacedText& text = texts[next];
    const QGlyphRun* glyphs = text.role == first.role && text.baseline.y() == first.baseline.y()
                                  ? measure.Glyphs(text.role, text.text)
                                  : nullptr;
    if (glyphs == nullptr) {
      break;
    }
    indexes.append(glyphs->glyphIndexes());
    for (const QPointF& position : glyphs->positions()) {
      positions.append(Whole(text.baseline + position) - origin);
    }
  }
  QGlyphRun run;
  run.setRawFont(firstGlyphs.rawFont());
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  return run;
}

void Paint(const PageDrawing& page, TextMeasure& measure, QPainter& painter) {
  QPen pen(Qt::black);
  pen.setCapStyle(Qt::FlatCap);
  for (const Rule& rule : page.rules) {
    pen.setWidthF(rule.width);
    painter.setPen(pen);
    painter.drawLine(rule.line);
  }
  painter.setPen(Qt::black);
  for (std::size_t next = 0; next < page.texts.size();) {
    const PlacedText& text = page.texts[next];
    if (measure.Glyphs(text.role, text.text) != nullptr) {
      QPointF origin;
      const QGlyphRun run = RunFrom(page.texts, next, measure, origin);
      painter.drawGlyphRun(origin, run);
    } else {
      painter.setFont(measure.Font(text.role));
      painter.drawText(text.baseline, text.text);
      ++next;
    }
  }
}

// The document's ID, from what it says and how it is set: the same schedule printed alike is
// the same document. MD5, as PDF's own reference suggests for IDs: it names the file and
// guards nothing, and SHA-256 of every cell took 3% of a report's CPU (bench/report_bench).
QByteArray ContentId(const ReportContent& content, const ReportOptions& options) {
  QCryptographicHash hash(QCryptographicHash::Md5);
  const auto add = [&hash](const QString& text) {
    hash.addData(text.toUtf8());
    hash.addData(QByteArrayView("\0", 1));
  };
  add(content.title);
  add(content.foot);
  add(options.scheduleSha256);
  add(options.program);
  add(QString::number(static_cast<int>(options.paper)));
  for (const Block& block : content.blocks) {
    if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
      add(paragraph->text);
    } else if (const auto* table = std::get_if<Table>(&block)) {
      for (const TableRow& row : table->rows) {
        for (const QString& cell : row.cells) {
          add(cell);
        }
      }
    }
  }
  return hash.result();  // 16 bytes
}

}  // namespace

std::optional<QString> WriteScheduleReport(const schedule::ScheduleDocument& document,
                                           const ReportOptions& options, QIODevice& output) {
  const ReportContent content = ReportContentOf(document, options);
  const PdfStamp stamp{
      options.moment.isValid() ? options.moment.toUTC() : QDateTime::currentDateTimeUtc(),
      ContentId(content, options)};
  StampingDevice stamped(output, stamp);
  auto writerOwner = std::make_unique<QPdfWriter>(&stamped);
  QPdfWriter& writer = *writerOwner;
  writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
  writer.setResolution(kResolution);
  writer.setPageSize(PageSizeOf(options.paper));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setTitle(content.title);
  writer.setCreator(options.program);
  writer.setDocumentXmpMetadata(XmpMetadata(stamp, content.title, options.program));

  TextMeasure measure(&writer);
  const PageFrame frame{QSizeF(writer.width(), writer.height()), kResolution / 72.0};
  // Laid out twice, to count the pages for the feet and then to draw them one by one: a page
  // is drawn as it is laid out and let go, so that memory does not grow with the pages.
  const std::size_t pages = CountPages(content, frame, measure);

  // Running out of memory while drawing leaves the painter and the writer unfinished and let
  // go: ending them would allocate again, inside their destructors, and abort the program.
  auto painter = std::make_unique<QPainter>();
  if (!painter->begin(&writer)) {
    return QStringLiteral("the PDF could not be started");
  }
  bool added = true;
  bool ended = false;
  try {
    std::size_t drawn = 0;
    LayOut(content, frame, measure, pages, [&](const PageDrawing& page) {
      if (drawn++ != 0 && added) {
        added = writer.newPage();
      }
      if (added) {
        Paint(page, measure, *painter);
      }
    });
    ended = painter->end();
  } catch (const std::bad_alloc&) {
    static_cast<void>(painter.release());
    static_cast<void>(writerOwner.release());
    return QStringLiteral("out of memory: the report needs more memory than this program may use");
  }
  if (!added) {
    return QStringLiteral("a page could not be added");
  }
  if (!ended || !stamped.Finish()) {
    return QStringLiteral("the PDF could not be finished");
  }
  return std::nullopt;
}

}  // namespace report
