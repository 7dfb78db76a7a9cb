#pragma once

#include <QAbstractItemView>
#include <QModelIndex>

namespace rooms {

// A table or list view that tells assistive technology its current item has the keyboard only
// when the view has it. Qt's QTableView and QListView send an accessibility Focus event for the
// new current item whenever it changes, so a screen reader would read a Problems entry that
// follows the cell Next Problem went to, or a Rooms cell that the Problems list, the Systems
// table's filtering or the find bar moved, while the keyboard is elsewhere.
template <class View>
class KeyboardView : public View {
 public:
  using View::View;

 protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
    if (this->hasFocus()) {
      View::currentChanged(current, previous);
    } else {
      // All the view does for a new current item but that event.
      QAbstractItemView::currentChanged(current, previous);
    }
  }
};

}  // namespace rooms
