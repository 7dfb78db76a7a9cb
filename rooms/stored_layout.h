#pragma once

#include <QByteArray>

class QHeaderView;
class QSplitter;

namespace rooms {

// Puts back a splitter's or a header's state as the user's settings keep it. A state this
// window did not write for it (cut short, another widget's, another header's, not a state at
// all) is let go and the widget stays as it is: false. Qt's restoreState alone takes a header's
// state for a splitter's, and a vertical header's for the columns, hiding them for good.
bool RestoreSplitter(QSplitter& splitter, const QByteArray& state);
bool RestoreColumns(QHeaderView& header, const QByteArray& state);

}  // namespace rooms
