#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "settings/settings_store.h"

namespace settings {

// A store in memory with the same behaviour as the real one, that remembers every read and
// write in order and can be told to refuse writes: for testing what the program does with it.
class MemorySettingsStore : public SettingsStore {
 public:
  std::string GetSetting(std::string_view appName, std::string_view section, std::string_view key,
                         std::int16_t defaultValue) override;
  bool SaveSetting(std::string_view appName, std::string_view section, std::string_view key,
                   std::string_view text) override;

  // Puts a value in place without recording it, as an earlier run would have.
  void Preset(std::string_view key, std::string_view text);
  // Writes under these keys fail and keep the earlier value.
  void RefuseWrites(std::set<std::string> keys) { refused_ = std::move(keys); }

  const std::map<std::string, std::string>& Values() const { return values_; }
  // "read KEY" and "write KEY=TEXT", in order; the address is checked on every call.
  const std::vector<std::string>& Log() const { return log_; }

 private:
  std::string Address(std::string_view appName, std::string_view section, std::string_view key);

  std::map<std::string, std::string> values_;
  std::set<std::string> refused_;
  std::vector<std::string> log_;
};

}  // namespace settings
