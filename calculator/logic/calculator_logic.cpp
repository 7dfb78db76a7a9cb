/*
 * Runs the calculator window through its view: fills the two lists, shows the rate for the picked
 * application and turns a typed quantity into an airflow. Handlers reach each other through the
 * view, since setting a list position or a box text raises Click or Change before the call
 * returns. So restoring the stored class inside Load runs ClassClick and PopulateSAP, which in
 * turn restores the specific application and runs SpecificClick. The current rate is held in its
 * rate box alone, and both the row display and the computation find it again by searching those
 * boxes.
 */
#include "calculator/logic/calculator_logic.h"

#include <array>

#include "calculator/logic/row_pairs.h"
#include "calculator/logic/window_properties.h"
#include "settings/settings_keys.h"
#include "ventilation/airflow.h"
#include "ventilation/number_text.h"
#include "ventilation/quantity_reading.h"
#include "ventilation/rate_table.h"

namespace calculator {
namespace {

// Rate boxes before quantity boxes: the Change that emptying a quantity box raises then finds no
// rate and leaves the result box at "0".
constexpr std::array<Box, 6> kResetBoxes = {Box::txtCFMP,   Box::txtCFMA, Box::txtCFMR,
                                            Box::txtPEOPLE, Box::txtAREA, Box::txtROOMS};
// Also the order in which ResultGotFocus looks for an enabled box.
constexpr std::array<Box, 3> kQuantityBoxes = {Box::txtPEOPLE, Box::txtAREA, Box::txtROOMS};

}  // namespace

CalculatorLogic::CalculatorLogic(CalculatorView& view, settings::SettingsStore& store)
    : view_(view), store_(store) {}

void CalculatorLogic::Load(FormWindow& window) {
  GetWindowProperties(window, store_);
  PopulateAPP();
  window.SetCaption(kCaption);
}

bool CalculatorLogic::Unload(const FormWindow& window) {
  // Each save runs into its own variable before the results are joined; calls chained directly
  // with && would skip the later saves after the first failure.
  const bool position = SaveWindowProperties(window, store_);
  const bool applicationClass = SavePosition(List::cboAPP, settings::kClassPositionKey);
  const bool specificApplication = SavePosition(List::cboSAP, settings::kSpecificPositionKey);
  return position && applicationClass && specificApplication;
}

void CalculatorLogic::PopulateAPP() {
  Reset();
  view_.RemoveAllEntries(List::cboAPP);
  view_.RemoveAllEntries(List::cboSAP);
  for (const auto name : ventilation::GetApplicationClasses()) {
    view_.AddEntry(List::cboAPP, name);
  }
  if (classRestored_) {
    return;
  }
  // The flag is spent even when the stored text is no position or the view refuses it, so a later
  // refill never tries again.
  classRestored_ = true;
  RestorePosition(List::cboAPP, settings::kClassPositionKey);
}

void CalculatorLogic::PopulateSAP() {
  Reset();
  view_.RemoveAllEntries(List::cboSAP);
  if (const auto applicationClass = view_.SelectedText(List::cboAPP)) {
    for (const auto name : ventilation::GetSpecificApplications(*applicationClass)) {
      view_.AddEntry(List::cboSAP, name);
    }
  }
  if (specificRestored_) {
    return;
  }
  // Spent by the first run, normally the one that restoring the class sets off. If no class
  // position could be set then, the stored specific position applies to the first class the user
  // picks.
  specificRestored_ = true;
  RestorePosition(List::cboSAP, settings::kSpecificPositionKey);
}

void CalculatorLogic::ClassClick() {
  PopulateSAP();
}

void CalculatorLogic::SpecificClick() {
  // Old rates must go before the new one is written. The search takes the first positive box, so a
  // leftover in txtCFMP would win over a new rate in txtCFMR.
  Reset();
  WriteRate();
  HideRowPairs();
  ShowFirstRatedRowPair();
}

void CalculatorLogic::QuantityChange() {
  // Written first, so that each early return below leaves "0" and not the result of an earlier
  // quantity. With a rate of 20, a quantity of 12 then replaces it with 240.
  if (!view_.SetText(Box::txtOA, "0")) {
    return;
  }
  const auto rated = FirstRatedRowPair(view_, UnreadRate::EndsTheSearch);
  const auto quantityText = rated ? view_.Text(rated->pair.quantityBox) : std::nullopt;
  if (!quantityText) {
    view_.SetQuantityNote("");
    return;
  }
  view_.SetQuantityNote(ventilation::ReadQuantity(*quantityText).note);
  // A quantity or product beyond the double range leaves the reset text.
  if (const auto airflow = ventilation::ComputeAirflowText(*quantityText, rated->rate)) {
    view_.SetText(Box::txtOA, *airflow);
  }
}

// A pick enables one quantity box after Reset has disabled all three, so the focus goes to the box
// of the row on show, or to the class list before any pick. If a box's state can't be read, the
// focus stays where it is.
void CalculatorLogic::ResultGotFocus() {
  for (const Box box : kQuantityBoxes) {
    const auto enabled = view_.IsEnabled(box);
    if (!enabled) {
      return;
    }
    if (*enabled) {
      view_.GiveFocus(box);
      return;
    }
  }
  view_.GiveFocus(List::cboAPP);
}

// Leaves visibility alone: hiding the rows is up to SpecificClick.
void CalculatorLogic::Reset() {
  for (const Box box : kResetBoxes) {
    view_.SetText(box, "");
  }
  for (const Box box : kQuantityBoxes) {
    view_.SetEnabled(box, false);
  }
}

void CalculatorLogic::RestorePosition(List list, std::string_view key) {
  const auto text = store_.GetSetting(settings::kApplicationName, settings::kSection, key,
                                      settings::kDefaultValue);
  if (const auto position = ventilation::ListPositionFromText(text)) {
    view_.SetSelectedPosition(list, *position);
  }
}

bool CalculatorLogic::SavePosition(List list, std::string_view key) {
  const auto position = view_.SelectedPosition(list);
  if (!position) {
    return false;  // the stored value stays rather than being replaced by a guess
  }
  return store_.SaveSetting(settings::kApplicationName, settings::kSection, key,
                            ventilation::TextFromListPosition(*position));
}

void CalculatorLogic::WriteRate() {
  const auto applicationClass = view_.SelectedText(List::cboAPP);
  const auto specificApplication = view_.SelectedText(List::cboSAP);
  if (!applicationClass || !specificApplication) {
    return;
  }
  // The rate's kind decides which of the three rate boxes is filled; the other two stay empty from
  // Reset. Without a rate nothing is written, and SpecificClick then ends with all rows hidden.
  if (const auto rate = ventilation::GetVentilationRate(*applicationClass, *specificApplication)) {
    view_.SetText(RowPairOf(rate->Kind).rateBox, rate->RateText);
  }
}

void CalculatorLogic::HideRowPairs() {
  for (const RowPair& pair : kRowPairs) {
    view_.SetVisible(pair.quantityLabel, false);
    view_.SetVisible(pair.quantityBox, false);
    view_.SetVisible(pair.rateLabel, false);
    view_.SetVisible(pair.rateBox, false);
  }
}

void CalculatorLogic::ShowFirstRatedRowPair() {
  // A failed test is passed over like any failed step of the pick.
  const auto rated = FirstRatedRowPair(view_, UnreadRate::IsPassedOver);
  if (!rated) {
    return;
  }
  const RowPair& pair = rated->pair;
  view_.SetVisible(pair.quantityLabel, true);
  view_.SetVisible(pair.quantityBox, true);
  view_.SetVisible(pair.rateLabel, true);
  view_.SetVisible(pair.rateBox, true);
  view_.SetEnabled(pair.quantityBox, true);
  // Comes last because a hidden or disabled box can't take the focus. It fails harmlessly if the
  // window is not shown yet, as may be the case while Load restores the positions.
  view_.GiveFocus(pair.quantityBox);
}

}  // namespace calculator
