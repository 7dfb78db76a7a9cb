/*
 * The closed box is drawn here through the style, with its text shortened to fit, and the popup is
 * widened to its longest entry just before it opens. Neither step alters the entries themselves.
 */
#include "calculator/window/pick_list.h"

#include <QAbstractItemView>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QWheelEvent>

namespace calculator {

PickList::PickList(QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  setFocusPolicy(Qt::StrongFocus);  // the wheel does not take the focus
}

void PickList::SharePalette(const QPalette& palette) {
  shared_ = palette;
}

void PickList::showPopup() {
  // Worked out only when the list opens, so that filling it costs nothing extra.
  QAbstractItemView* entries = view();
  const int widest = entries->sizeHintForColumn(0) + 2 * entries->frameWidth() +
                     style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  entries->setMinimumWidth(std::max(widest, width()));
  QComboBox::showPopup();
}

void PickList::paintEvent(QPaintEvent* /*event*/) {
  QStylePainter painter(this);
  QStyleOptionComboBox option;
  initStyleOption(&option);
  // Equality compares the colours, not the current group, so the swap changes only which object
  // the style sees. The group is put back because assigning the shared palette brings its own, and
  // a disabled list would lose its disabled look.
  if (option.palette == shared_) {
    const auto group = option.palette.currentColorGroup();
    option.palette = shared_;
    option.palette.setCurrentColorGroup(group);
  }
  painter.drawComplexControl(QStyle::CC_ComboBox, option);
  const QRect field =
      style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
  option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
  painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void PickList::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    // Ignoring the event lets it travel on to the parent.
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

}  // namespace calculator
