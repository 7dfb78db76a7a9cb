/*
 * Stands in for the calculator's window in tests by keeping control state in maps and writing a
 * log of what happens. The user actions change state directly and then raise events, while the
 * overrides called by the logic first pass through Operation, which logs the call and can make it
 * fail. Events run synchronously into the attached CalculatorLogic, which may call back into the
 * view before the first call returns, so state is stored before an event is raised. Without an
 * attached logic, events are only logged. FakeWindow does a similar job for the window frame.
 */
#include "fake_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace calculator {

std::string NameOf(List list) {
  return list == List::cboAPP ? "cboAPP" : "cboSAP";
}

std::string NameOf(Box box) {
  // Indexed by the enumerator's value, so the order here must follow the order of Box.
  static const char* const kNames[] = {"txtCFMP", "txtCFMA",  "txtCFMR", "txtPEOPLE",
                                       "txtAREA", "txtROOMS", "txtOA"};
  return kNames[static_cast<int>(box)];
}

std::string NameOf(Label label) {
  static const char* const kNames[] = {"lblPEOPLE", "lblCFMP",  "lblAREA",
                                       "lblCFMA",   "lblROOMS", "lblCFMR"};
  return kNames[static_cast<int>(label)];
}

namespace {

bool IsQuantityBox(Box box) {
  return box == Box::txtPEOPLE || box == Box::txtAREA || box == Box::txtROOMS;
}

}  // namespace

FakeView::FakeView() {
  lists[List::cboAPP];
  lists[List::cboSAP];
  for (Box box :
       {Box::txtCFMP, Box::txtCFMA, Box::txtCFMR, Box::txtPEOPLE, Box::txtAREA, Box::txtROOMS}) {
    boxes[box] = BoxState{};
  }
  // The one box that can take the focus from the start; the others begin hidden and disabled, so
  // GiveFocus refuses them.
  boxes[Box::txtOA] = BoxState{"0", true, true};
  for (Label label : {Label::lblPEOPLE, Label::lblCFMP, Label::lblAREA, Label::lblCFMA,
                      Label::lblROOMS, Label::lblCFMR}) {
    labels[label] = false;
  }
}

void FakeView::Show() {
  shown = true;
  focus = "cboAPP";  // the first stop of the tab order
}

void FakeView::UserPick(List list, const std::string& entry) {
  auto& entries = lists[list].entries;
  const auto found = std::find(entries.begin(), entries.end(), entry);
  if (found == entries.end()) {
    throw std::runtime_error("no entry " + entry + " in " + NameOf(list));
  }
  focus = NameOf(list);  // picking from a list puts the focus there
  // Written directly rather than through SetSelectedPosition, so a pick logs no operation and
  // `fail` can't stop it. The index must be in place before the click, because the handler may ask
  // for the selection.
  lists[list].selected = static_cast<int>(found - entries.begin());
  RaiseClick(list);
}

void FakeView::UserType(Box box, const std::string& text) {
  // Retyping the same text raises nothing. Boxes other than the three quantity boxes take new text
  // without an event.
  if (boxes[box].text != text) {
    boxes[box].text = text;
    if (IsQuantityBox(box)) {
      RaiseChange(box);
    }
  }
}

// Unlike GiveFocus, this doesn't check that the window is shown or that the box is visible and
// enabled.
void FakeView::UserFocus(Box box) {
  focus = NameOf(box);
  RaiseGotFocus(box);
}

bool FakeView::Operation(const std::string& operation) {
  // Asked before the caller touches any state, so a failed operation leaves the view as it was and
  // logs a single "failed" line.
  if (fail(operation)) {
    log.push_back("failed " + operation);
    return false;
  }
  log.push_back(operation);
  return true;
}

void FakeView::RaiseClick(List list) {
  // The opening and closing lines bracket whatever the handler does, so nested operations and
  // events appear between them in the log.
  log.push_back("Click " + NameOf(list));
  if (logic_ != nullptr) {
    list == List::cboAPP ? logic_->ClassClick() : logic_->SpecificClick();
  }
  log.push_back("end Click " + NameOf(list));
}

void FakeView::RaiseChange(Box box) {
  log.push_back("Change " + NameOf(box));
  if (logic_ != nullptr) {
    logic_->QuantityChange();
  }
  log.push_back("end Change " + NameOf(box));
}

void FakeView::RaiseGotFocus(Box box) {
  log.push_back("GotFocus " + NameOf(box));
  if (logic_ != nullptr && box == Box::txtOA) {
    logic_->ResultGotFocus();
  }
  log.push_back("end GotFocus " + NameOf(box));
}

bool FakeView::RemoveAllEntries(List list) {
  if (!Operation("RemoveAllEntries " + NameOf(list))) {
    return false;
  }
  // Drops the selection back to -1 along with the entries, without raising a click.
  lists[list] = ListState{};
  return true;
}

bool FakeView::AddEntry(List list, std::string_view text) {
  if (!Operation("AddEntry " + NameOf(list) + " " + std::string(text))) {
    return false;
  }
  lists[list].entries.emplace_back(text);
  return true;
}

std::optional<std::string> FakeView::SelectedText(List list) {
  if (!Operation("SelectedText " + NameOf(list))) {
    return std::nullopt;
  }
  const auto& state = lists[list];
  // No selection gives an empty string, which callers can tell apart from the nullopt of a failed
  // operation.
  return state.selected < 0 ? std::string() : state.entries[state.selected];
}

std::optional<std::int16_t> FakeView::SelectedPosition(List list) {
  if (!Operation("SelectedPosition " + NameOf(list))) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(lists[list].selected);
}

bool FakeView::SetSelectedPosition(List list, std::int16_t position) {
  if (!Operation("SetSelectedPosition " + NameOf(list) + " " + std::to_string(position))) {
    return false;
  }
  auto& state = lists[list];
  // -1 clears the selection. With three entries, -1 to 2 are accepted; 3 logs the operation, then
  // a "refused" line, and leaves the selection alone.
  if (position < -1 || position >= static_cast<int>(state.entries.size())) {
    log.push_back("refused SetSelectedPosition " + NameOf(list) + " " + std::to_string(position));
    return false;
  }
  state.selected = position;
  // Raised even when the position is unchanged or -1, and handled before this call returns.
  RaiseClick(list);
  return true;
}

bool FakeView::FocusTo(const std::string& control, bool visible, bool enabled) {
  if (!shown || !visible || !enabled) {
    log.push_back("refused GiveFocus " + control);
    return false;
  }
  focus = control;
  return true;
}

bool FakeView::GiveFocus(List list) {
  return Operation("GiveFocus " + NameOf(list)) && FocusTo(NameOf(list), true, true);
}

std::optional<std::string> FakeView::Text(Box box) {
  if (!Operation("Text " + NameOf(box))) {
    return std::nullopt;
  }
  return boxes[box].text;
}

bool FakeView::SetText(Box box, std::string_view text) {
  if (!Operation("SetText " + NameOf(box) + " " + std::string(text))) {
    return false;
  }
  if (boxes[box].text != text) {
    boxes[box].text = std::string(text);
    if (IsQuantityBox(box)) {
      RaiseChange(box);
    }
  }
  return true;
}

bool FakeView::SetVisible(Box box, bool visible) {
  if (!Operation(std::string(visible ? "Show " : "Hide ") + NameOf(box))) {
    return false;
  }
  boxes[box].visible = visible;
  return true;
}

std::optional<bool> FakeView::IsEnabled(Box box) {
  if (!Operation("IsEnabled " + NameOf(box))) {
    return std::nullopt;
  }
  return boxes[box].enabled;
}

bool FakeView::SetEnabled(Box box, bool enabled) {
  if (!Operation(std::string(enabled ? "Enable " : "Disable ") + NameOf(box))) {
    return false;
  }
  boxes[box].enabled = enabled;
  return true;
}

bool FakeView::GiveFocus(Box box) {
  const auto& state = boxes[box];
  if (!Operation("GiveFocus " + NameOf(box)) ||
      !FocusTo(NameOf(box), state.visible, state.enabled)) {
    return false;
  }
  // Only this box raises the event here, whereas UserFocus raises it for every box.
  if (box == Box::txtOA) {
    RaiseGotFocus(box);
  }
  return true;
}

bool FakeView::SetVisible(Label label, bool visible) {
  if (!Operation(std::string(visible ? "Show " : "Hide ") + NameOf(label))) {
    return false;
  }
  labels[label] = visible;
  return true;
}

bool FakeView::SetQuantityNote(std::string_view note) {
  if (!Operation("SetQuantityNote " + std::string(note))) {
    return false;
  }
  quantityNote = std::string(note);
  return true;
}

void FakeWindow::SetLeft(float twips) {
  left = twips;
  // The log drops the fraction: 3540.75 is kept in full but logged as "SetLeft 3540".
  log.push_back("SetLeft " + std::to_string(static_cast<long>(twips)));
}

void FakeWindow::SetTop(float twips) {
  top = twips;
  log.push_back("SetTop " + std::to_string(static_cast<long>(twips)));
}

bool FakeWindow::TitleBarOnScreen() const {
  return std::fabs(left) <= 10000 && std::fabs(top) <= 10000;
}

void FakeWindow::SetCaption(std::string_view text) {
  caption = std::string(text);
  log.push_back("SetCaption");
}

}  // namespace calculator
