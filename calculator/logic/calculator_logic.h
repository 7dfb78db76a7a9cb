#pragma once

#include <string_view>

#include "calculator/logic/calculator_view.h"
#include "calculator/logic/form_window.h"
#include "settings/settings_store.h"

namespace calculator {

inline constexpr std::string_view kCaption = "Ventorix Estimator RE:ASHRAE Standard 62-89";

// What the calculator window does, written against its view operations alone. All state lives
// in the view (entries, selections, texts, visibility, enabled state) except the two flags that
// let the stored list positions apply once in the window's life.
//
// PopulateAPP, PopulateSAP and the pick of a specific application carry on past a failed step:
// each view operation is a step of its own, and so are restoring a stored position, looking up
// and writing a rate, and testing one rate box. The other handlers stop at a failed operation.
class CalculatorLogic {
 public:
  CalculatorLogic(CalculatorView& view, settings::SettingsStore& store);

  // Loading and unloading the window.
  void Load(FormWindow& window);
  // False when a value could not be stored; the other values are stored all the same.
  bool Unload(const FormWindow& window);

  void PopulateAPP();
  void PopulateSAP();

  // Event handlers.
  void ClassClick();      // cboAPP picked, by the user or from code
  void SpecificClick();   // cboSAP picked: shows the rate and its row pair
  void QuantityChange();  // txtPEOPLE, txtAREA or txtROOMS changed: recomputes txtOA
  void ResultGotFocus();  // txtOA hands the focus on

 private:
  void Reset();
  void RestorePosition(List list, std::string_view key);
  bool SavePosition(List list, std::string_view key);
  void WriteRate();
  void HideRowPairs();
  void ShowFirstRatedRowPair();

  CalculatorView& view_;
  settings::SettingsStore& store_;
  bool classRestored_ = false;
  bool specificRestored_ = false;
};

}  // namespace calculator
