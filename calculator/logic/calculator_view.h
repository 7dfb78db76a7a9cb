#pragma once

// How the calculator logic and the window meet. The logic never touches a widget: it reads and
// changes the window only through the operations below, so that it builds and runs without any
// toolkit. The Qt window implements them over its widgets; the tests implement them over plain
// data. In the other direction, the window calls the logic's event handlers (CalculatorLogic)
// when the user picks, types or moves the focus.
//
// What every implementation must keep:
// - Setting a list's selected position raises that list's Click, which runs to its end before
//   the setting returns, just as a pick by the user does.
// - Setting a quantity box's text raises that box's Change before the setting returns, as every
//   edit by the user does. Setting the text a box already holds raises nothing.
// - Removing and adding list entries raise nothing; adding leaves the selection as it was.
// - Every operation can fail, and says so: a position outside -1 .. count-1 fails, and giving
//   the focus fails while the window is not shown.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace calculator {

enum class List { cboAPP, cboSAP };
enum class Box { txtCFMP, txtCFMA, txtCFMR, txtPEOPLE, txtAREA, txtROOMS, txtOA };
enum class Label { lblPEOPLE, lblCFMP, lblAREA, lblCFMA, lblROOMS, lblCFMR };

class CalculatorView {
 public:
  virtual ~CalculatorView() = default;

  virtual bool RemoveAllEntries(List list) = 0;
  virtual bool AddEntry(List list, std::string_view text) = 0;
  // The empty text when no entry is selected.
  virtual std::optional<std::string> SelectedText(List list) = 0;
  // -1 when no entry is selected.
  virtual std::optional<std::int16_t> SelectedPosition(List list) = 0;
  virtual bool SetSelectedPosition(List list, std::int16_t position) = 0;
  virtual bool GiveFocus(List list) = 0;

  virtual std::optional<std::string> Text(Box box) = 0;
  virtual bool SetText(Box box, std::string_view text) = 0;
  virtual bool SetVisible(Box box, bool visible) = 0;
  virtual std::optional<bool> IsEnabled(Box box) = 0;
  virtual bool SetEnabled(Box box, bool enabled) = 0;
  virtual bool GiveFocus(Box box) = 0;

  virtual bool SetVisible(Label label, bool visible) = 0;

  // What the window says at the quantity boxes about how their text was read: a visible mark,
  // its tooltip and the boxes' accessible description. The empty note shows nothing.
  virtual bool SetQuantityNote(std::string_view note) = 0;
};

}  // namespace calculator
