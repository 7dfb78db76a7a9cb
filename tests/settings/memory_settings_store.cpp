/*
 * Keeps settings in a map and notes each call in a log. GetSetting and SaveSetting both turn their
 * three names into one address first, log it, and only then consult the map.
 */
#include "tests/settings/memory_settings_store.h"

#include "settings/settings_keys.h"

namespace settings {

std::string MemorySettingsStore::Address(std::string_view appName, std::string_view section,
                                         std::string_view key) {
  // The program has one application name and one section; anything else is a fault worth
  // seeing in the log.
  std::string address(key);
  // Section "Other" and key "K" give "<appName>/Other/K", so a misaddressed call misses the values
  // preset under a bare key.
  if (appName != kApplicationName || section != kSection) {
    address = std::string(appName) + "/" + std::string(section) + "/" + address;
  }
  return address;
}

std::string MemorySettingsStore::GetSetting(std::string_view appName, std::string_view section,
                                            std::string_view key, std::int16_t defaultValue) {
  const std::string address = Address(appName, section, key);
  log_.push_back("read " + address);
  const auto found = values_.find(address);
  // A stored empty text is returned as it is; only an absent address gives the default, so 0
  // becomes "0".
  return found == values_.end() ? std::to_string(defaultValue) : found->second;
}

bool MemorySettingsStore::SaveSetting(std::string_view appName, std::string_view section,
                                      std::string_view key, std::string_view text) {
  const std::string address = Address(appName, section, key);
  // Logged before the refusal check, so a refused write appears too.
  log_.push_back("write " + address + "=" + std::string(text));
  if (refused_.count(address) != 0) {
    return false;
  }
  values_[address] = std::string(text);
  return true;
}

void MemorySettingsStore::Preset(std::string_view key, std::string_view text) {
  values_[std::string(key)] = std::string(text);
}

}  // namespace settings
