/*
 * Keeps the list under one settings key, read and written back whole by Add.
 */
#include "rooms/recent_files.h"

#include <QFileInfo>

#include "rooms/rooms_settings.h"

namespace rooms {

QStringList RecentFiles::Files() const {
  return RoomsSettings().value(QStringLiteral("RecentFiles")).toStringList();
}

void RecentFiles::Add(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = Files();
  // Taken out before it is put first, so a file opened again moves up.
  files.removeAll(absolute);
  files.prepend(absolute);
  while (files.size() > kKept) {
    files.removeLast();
  }
  RoomsSettings().setValue(QStringLiteral("RecentFiles"), files);
}

}  // namespace rooms
