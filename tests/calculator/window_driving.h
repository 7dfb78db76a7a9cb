#pragma once

#include <QComboBox>
#include <QString>
#include <QTest>

#include "calculator/window/frm_ventorix.h"

namespace calculator {

// What a pick with the keyboard does: the list takes the focus and selects by typing.
inline void Pick(frmVentorix& window, const char* list, const QString& start) {
  auto* combo = window.findChild<QComboBox*>(QString::fromLatin1(list));
  if (combo == nullptr) {
    qFatal("no list %s", list);
  }
  combo->setFocus(Qt::TabFocusReason);
  QTest::keyClicks(combo, start);
}

}  // namespace calculator
