#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

#include <vector>

namespace rooms {

// Paints a cell where the style would put its background, icon, text and focus, its text shaped
// once and kept: the style lays a cell's text out three times each time it is painted, and a
// room put in or taken out moves every row below it, so that the whole screenful is painted
// again (a room put in at 100,000 rooms took 14 ms painted by the style, 9.5 ms painted so:
// bench/rooms_bench). A cell the quick way does not cover (a check box, wrapped or several
// lines of text, right to left, an editor open) is left to the style.
class CellDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  struct ShapedInFont {
    QFont font;
    QHash<QString, QStaticText> texts;
  };

  void DrawText(QPainter* painter, const QStyleOptionViewItem& cell, const QRect& rect) const;
  QStaticText Shaped(const QString& text, const QFont& font) const;

  mutable std::vector<ShapedInFont> shaped_;
};

}  // namespace rooms
