#include "report/text_measure.h"

#include <algorithm>

namespace report {
namespace {

// Texts kept measured and set, for each face: the names and figures that repeat from room to
// room are far fewer, and past this a report of 100,000 rooms would keep each room's own.
constexpr qsizetype kMostKept = 20'000;

constexpr double kPointSizes[kFontRoles] = {16, 12, 9.5, 8.5, 8.5, 8, 7, 7};
constexpr bool kBold[kFontRoles] = {true, true, false, false, true, false, false, true};

QFont FaceOf(FontRole role, QPaintDevice* device) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(PointSize(role));
  font.setBold(kBold[static_cast<std::size_t>(role)]);
  // Widths as the font designs them, so that what is measured is what the PDF sets.
  font.setHintingPreference(QFont::PreferNoHinting);
  return QFont(font, device);
}

}  // namespace

double PointSize(FontRole role) {
  return kPointSizes[static_cast<std::size_t>(role)];
}

TextMeasure::TextMeasure(QPaintDevice* device) {
  faces_.reserve(kFontRoles);
  for (std::size_t i = 0; i < kFontRoles; ++i) {
    const QFont font = FaceOf(static_cast<FontRole>(i), device);
    faces_.push_back({font, QFontMetricsF(font, device), QRawFont::fromFont(font), {}, {}});
  }
}

bool TextMeasure::Set(const Face& face, const QString& text, QList<quint32>& glyphs,
                      QList<QPointF>& advances) const {
  glyphs = face.raw.glyphIndexesForString(text);
  for (qsizetype i = 0; i < glyphs.size(); ++i) {
    if (glyphs[i] == 0 && !text[i].isSpace()) {
      return false;
    }
  }
  advances = face.raw.advancesForGlyphIndexes(glyphs);
  return face.raw.isValid() && advances.size() == glyphs.size();
}

double TextMeasure::Measure(FontRole role, const QString& text) const {
  const Face& face = faces_[Index(role)];
  QList<quint32> glyphs;
  QList<QPointF> advances;
  if (!Set(face, text, glyphs, advances)) {
    return face.metrics.horizontalAdvance(text);
  }
  double width = 0;
  for (const QPointF& advance : advances) {
    width += advance.x();
  }
  return width;
}

const QGlyphRun* TextMeasure::Glyphs(FontRole role, const QString& text) {
  Face& face = faces_[Index(role)];
  auto found = face.runs.constFind(text);
  if (found == face.runs.constEnd()) {
    if (face.runs.size() >= kMostKept) {
      face.runs.clear();  // a room's own texts (its name, its figures) seldom come again
    }
    QGlyphRun run;
    QList<quint32> glyphs;
    QList<QPointF> advances;
    if (Set(face, text, glyphs, advances)) {
      QList<QPointF> positions;
      positions.reserve(advances.size());
      QPointF at;
      for (const QPointF& advance : advances) {
        positions.append(at);
        at += advance;
      }
      run.setRawFont(face.raw);
      run.setGlyphIndexes(glyphs);
      run.setPositions(positions);
    }
    found = face.runs.insert(text, run);
  }
  return found->isEmpty() ? nullptr : &*found;
}

double TextMeasure::Width(FontRole role, const QString& text) {
  QHash<QString, double>& widths = faces_[Index(role)].widths;
  const auto found = widths.constFind(text);
  if (found != widths.constEnd()) {
    return *found;
  }
  const double width = Measure(role, text);
  if (widths.size() >= kMostKept) {
    widths.clear();
  }
  widths.insert(text, width);
  return width;
}

QStringList TextMeasure::Wrap(FontRole role, const QString& text, double width) {
  if (!text.contains(QLatin1Char('\n')) && Width(role, text) <= width) {
    return {text};
  }
  QStringList lines;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    WrapLine(role, line, width, lines);
  }
  return lines;
}

namespace {

// A piece of a line between two places where it may break: at a blank (which the break takes)
// or after a comma, a slash or a hyphen before a letter ("Hotels,Motels,Resorts" breaks after
// each comma, "1,500" nowhere).
struct Piece {
  QString text;
  bool blankBefore = false;
};

std::vector<Piece> Pieces(const QString& line) {
  std::vector<Piece> pieces;
  bool blank = false;
  QString current;
  const auto end = [&] {
    if (!current.isEmpty()) {
      pieces.push_back({current, blank});
      current.clear();
      blank = false;
    }
  };
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (c == QLatin1Char(' ')) {
      end();
      blank = !pieces.empty();
      continue;
    }
    current.append(c);
    // Not within a figure: "1,500" stays whole.
    const bool letterNext = i + 1 < line.size() && line[i + 1].isLetter();
    if (letterNext && (c == QLatin1Char(',') || c == QLatin1Char('/') || c == QLatin1Char('-'))) {
      end();
    }
  }
  end();
  return pieces;
}

}  // namespace

void TextMeasure::WrapLine(FontRole role, const QString& line, double width, QStringList& lines) {
  QString current;
  for (Piece& piece : Pieces(line)) {
    const QString joined =
        current.isEmpty()
            ? piece.text
            : current + (piece.blankBefore ? QStringLiteral(" ") : QString()) + piece.text;
    if (Measure(role, joined) <= width) {
      current = joined;
      continue;
    }
    if (!current.isEmpty()) {
      lines.append(current);
    }
    // A piece wider than the line is cut where it must be, at least a character to a line.
    QString& word = piece.text;
    while (word.size() > 1 && Measure(role, word) > width) {
      qsizetype fits = word.size() - 1;
      while (fits > 1 && Measure(role, word.left(fits)) > width) {
        --fits;
      }
      lines.append(word.left(fits));
      word.remove(0, fits);
    }
    current = word;
  }
  lines.append(current);
}

double TextMeasure::WidestPiece(FontRole role, const QString& text) {
  double widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    for (const Piece& piece : Pieces(line)) {
      widest = std::max(widest, Width(role, piece.text));
    }
  }
  return widest;
}

QString TextMeasure::Elided(FontRole role, const QString& text, double width) const {
  return faces_[Index(role)].metrics.elidedText(text, Qt::ElideRight, width);
}

}  // namespace report
