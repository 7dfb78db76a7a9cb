/*
 * Keeps the window's top-left corner between runs, as two settings whose keys are made from the
 * window's name. Saving and loading must therefore see the same name, or the stored place is not
 * found.
 */
#include "calculator/logic/window_properties.h"

#include "settings/settings_keys.h"
#include "ventilation/number_text.h"

namespace calculator {
namespace {

float ReadEdge(settings::SettingsStore& store, const std::string& key) {
  const auto text = store.GetSetting(settings::kApplicationName, settings::kSection, key,
                                     settings::kDefaultValue);
  const auto edge = ventilation::CoordinateFromText(text);
  return edge ? *edge : 0.0F;
}

bool WriteEdge(settings::SettingsStore& store, const std::string& key, float edge) {
  return store.SaveSetting(settings::kApplicationName, settings::kSection, key,
                           ventilation::TextFromCoordinate(edge));
}

}  // namespace

void GetWindowProperties(FormWindow& window, settings::SettingsStore& store) {
  const std::string name = window.Name();
  window.SetLeft(ReadEdge(store, settings::LeftKey(name)));
  window.SetTop(ReadEdge(store, settings::TopKey(name)));
  // Asked only after both edges are set, because the answer depends on where the window now
  // stands.
  if (!window.TitleBarOnScreen()) {
    window.SetLeft(0);
    window.SetTop(0);
  }
}

bool SaveWindowProperties(const FormWindow& window, settings::SettingsStore& store) {
  if (window.IsMinimized()) {
    // Skipping counts as success: the place stored earlier stays, and Unload does not report a
    // failure.
    return true;
  }
  const std::string name = window.Name();
  const bool left = WriteEdge(store, settings::LeftKey(name), window.Left());
  const bool top = WriteEdge(store, settings::TopKey(name), window.Top());
  return left && top;
}

}  // namespace calculator
