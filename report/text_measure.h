#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QRawFont>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace report {

// The report's faces, each a size of Liberation Sans.
enum class FontRole {
  Title,     // the report's name on the first page
  Heading,   // a section's name
  Body,      // paragraphs
  Cell,      // table cells
  CellBold,  // table heads, system headings, subtotals and totals
  Margin,    // running head and foot
  // A table's cells and heads set smaller where its figures would not fit at Cell's size.
  SmallCell,
  SmallCellBold,
};
inline constexpr std::size_t kFontRoles = 8;

// The size of each face in points: none under 8, so that the report reads at 100%, but for
// the small cells at 7, which are set only in place of breaking a figure.
double PointSize(FontRole role);

// The report's fonts measured on the device they are drawn on, in its units. Text is set from
// the face's own glyph table and advances, with no shaping: laying text out (itemizing and
// shaping it) for each cell is where drawing a report of thousands of rooms spent most of its
// time. Widths and glyphs are kept once made, as a schedule's figures, names and units repeat
// from room to room. A text with a character the face lacks is left to QPainter::drawText,
// which finds it another font. Only so many texts are kept, so that memory does not grow with
// the rooms.
class TextMeasure {
 public:
  explicit TextMeasure(QPaintDevice* device);

  const QFont& Font(FontRole role) const { return faces_[Index(role)].font; }
  double Ascent(FontRole role) const { return faces_[Index(role)].metrics.ascent(); }
  double LineHeight(FontRole role) const { return faces_[Index(role)].metrics.lineSpacing(); }

  double Width(FontRole role, const QString& text);
  // The text's glyphs, set from its baseline's start; nothing where the face lacks one of its
  // characters.
  const QGlyphRun* Glyphs(FontRole role, const QString& text);
  // The text broken into lines no wider than width: at blanks or after a comma, slash or
  // hyphen, and within a word only where the word alone is wider; at each line break of the
  // text too.
  QStringList Wrap(FontRole role, const QString& text, double width);
  // The width of the widest piece of text that Wrap keeps on one line.
  double WidestPiece(FontRole role, const QString& text);
  // The text cut short with an ellipsis to fit width.
  QString Elided(FontRole role, const QString& text, double width) const;

 private:
  struct Face {
    QFont font;
    QFontMetricsF metrics;
    QRawFont raw;
    QHash<QString, double> widths;
    QHash<QString, QGlyphRun> runs;  // an empty run for a text the face can't set
  };
  static std::size_t Index(FontRole role) { return static_cast<std::size_t>(role); }
  double Measure(FontRole role, const QString& text) const;
  // The glyphs of text and their advances; false where the face lacks one.
  bool Set(const Face& face, const QString& text, QList<quint32>& glyphs,
           QList<QPointF>& advances) const;
  void WrapLine(FontRole role, const QString& line, double width, QStringList& lines);

  std::vector<Face> faces_;  // by role
};

}  // namespace report
