#pragma once

#include <QColor>
#include <QIcon>

namespace rooms {

// How a row with a problem stands out: an icon and a background together, never the colour
// alone, so that it shows to those who don't see the colour.
QIcon ProblemIcon();
QColor ProblemBackground();
// Rows that are not rooms (notes, a spreadsheet's total), set apart from the rooms.
QColor NotRoomBackground();

}  // namespace rooms
