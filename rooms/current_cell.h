#pragma once

class QAbstractItemView;

namespace rooms {

// Keeps a current cell on the view whenever its model has one: Qt 6.4's accessible table can
// crash a screen reader that asks a table with none for its current cell, and the arrow keys
// need a place to start from.
void KeepCurrentCell(QAbstractItemView& view);

}  // namespace rooms
