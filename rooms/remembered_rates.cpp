#include "rooms/remembered_rates.h"

#include <QFileInfo>

#include "rooms/rooms_settings.h"

namespace rooms {
namespace {

const QString kKey = QStringLiteral("RateTable");

}  // namespace

QString RememberedRates::Path() const {
  return RoomsSettings().value(kKey).toString();
}

void RememberedRates::Remember(const QString& path) {
  if (path.isEmpty()) {
    RoomsSettings().remove(kKey);
  } else {
    // Wherever the program is started from next.
    RoomsSettings().setValue(kKey, QFileInfo(path).absoluteFilePath());
  }
}

}  // namespace rooms
