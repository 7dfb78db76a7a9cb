#pragma once

#include <QString>

namespace rooms {

// The rate table the user last chose from the File menu, kept in the program's own settings
// and used again at the next start: its file, or none for the built-in table.
class RememberedRates {
 public:
  QString Path() const;
  // An empty path: the built-in table.
  void Remember(const QString& path);
};

}  // namespace rooms
