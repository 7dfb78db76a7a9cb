/*
 * Takes the warning icon from the application's current style and fixes two pale background
 * colours.
 */
#include "rooms/problem_look.h"

#include <QApplication>
#include <QStyle>

namespace rooms {

QIcon ProblemIcon() {
  return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
}

QColor ProblemBackground() {
  return {255, 226, 219};
}

QColor NotRoomBackground() {
  return {238, 238, 238};
}

}  // namespace rooms
