#pragma once

#include <QSettings>

namespace rooms {

// The room schedule window's own settings (its size, the recent files, the rate table), apart
// from the calculator's: $XDG_CONFIG_HOME/Orvanta/VentorixRooms.conf.
class RoomsSettings : public QSettings {
 public:
  RoomsSettings() : QSettings(QStringLiteral("Orvanta"), QStringLiteral("VentorixRooms")) {}
};

}  // namespace rooms
