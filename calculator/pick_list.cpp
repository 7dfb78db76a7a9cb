/*
 * Shapes a pick-only combo box in two places: it widens the list just before it opens, and paints
 * the closed box itself so that a long entry can be shortened.
 */
#include "calculator/pick_list.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "calculator/form_look.h"

namespace calculator {
PickList::PickList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
}

void PickList::showPopup() {
  // Worked out only when the list opens, so that filling it costs nothing extra.
  QAbstractItemView* entries = view();
  // The widest entry, a frame on both sides and room for a scroll bar: 300, 1 and 17 pixels would
  // give 319. The list is never made narrower than the closed box.
  const int widest = entries->sizeHintForColumn(0) + 2 * entries->frameWidth() +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  entries->setMinimumWidth(std::max(widest, width()));
  QComboBox::showPopup();
}

void PickList::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  option.palette = AsSeenBefore(option.palette);
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  // Shortens only the text in this local option, so the box's real current text stays whole.
  option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace calculator
