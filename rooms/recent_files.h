#pragma once

#include <QStringList>

namespace rooms {

// The schedules last opened or saved, newest first, kept in the program's own settings.
class RecentFiles {
 public:
  static constexpr int kKept = 8;

  QStringList Files() const;
  // Puts the file first, once.
  void Add(const QString& path);
};

}  // namespace rooms
