/*
 * Vets a saved widget state by reading its leading fields in the order Qt streams them, before Qt
 * gets to apply it. The splitter's sizes are judged up front; for the columns only the head is,
 * and the rest is judged by its effect on the header, which is undone if a column is lost.
 */
#include "rooms/stored_layout.h"

#include <QDataStream>
#include <QHeaderView>
#include <QList>
#include <QSplitter>

#include <algorithm>

namespace rooms {
namespace {

// What both states begin with, as Qt writes them.
constexpr qint32 kMarker = 0xff;
constexpr qint32 kSplitterVersion = 1;
constexpr qint32 kHeaderVersion = 0;

}  // namespace

bool RestoreSplitter(QSplitter& splitter, const QByteArray& state) {
  QDataStream in(state);
  in.setVersion(QDataStream::Qt_5_0);
  qint32 marker = 0;
  qint32 version = 0;
  QList<int> sizes;
  bool collapsible = false;
  qint32 handleWidth = 0;
  bool opaque = false;
  qint32 orientation = 0;
  in >> marker >> version >> sizes >> collapsible >> handleWidth >> opaque >> orientation;
  // One size for each pane, none negative and not all zero: for two panes 0 and 300 pass, a
  // collapsed pane being allowed, while 0 and 0 would leave nothing to see.
  const bool fits = in.status() == QDataStream::Ok && marker == kMarker &&
                    version == kSplitterVersion && sizes.size() == splitter.count() &&
                    std::all_of(sizes.begin(), sizes.end(), [](int size) { return size >= 0; }) &&
                    std::any_of(sizes.begin(), sizes.end(), [](int size) { return size > 0; }) &&
                    orientation == splitter.orientation();
  return fits && splitter.restoreState(state);
}

bool RestoreColumns(QHeaderView& header, const QByteArray& state) {
  QDataStream in(state);
  in.setVersion(QDataStream::Qt_5_0);
  qint32 marker = 0;
  qint32 version = 0;
  int orientation = 0;
  in >> marker >> version >> orientation;
  if (in.status() != QDataStream::Ok || marker != kMarker || version != kHeaderVersion ||
      orientation != header.orientation()) {
    return false;
  }
  // Taken before the restore, since a state Qt accepts may still hide a column and must then be
  // undone.
  const QByteArray fitted = header.saveState();
  if (!header.restoreState(state)) {
    return false;
  }
  // Every column shown, each a width of its own: the window has no way to show one again.
  for (int section = 0; section < header.count(); ++section) {
    if (header.isSectionHidden(section) || header.sectionSize(section) <= 0) {
      header.restoreState(fitted);
      return false;
    }
  }
  return true;
}

}  // namespace rooms
