#include "report/schedule_report.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include "report/page_layout.h"
#include "report/report_content.h"
#include "report/text_measure.h"

namespace report {
namespace {

// Device units to the inch: fine enough that text measured is text set.
constexpr int kResolution = 1200;

QPageSize PageSizeOf(Paper paper) {
  return QPageSize(paper == Paper::A4 ? QPageSize::A4 : QPageSize::Letter);
}

// Texts of one face on one baseline from first on (a row's cells) as one glyph run, from
// first's baseline: the PDF engine's cost is mostly for each run it sets, not for each glyph.
// next moves past the texts the run holds.
QGlyphRun RunFrom(const std::vector<PlacedText>& texts, std::size_t& next, TextMeasure& measure) {
  const PlacedText& first = texts[next];
  // Copied out: the look-ups below may move the runs kept.
  const QGlyphRun firstGlyphs = *measure.Glyphs(first.role, first.text);
  QList<quint32> indexes = firstGlyphs.glyphIndexes();
  QList<QPointF> positions = firstGlyphs.positions();
  for (++next; next < texts.size(); ++next) {
    const PlacedText& text = texts[next];
    const QGlyphRun* more = text.role == first.role && text.baseline.y() == first.baseline.y()
                                ? measure.Glyphs(text.role, text.text)
                                : nullptr;
    if (more == nullptr) {
      break;
    }
    const QPointF offset = text.baseline - first.baseline;
    indexes.append(more->glyphIndexes());
    for (const QPointF& position : more->positions()) {
      positions.append(position + offset);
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
      painter.drawGlyphRun(text.baseline, RunFrom(page.texts, next, measure));
    } else {
      painter.setFont(measure.Font(text.role));
      painter.drawText(text.baseline, text.text);
      ++next;
    }
  }
}

}  // namespace

std::optional<QString> WriteScheduleReport(const schedule::ScheduleDocument& document,
                                           const ReportOptions& options, QIODevice& output) {
  const ReportContent content = ReportContentOf(document, options);
  QPdfWriter writer(&output);
  writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
  writer.setResolution(kResolution);
  writer.setPageSize(PageSizeOf(options.paper));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  writer.setTitle(content.title);
  writer.setCreator(options.program);

  TextMeasure measure(&writer);
  const PageFrame frame{QSizeF(writer.width(), writer.height()), kResolution / 72.0};
  const std::vector<PageDrawing> pages = LayOut(content, frame, measure);

  QPainter painter;
  if (!painter.begin(&writer)) {
    return QStringLiteral("the PDF could not be started");
  }
  for (std::size_t i = 0; i < pages.size(); ++i) {
    if (i != 0 && !writer.newPage()) {
      return QStringLiteral("a page could not be added");
    }
    Paint(pages[i], measure, painter);
  }
  if (!painter.end()) {
    return QStringLiteral("the PDF could not be finished");
  }
  return std::nullopt;
}

}  // namespace report
