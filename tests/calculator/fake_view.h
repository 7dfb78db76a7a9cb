#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calculator/logic/calculator_logic.h"
#include "calculator/logic/calculator_view.h"
#include "calculator/logic/form_window.h"

namespace calculator {

std::string NameOf(List list);
std::string NameOf(Box box);
std::string NameOf(Label label);

// The view operations over plain data. Raises nested events exactly as the window does, records
// every operation and event in order, and fails the operations that `fail` picks.
class FakeView : public CalculatorView {
 public:
  struct ListState {
    std::vector<std::string> entries;
    int selected = -1;
  };
  struct BoxState {
    std::string text;
    bool visible = false;
    bool enabled = false;
  };

  FakeView();
  void Attach(CalculatorLogic& logic) { logic_ = &logic; }

  // What the user does once the window is shown.
  void Show();
  void UserPick(List list, const std::string& entry);
  void UserType(Box box, const std::string& text);
  void UserFocus(Box box);

  bool RemoveAllEntries(List list) override;
  bool AddEntry(List list, std::string_view text) override;
  std::optional<std::string> SelectedText(List list) override;
  std::optional<std::int16_t> SelectedPosition(List list) override;
  bool SetSelectedPosition(List list, std::int16_t position) override;
  bool GiveFocus(List list) override;
  std::optional<std::string> Text(Box box) override;
  bool SetText(Box box, std::string_view text) override;
  bool SetVisible(Box box, bool visible) override;
  std::optional<bool> IsEnabled(Box box) override;
  bool SetEnabled(Box box, bool enabled) override;
  bool GiveFocus(Box box) override;
  bool SetVisible(Label label, bool visible) override;
  bool SetQuantityNote(std::string_view note) override;

  std::map<List, ListState> lists;
  std::map<Box, BoxState> boxes;
  std::map<Label, bool> labels;
  std::string quantityNote;
  std::string focus;  // the control that has the focus; empty before the window is shown
  bool shown = false;
  // "SetText txtOA  240", "Click cboAPP", "end Click cboAPP", "failed AddEntry cboSAP Kitchens".
  std::vector<std::string> log;
  // Picks the operations that fail, by their log text.
  std::function<bool(const std::string& operation)> fail = [](const std::string&) { return false; };

 private:
  bool Operation(const std::string& operation);
  void RaiseClick(List list);
  void RaiseChange(Box box);
  void RaiseGotFocus(Box box);
  bool FocusTo(const std::string& control, bool visible, bool enabled);

  CalculatorLogic* logic_ = nullptr;
};

// A window frame in memory; the title bar counts as on a screen for any edge from -10000 to
// 10000 twips.
class FakeWindow : public FormWindow {
 public:
  std::string Name() const override { return "frmVentorix"; }
  float Left() const override { return left; }
  float Top() const override { return top; }
  void SetLeft(float twips) override;
  void SetTop(float twips) override;
  bool IsMinimized() const override { return minimized; }
  bool TitleBarOnScreen() const override;
  void SetCaption(std::string_view text) override;

  float left = 3540;  // the design position, which loading replaces
  float top = 1875;
  bool minimized = false;
  std::string caption;
  std::vector<std::string> log;
};

}  // namespace calculator
