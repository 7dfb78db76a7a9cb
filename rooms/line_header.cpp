#include "rooms/line_header.h"

#include <QStyleOptionHeader>
#include <utility>

namespace rooms {

LineHeader::LineHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

void LineHeader::SetWidestLabels(QStringList labels) {
  widest_ = std::move(labels);
  updateGeometry();
}

QSize LineHeader::sizeHint() const {
  if (widest_.isEmpty() || count() == 0) {
    return QHeaderView::sizeHint();
  }
  QSize hint;
  for (const QString& label : widest_) {
    hint = hint.expandedTo(SizeOf(label));
  }
  return hint;
}

// A section's size as the header view measures one: its text in bold, as a highlighted section
// shows it.
QSize LineHeader::SizeOf(const QString& label) const {
  ensurePolished();
  QStyleOptionHeaderV2 option;
  initStyleOption(&option);
  QFont bold = font();
  bold.setBold(true);
  option.fontMetrics = QFontMetrics(bold);
  option.text = label;
  return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}

}  // namespace rooms
