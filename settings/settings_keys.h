#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Where the program's four values live. Stored settings depend on these texts: never change them.
namespace settings {

inline constexpr std::string_view kApplicationName = "Orvanta";
inline constexpr std::string_view kSection = "Settings";

// The selected positions of the two lists, counted from 0; -1 for none.
inline constexpr std::string_view kClassPositionKey = "Ventorix-cboAPP";
inline constexpr std::string_view kSpecificPositionKey = "Ventorix-cboSAP";

// Every read passes 0 as its default.
inline constexpr std::int16_t kDefaultValue = 0;

// The window's edges in twips, under keys formed from the window's name.
inline std::string LeftKey(std::string_view windowName) {
  return std::string(windowName) + "-Left";
}
inline std::string TopKey(std::string_view windowName) {
  return std::string(windowName) + "-Top";
}

}  // namespace settings
