#pragma once

#include "settings/settings_store.h"

namespace settings {

// The user's own settings through QSettings: native format, user scope, with the application
// name as both organization and application, and the section as a group. On Linux that is
// $XDG_CONFIG_HOME/Orvanta/Orvanta.conf.
//
// Each write reaches the disk before it returns. QSettings writes the whole file to a temporary
// file and renames it over the old one, so a crash leaves the old file or the new one, and it
// merges what another copy of the program wrote in the meantime.
class QSettingsStore : public SettingsStore {
 public:
  std::string GetSetting(std::string_view appName, std::string_view section, std::string_view key,
                         std::int16_t defaultValue) override;
  bool SaveSetting(std::string_view appName, std::string_view section, std::string_view key,
                   std::string_view text) override;
};

}  // namespace settings
