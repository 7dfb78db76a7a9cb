#include "rooms/cell_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace rooms {
namespace {

// A few screenfuls of texts in each font, and the fonts a table shows (the window's, its italic
// for rows that are not rooms); a font no longer asked for, after a change of the window's, is
// dropped with the rest once the fonts run over.
constexpr qsizetype kTextsKept = 4096;
constexpr std::size_t kFontsKept = 8;

bool IsPlain(const QStyleOptionViewItem& cell) {
  constexpr auto kStyled = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::WrapText;
  return !(cell.features & kStyled) && !(cell.state & QStyle::State_Editing) &&
         cell.direction == Qt::LeftToRight &&
         cell.decorationPosition == QStyleOptionViewItem::Left && cell.showDecorationSelected &&
         !cell.text.contains(QChar::LineSeparator);
}

QStyle* StyleOf(const QStyleOptionViewItem& cell) {
  return cell.widget != nullptr ? cell.widget->style() : QApplication::style();
}

// The space the style leaves each side of a cell's icon and of its text.
int Margin(const QStyleOptionViewItem& cell) {
  return StyleOf(cell)->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
}

QPalette::ColorGroup GroupOf(QStyle::State state) {
  if (!(state & QStyle::State_Enabled)) {
    return QPalette::Disabled;
  }
  return state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

QIcon::Mode IconMode(QStyle::State state) {
  if (!(state & QStyle::State_Enabled)) {
    return QIcon::Disabled;
  }
  return state & QStyle::State_Selected ? QIcon::Selected : QIcon::Normal;
}

// Draws the icon at the cell's left as the style places it, and gives what is left for the text.
QRect DrawIcon(QPainter* painter, const QStyleOptionViewItem& cell) {
  if (!(cell.features & QStyleOptionViewItem::HasDecoration)) {
    return cell.rect;
  }
  const QRect space(cell.rect.left(), cell.rect.top(),
                    cell.decorationSize.width() + 2 * Margin(cell), cell.rect.height());
  const QRect icon =
      QStyle::alignedRect(cell.direction, cell.decorationAlignment, cell.decorationSize, space);
  cell.icon.paint(painter, icon, cell.decorationAlignment, IconMode(cell.state),
                  cell.state & QStyle::State_Open ? QIcon::On : QIcon::Off);
  return cell.rect.adjusted(space.width(), 0, 0, 0);
}

// Where text of a width and height stands in its space, as the cell's alignment asks.
QPointF Placed(const QSizeF& size, const QRect& space, Qt::Alignment alignment) {
  qreal x = space.left();
  if (alignment & Qt::AlignRight) {
    x += space.width() - size.width();
  } else if (alignment & Qt::AlignHCenter) {
    x += (space.width() - size.width()) / 2;
  }
  int y = space.top();
  const int height = qCeil(size.height());
  if (alignment & Qt::AlignBottom) {
    y += space.height() - height;
  } else if (alignment & Qt::AlignVCenter) {
    y += (space.height() - height) / 2;
  }
  return {x, static_cast<qreal>(y)};
}

void DrawFocus(QPainter* painter, const QStyleOptionViewItem& cell) {
  QStyle* style = StyleOf(cell);
  QStyleOptionFocusRect focus;
  focus.QStyleOption::operator=(cell);
  focus.rect = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &cell, cell.widget);
  focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
  const QPalette::ColorGroup group =
      cell.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  focus.backgroundColor = cell.palette.color(
      group, cell.state & QStyle::State_Selected ? QPalette::Highlight : QPalette::Window);
  style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, cell.widget);
}

}  // namespace

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  if (!IsPlain(cell)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  painter->save();
  StyleOf(cell)->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, cell.widget);
  const QRect textSpace = DrawIcon(painter, cell);
  if (!cell.text.isEmpty()) {
    DrawText(painter, cell, textSpace);
  }
  if (cell.state & QStyle::State_HasFocus) {
    DrawFocus(painter, cell);
  }
  painter->restore();
}

void CellDelegate::DrawText(QPainter* painter, const QStyleOptionViewItem& cell,
                            const QRect& rect) const {
  const int margin = Margin(cell);
  const QRect space = rect.adjusted(margin, 0, -margin, 0);
  QStaticText text = Shaped(cell.text, cell.font);
  // Elided only where it does not fit: the columns are fitted to their cells, so that is rare.
  if (text.size().width() > space.width()) {
    text = Shaped(QFontMetrics(cell.font).elidedText(cell.text, cell.textElideMode, space.width()),
                  cell.font);
  }
  const QPalette::ColorGroup group = GroupOf(cell.state);
  painter->setPen(cell.palette.color(
      group, cell.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setFont(cell.font);
  painter->drawStaticText(
      Placed(text.size(), space, QStyle::visualAlignment(cell.direction, cell.displayAlignment)),
      text);
}

QStaticText CellDelegate::Shaped(const QString& text, const QFont& font) const {
  auto kept = std::find_if(shaped_.begin(), shaped_.end(),
                           [&font](const ShapedInFont& shaped) { return shaped.font == font; });
  if (kept == shaped_.end()) {
    if (shaped_.size() >= kFontsKept) {
      shaped_.clear();
    }
    shaped_.push_back({font, {}});
    kept = shaped_.end() - 1;
  }
  const auto found = kept->texts.constFind(text);
  if (found != kept->texts.cend()) {
    return *found;
  }
  if (kept->texts.size() >= kTextsKept) {
    kept->texts.clear();
  }
  QStaticText shaped(text);
  shaped.setTextFormat(Qt::PlainText);
  shaped.prepare(QTransform(), font);
  kept->texts.insert(text, shaped);
  return shaped;
}

}  // namespace rooms
