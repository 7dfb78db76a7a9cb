#pragma once

#include "calculator/logic/form_window.h"
#include "settings/settings_store.h"

namespace calculator {

// Places the window at the stored left, then top edge. An edge whose text is not a number goes
// to 0; a window whose title bar would lie on no screen opens at 0, 0 instead.
void GetWindowProperties(FormWindow& window, settings::SettingsStore& store);

// Stores the left, then the top edge, unless the window is minimized. False when a value could
// not be stored.
bool SaveWindowProperties(const FormWindow& window, settings::SettingsStore& store);

}  // namespace calculator
