#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace settings {

// The per-user store that keeps values between runs. Values are texts, addressed by application
// name, section and key; numbers are turned into text and back by the number rules.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;

  // The text stored under the key. A missing key gives the default as text ("0" for 0), just as
  // if that had been stored. Whatever someone put into the store by hand reads as some text.
  virtual std::string GetSetting(std::string_view appName, std::string_view section,
                                 std::string_view key, std::int16_t defaultValue) = 0;

  // Stores the text under the key, replacing any earlier value. False when the text could not be
  // kept; the earlier value then stays as it was.
  virtual bool SaveSetting(std::string_view appName, std::string_view section, std::string_view key,
                           std::string_view text) = 0;
};

}  // namespace settings
