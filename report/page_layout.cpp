#include "report/page_layout.h"

#include <algorithm>
#include <utility>
#include <variant>

namespace report {
namespace {

// The page's frame in points.
constexpr double kSideMargin = 54;
constexpr double kBodyTop = 58;
constexpr double kBodyBottom = 56;  // from the sheet's foot
constexpr double kHeadBaseline = 36;
constexpr double kHeadRule = 42;
constexpr double kFootRule = 44;  // from the sheet's foot
constexpr double kFootBaseline = 32;
// Table cells.
constexpr double kCellPadX = 3;
constexpr double kCellPadY = 2.5;

FontRole CellRole(RowStyle style) {
  return style == RowStyle::Body ? FontRole::Cell : FontRole::CellBold;
}

FontRole ParagraphRole(TextStyle style) {
  switch (style) {
    case TextStyle::Title:
      return FontRole::Title;
    case TextStyle::Heading:
      return FontRole::Heading;
    case TextStyle::Body:
      break;
  }
  return FontRole::Body;
}

// Flows the blocks down the pages, a new page where the next block does not fit.
class Flow {
 public:
  Flow(const PageFrame& frame, TextMeasure& measure)
      : frame_(frame),
        measure_(measure),
        left_(Pt(kSideMargin)),
        right_(frame.size.width() - Pt(kSideMargin)),
        top_(Pt(kBodyTop)),
        bottom_(frame.size.height() - Pt(kBodyBottom)) {
    NewPage();
  }

  void operator()(const Paragraph& paragraph);
  void operator()(const Table& table);
  void operator()(const SignOff& signOff);

  std::vector<PageDrawing> Finish(const QString& title, const QString& foot);

 private:
  // A table's columns: where each starts and how wide it is.
  struct Columns {
    std::vector<double> x;
    std::vector<double> width;
  };
  // A row's lines, column by column, and its height.
  struct RowLines {
    std::vector<QStringList> cells;
    qsizetype most = 1;  // lines in the fullest cell
    double height = 0;
  };

  double Pt(double points) const { return points * frame_.unit; }
  void NewPage() {
    pages_.emplace_back();
    y_ = top_;
  }
  bool Fits(double height) const { return y_ + height <= bottom_; }
  bool AtTop() const { return y_ == top_; }
  void Text(double x, double baseline, FontRole role, QString text) {
    pages_.back().texts.push_back({QPointF(x, baseline), role, std::move(text)});
  }
  void Line(double x1, double x2, double y, double points) {
    pages_.back().rules.push_back({QLineF(x1, y, x2, y), Pt(points)});
  }

  Columns ColumnsOf(const Table& table) const;
  double CellWidth(const std::vector<QString>& cells, std::size_t i, RowStyle style,
                   const Table& table, const Columns& columns) const;
  RowLines Wrap(const std::vector<QString>& cells, RowStyle style, const Table& table,
                const Columns& columns);
  void PlaceRow(const RowLines& lines, RowStyle style, const Table& table, const Columns& columns);

  const PageFrame& frame_;
  TextMeasure& measure_;
  double left_;
  double right_;
  double top_;
  double bottom_;
  double y_ = 0;
  std::vector<PageDrawing> pages_;
};

void Flow::operator()(const Paragraph& paragraph) {
  const FontRole role = ParagraphRole(paragraph.style);
  const QStringList lines = measure_.Wrap(role, paragraph.text, right_ - left_);
  const double lineHeight = measure_.LineHeight(role);
  const double height = lineHeight * static_cast<double>(lines.size());
  const bool heading = paragraph.style == TextStyle::Heading;
  if (heading && !AtTop()) {
    y_ += Pt(10);
  }
  // A heading keeps a few lines of what it heads on its page: at least a table's heads and
  // first rows, or the three lines of the sign-off (26 pt each).
  const double kept = heading ? height + Pt(90) : height;
  if (!Fits(kept) && !AtTop()) {
    NewPage();
  }
  for (const QString& line : lines) {
    if (!Fits(lineHeight) && !AtTop()) {
      NewPage();  // only a paragraph longer than a page gets here
    }
    Text(left_, y_ + measure_.Ascent(role), role, line);
    y_ += lineHeight;
  }
  y_ += Pt(paragraph.style == TextStyle::Body ? 3 : 5);
}

Flow::Columns Flow::ColumnsOf(const Table& table) const {
  Columns columns;
  double x = left_;
  for (const Column& column : table.columns) {
    const double width = (right_ - left_) * column.share;
    columns.x.push_back(x);
    columns.width.push_back(width);
    x += width;
  }
  return columns;
}

double Flow::CellWidth(const std::vector<QString>& cells, std::size_t i, RowStyle style,
                       const Table& table, const Columns& columns) const {
  // A system's heading runs across the table; the label of a subtotal or a total runs on over
  // the empty cells to its right.
  if (style == RowStyle::Group) {
    return right_ - left_;
  }
  double width = columns.width[i];
  if (style != RowStyle::Body && table.columns[i].align == Align::Left) {
    for (std::size_t j = i + 1;
         j < columns.width.size() && (j >= cells.size() || cells[j].isEmpty()); ++j) {
      width += columns.width[j];
    }
  }
  return width;
}

Flow::RowLines Flow::Wrap(const std::vector<QString>& cells, RowStyle style, const Table& table,
                          const Columns& columns) {
  const FontRole role = CellRole(style);
  RowLines lines;
  for (std::size_t i = 0; i < cells.size() && i < table.columns.size(); ++i) {
    const double width = CellWidth(cells, i, style, table, columns) - Pt(2 * kCellPadX);
    lines.cells.push_back(measure_.Wrap(role, cells[i], width));
    lines.most = std::max(lines.most, lines.cells.back().size());
  }
  lines.height = measure_.LineHeight(role) * static_cast<double>(lines.most) + Pt(2 * kCellPadY);
  if (style == RowStyle::Group) {
    lines.height += Pt(4);
  }
  return lines;
}

void Flow::PlaceRow(const RowLines& lines, RowStyle style, const Table& table,
                    const Columns& columns) {
  const FontRole role = CellRole(style);
  if (style == RowStyle::Subtotal || style == RowStyle::Total) {
    Line(left_, right_, y_, style == RowStyle::Total ? 1 : 0.5);
  }
  // The lines sit at the foot of the row's box, so that a system's heading stands a little
  // apart from the rooms above it.
  const double firstBaseline = y_ + lines.height - Pt(kCellPadY) -
                               measure_.LineHeight(role) * static_cast<double>(lines.most) +
                               measure_.Ascent(role);
  for (std::size_t i = 0; i < lines.cells.size(); ++i) {
    double baseline = firstBaseline;
    for (const QString& line : lines.cells[i]) {
      const bool right = style != RowStyle::Group && table.columns[i].align == Align::Right;
      const double x =
          right ? columns.x[i] + columns.width[i] - Pt(kCellPadX) - measure_.Width(role, line)
                : columns.x[i] + Pt(kCellPadX);
      Text(x, baseline, role, line);
      baseline += measure_.LineHeight(role);
    }
  }
  y_ += lines.height;
  if (style == RowStyle::Body) {
    Line(left_, right_, y_, 0.25);
  }
}

void Flow::operator()(const Table& table) {
  const Columns columns = ColumnsOf(table);
  std::vector<QString> titles;
  for (const Column& column : table.columns) {
    titles.push_back(column.title);
  }
  // The column heads are set bold, as a subtotal is, between a rule above and a heavier one
  // below, at the top of the table and of each page it runs on to.
  const RowLines head = Wrap(titles, RowStyle::Subtotal, table, columns);
  const auto placeHead = [&] {
    PlaceRow(head, RowStyle::Subtotal, table, columns);
    Line(left_, right_, y_, 0.75);
  };
  bool headPlaced = false;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const TableRow& row = table.rows[i];
    const RowLines lines = Wrap(row.cells, row.style, table, columns);
    // A system's heading stays with its first room.
    double kept = lines.height;
    if (row.style == RowStyle::Group && i + 1 < table.rows.size()) {
      const TableRow& next = table.rows[i + 1];
      kept += Wrap(next.cells, next.style, table, columns).height;
    }
    if (!headPlaced || !Fits(kept)) {
      if (!Fits(head.height + kept) && !AtTop()) {
        NewPage();
      }
      placeHead();
      headPlaced = true;
    }
    PlaceRow(lines, row.style, table, columns);
  }
  y_ += Pt(6);
}

void Flow::operator()(const SignOff& signOff) {
  constexpr double kSpacing = 26;
  if (!Fits(Pt(kSpacing) * static_cast<double>(signOff.labels.size()))) {
    NewPage();
  }
  for (const QString& label : signOff.labels) {
    y_ += Pt(kSpacing);
    Text(left_, y_, FontRole::Body, label);
    Line(left_ + Pt(80), left_ + Pt(320), y_ + Pt(2), 0.5);
  }
}

std::vector<PageDrawing> Flow::Finish(const QString& title, const QString& foot) {
  const double height = frame_.size.height();
  const QString pages = QString::number(pages_.size());
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    const QString number = QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages);
    const double numberWidth = measure_.Width(FontRole::Margin, number);
    PageDrawing& page = pages_[i];
    page.texts.push_back({QPointF(left_, Pt(kHeadBaseline)), FontRole::Margin,
                          measure_.Elided(FontRole::Margin, title, right_ - left_)});
    page.rules.push_back({QLineF(left_, Pt(kHeadRule), right_, Pt(kHeadRule)), Pt(0.5)});
    page.rules.push_back(
        {QLineF(left_, height - Pt(kFootRule), right_, height - Pt(kFootRule)), Pt(0.5)});
    page.texts.push_back(
        {QPointF(left_, height - Pt(kFootBaseline)), FontRole::Margin,
         measure_.Elided(FontRole::Margin, foot, right_ - left_ - numberWidth - Pt(12))});
    page.texts.push_back(
        {QPointF(right_ - numberWidth, height - Pt(kFootBaseline)), FontRole::Margin, number});
  }
  return std::move(pages_);
}

}  // namespace

std::vector<PageDrawing> LayOut(const ReportContent& content, const PageFrame& frame,
                                TextMeasure& measure) {
  Flow flow(frame, measure);
  for (const Block& block : content.blocks) {
    std::visit(flow, block);
  }
  return flow.Finish(content.title, content.foot);
}

}  // namespace report
