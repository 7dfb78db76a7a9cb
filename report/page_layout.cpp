#include "report/page_layout.h"

#include <algorithm>
#include <optional>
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
  // pages is the number of pages the report takes, for the feet's "Page N of M"; sink takes
  // each page as it is finished. Without a sink the pages are only counted: where each breaks
  // is worked out as for drawing, but nothing is set on them.
  Flow(const PageFrame& frame, TextMeasure& measure, const ReportContent& content,
       std::size_t pages, const PageSink* sink)
      : frame_(frame),
        measure_(measure),
        title_(content.title),
        foot_(content.foot),
        pageCount_(pages),
        sink_(sink),
        left_(Pt(kSideMargin)),
        right_(frame.size.width() - Pt(kSideMargin)),
        top_(Pt(kBodyTop)),
        bottom_(frame.size.height() - Pt(kBodyBottom)) {
    y_ = top_;
  }

  void operator()(const Paragraph& paragraph);
  void operator()(const Table& table);
  void operator()(const SignOff& signOff);

  // Hands on the last page; the number of pages.
  std::size_t Finish();

  // Flows the content, drawn to sink where there is one; the number of pages.
  static std::size_t Run(const ReportContent& content, const PageFrame& frame, TextMeasure& measure,
                         std::size_t pages, const PageSink* sink) {
    Flow flow(frame, measure, content, pages, sink);
    for (const Block& block : content.blocks) {
      std::visit(flow, block);
    }
    return flow.Finish();
  }

 private:
  // A table's columns: where each starts and how wide it is.
  struct Columns {
    std::vector<double> x;
    std::vector<double> width;
  };
  // How wide a column must be for its figures and widest words, and how wide it would be for
  // its longest texts on one line, padding included.
  struct Extent {
    double least = 0;
    double preferred = 0;
  };
  // A row's lines, column by column, and its height.
  struct RowLines {
    std::vector<QStringList> cells;
    qsizetype most = 1;  // lines in the fullest cell
    double height = 0;
  };

  double Pt(double points) const { return points * frame_.unit; }
  // The page is handed on with its head and foot, and the next begun: a report holds one page
  // at a time, however long.
  void NewPage() {
    Emit();
    page_ = PageDrawing();
    y_ = top_;
  }
  bool Fits(double height) const { return y_ + height <= bottom_; }
  bool AtTop() const { return y_ == top_; }
  // The report is laid out twice, to count its pages and to draw them: the count leaves out
  // what only draws.
  bool Placing() const { return sink_ != nullptr; }
  void Text(double x, double baseline, FontRole role, QString text) {
    if (Placing()) {
      page_.texts.push_back({QPointF(x, baseline), role, std::move(text)});
    }
  }
  void Line(double x1, double x2, double y, double points) {
    if (Placing()) {
      page_.rules.push_back({QLineF(x1, y, x2, y), Pt(points)});
    }
  }

  FontRole CellRole(RowStyle style) const {
    if (style == RowStyle::Body) {
      return small_ ? FontRole::SmallCell : FontRole::Cell;
    }
    return small_ ? FontRole::SmallCellBold : FontRole::CellBold;
  }
  Columns ColumnsOf(const Table& table);
  std::vector<Extent> ExtentsOf(const Table& table);
  std::optional<Columns> Fitted(const Table& table, const std::vector<Extent>& extents) const;
  double CellWidth(const std::vector<QString>& cells, std::size_t i, RowStyle style,
                   const Table& table, const Columns& columns) const;
  RowLines Wrap(const std::vector<QString>& cells, RowStyle style, const Table& table,
                const Columns& columns);
  void PlaceRow(const RowLines& lines, RowStyle style, const Table& table, const Columns& columns);

  void Emit();

  const PageFrame& frame_;
  TextMeasure& measure_;
  const QString& title_;
  const QString& foot_;
  std::size_t pageCount_;
  const PageSink* sink_;
  double left_;
  double right_;
  double top_;
  double bottom_;
  double y_ = 0;
  bool small_ = false;       // the table being placed is set in the small cells' size
  PageDrawing page_;         // the page being laid out
  std::size_t emitted_ = 0;  // pages handed on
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

std::vector<Flow::Extent> Flow::ExtentsOf(const Table& table) {
  const double pad = Pt(2 * kCellPadX);
  std::vector<Extent> extents(table.columns.size());
  // A figure is never broken, nor a word of a name, only a name between its words.
  const auto widen = [&](std::size_t i, FontRole role, const QString& text, bool figure) {
    Extent& extent = extents[i];
    const double whole = measure_.Width(role, text) + pad;
    extent.preferred = std::max(extent.preferred, whole);
    if (whole > extent.least) {
      extent.least =
          std::max(extent.least, figure ? whole : measure_.WidestPiece(role, text) + pad);
    }
  };
  // A head wraps between its words rather than widen its column to its length.
  for (std::size_t i = 0; i < table.columns.size(); ++i) {
    const double word = measure_.WidestPiece(CellRole(RowStyle::Subtotal), table.columns[i].title);
    extents[i].least = extents[i].preferred = word + pad;
  }
  for (const TableRow& row : table.rows) {
    if (row.style == RowStyle::Group) {
      continue;  // it runs across the table
    }
    for (std::size_t i = 0; i < row.cells.size() && i < table.columns.size(); ++i) {
      const bool figure = table.columns[i].align == Align::Right;
      // The label of a subtotal or a total runs on over the empty cells after it.
      if (!row.cells[i].isEmpty() && (figure || row.style == RowStyle::Body)) {
        widen(i, CellRole(row.style), row.cells[i], figure);
      }
    }
  }
  return extents;
}

// The columns as wide as their longest texts, the room to spare shared by the columns' shares;
// where that is too wide, each at least as wide as its figures and words, the rest shared by
// how much more each would take; nothing where even that is too wide.
std::optional<Flow::Columns> Flow::Fitted(const Table& table,
                                          const std::vector<Extent>& extents) const {
  const double width = right_ - left_;
  double least = 0;
  double preferred = 0;
  double shares = 0;
  for (std::size_t i = 0; i < extents.size(); ++i) {
    least += extents[i].least;
    preferred += extents[i].preferred;
    shares += table.columns[i].share;
  }
  if (least > width) {
    return std::nullopt;
  }
  std::vector<double> widths(extents.size());
  if (preferred <= width) {
    for (std::size_t i = 0; i < extents.size(); ++i) {
      const double share =
          shares > 0 ? table.columns[i].share / shares : 1.0 / static_cast<double>(extents.size());
      widths[i] = extents[i].preferred + (width - preferred) * share;
    }
  } else {
    // Short of the width for every text on one line, the columns that need least more are
    // given it whole (a floor, a short name), and the longest names share what is left.
    std::vector<std::size_t> order(extents.size());
    for (std::size_t i = 0; i < extents.size(); ++i) {
      widths[i] = extents[i].least;
      order[i] = i;
    }
    const auto more = [&extents](std::size_t i) { return extents[i].preferred - extents[i].least; };
    std::sort(order.begin(), order.end(),
              [&more](std::size_t a, std::size_t b) { return more(a) < more(b); });
    double spare = width - least;
    for (std::size_t k = 0; k < order.size(); ++k) {
      const double given = std::min(more(order[k]), spare / static_cast<double>(order.size() - k));
      widths[order[k]] += given;
      spare -= given;
    }
  }
  Columns columns;
  double x = left_;
  for (const double column : widths) {
    columns.x.push_back(x);
    columns.width.push_back(column);
    x += column;
  }
  return columns;
}

Flow::Columns Flow::ColumnsOf(const Table& table) {
  for (const bool small : {false, true}) {
    small_ = small;
    const std::vector<Extent> extents = ExtentsOf(table);
    if (auto columns = Fitted(table, extents)) {
      return *std::move(columns);
    }
    if (small) {
      // Even small, the figures are wider than the page: each column in proportion to them.
      double least = 0;
      for (const Extent& extent : extents) {
        least += extent.least;
      }
      Columns columns;
      double x = left_;
      for (const Extent& extent : extents) {
        const double column = extent.least * (right_ - left_) / least;
        columns.x.push_back(x);
        columns.width.push_back(column);
        x += column;
      }
      return columns;
    }
  }
  return {};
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
  for (std::size_t i = 0; i < lines.cells.size() && Placing(); ++i) {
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
  const TableRow* group = nullptr;  // the heading of the system whose rows are being placed
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const TableRow& row = table.rows[i];
    if (row.style == RowStyle::Group) {
      group = &row;
    } else if (row.style == RowStyle::Total) {
      group = nullptr;
    }
    const RowLines lines = Wrap(row.cells, row.style, table, columns);
    // A system's heading stays with its first room.
    double kept = lines.height;
    if (row.style == RowStyle::Group && i + 1 < table.rows.size()) {
      const TableRow& next = table.rows[i + 1];
      kept += Wrap(next.cells, next.style, table, columns).height;
    }
    if (!headPlaced || !Fits(kept)) {
      // A system's rows that run on to a new page are headed again there, so that no page
      // shows rooms without their air handler.
      const bool continued = headPlaced && group != nullptr && row.style != RowStyle::Group;
      const RowLines again = continued
                                 ? Wrap({group->cells.front() + QStringLiteral(" (continued)")},
                                        RowStyle::Group, table, columns)
                                 : RowLines{};
      if (!Fits(head.height + again.height + kept) && !AtTop()) {
        NewPage();
      }
      placeHead();
      headPlaced = true;
      if (continued) {
        PlaceRow(again, RowStyle::Group, table, columns);
      }
    }
    PlaceRow(lines, row.style, table, columns);
  }
  y_ += Pt(6);
  small_ = false;
}

void Flow::operator()(const SignOff& signOff) {
  constexpr double kSpacing = 26;
  // A seal is about 1.75 inches across: its box, 2 inches square, stands right of the lines.
  constexpr double kSeal = 144;
  const double lines = Pt(kSpacing) * static_cast<double>(signOff.labels.size());
  const double heading = Pt(10) + measure_.LineHeight(FontRole::Heading) + Pt(5);
  if (!Fits(heading + std::max(lines, Pt(8 + kSeal + 4))) && !AtTop()) {
    NewPage();
  }
  (*this)(Paragraph{TextStyle::Heading, signOff.heading});
  const double top = y_;
  for (const QString& label : signOff.labels) {
    y_ += Pt(kSpacing);
    Text(left_, y_, FontRole::Body, label);
    Line(left_ + Pt(80), left_ + Pt(300), y_ + Pt(2), 0.5);
  }
  if (!signOff.seal.isEmpty()) {
    const double boxTop = top + Pt(8);
    const double x1 = right_ - Pt(kSeal);
    const double y2 = boxTop + Pt(kSeal);
    for (const QLineF& side : {QLineF(x1, boxTop, right_, boxTop), QLineF(x1, y2, right_, y2),
                               QLineF(x1, boxTop, x1, y2), QLineF(right_, boxTop, right_, y2)}) {
      page_.rules.push_back({side, Pt(0.5)});
    }
    Text(x1 + Pt(4), boxTop + Pt(4) + measure_.Ascent(FontRole::Margin), FontRole::Margin,
         signOff.seal);
    y_ = std::max(y_, y2);
  }
}

void Flow::Emit() {
  if (!Placing()) {
    ++emitted_;
    return;
  }
  const double height = frame_.size.height();
  const QString number =
      QStringLiteral("Page %1 of %2").arg(emitted_ + 1).arg(std::max(pageCount_, emitted_ + 1));
  const double numberWidth = measure_.Width(FontRole::Margin, number);
  page_.texts.push_back({QPointF(left_, Pt(kHeadBaseline)), FontRole::Margin,
                         measure_.Elided(FontRole::Margin, title_, right_ - left_)});
  page_.rules.push_back({QLineF(left_, Pt(kHeadRule), right_, Pt(kHeadRule)), Pt(0.5)});
  page_.rules.push_back(
      {QLineF(left_, height - Pt(kFootRule), right_, height - Pt(kFootRule)), Pt(0.5)});
  page_.texts.push_back(
      {QPointF(left_, height - Pt(kFootBaseline)), FontRole::Margin,
       measure_.Elided(FontRole::Margin, foot_, right_ - left_ - numberWidth - Pt(12))});
  page_.texts.push_back(
      {QPointF(right_ - numberWidth, height - Pt(kFootBaseline)), FontRole::Margin, number});
  (*sink_)(page_);
  ++emitted_;
}

std::size_t Flow::Finish() {
  Emit();
  return emitted_;
}

}  // namespace

std::size_t LayOut(const ReportContent& content, const PageFrame& frame, TextMeasure& measure,
                   std::size_t pages, const PageSink& sink) {
  return Flow::Run(content, frame, measure, pages, &sink);
}

std::size_t CountPages(const ReportContent& content, const PageFrame& frame, TextMeasure& measure) {
  return Flow::Run(content, frame, measure, 0, nullptr);
}

std::vector<PageDrawing> LayOut(const ReportContent& content, const PageFrame& frame,
                                TextMeasure& measure) {
  const std::size_t pages = CountPages(content, frame, measure);
  std::vector<PageDrawing> drawings;
  LayOut(content, frame, measure, pages,
         [&drawings](const PageDrawing& page) { drawings.push_back(page); });
  return drawings;
}

}  // namespace report
