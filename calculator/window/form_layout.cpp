/*
 * Holds the whole window as one constant table, one row per control, whose order is the tab order.
 * A row with a view control can be reached by the calculator logic; the others keep their starting
 * state as far as the logic goes. The three row pairs lie on top of each other, so only one may be
 * visible at a time, and moving one means moving all three. Places must stay within the client
 * area of 5850 by 2130 twips: the lists and the result box both end at 5775.
 */
#include "calculator/window/form_layout.h"

namespace calculator {
namespace {

using enum Colour;
using enum Alignment;

// The kinds by names of their own: Label and List also name the view's controls.
constexpr ControlKind kLabel = ControlKind::Label;
// Both lists start without text; their entries come from PopulateAPP and PopulateSAP.
constexpr ControlKind kList = ControlKind::List;
// The six rate and quantity boxes start hidden and disabled. A pick shows one of each but enables
// only the quantity box, so the rate can't be typed over. The result box is on show from the start
// with "0", the same text QuantityChange resets it to.
constexpr ControlKind kTextBox = ControlKind::TextBox;
constexpr ControlKind kButton = ControlKind::Button;
// A control that no view operation names.
constexpr ViewControl kOwn{};

// The row pairs share places: every quantity row stands at (120, 1290) and (1890, 1260), every
// rate row at (120, 1650) and (1890, 1620). Labels stand 30 twips lower than their box so that
// the texts line up.
constexpr ControlLayout kControls[] = {
    {"lblAPP", kLabel, kOwn, "cboAPP", 120, 570, 1695, 315, "Application Class ", 8.25, false,
     ButtonText, ButtonFace, Left, true, true},
    {"cboAPP", kList, List::cboAPP, "", 1890, 540, 3885, 330, "", 8.25, false, Navy,
     WindowBackground, Left, true, true},
    {"cboSAP", kList, List::cboSAP, "", 1890, 900, 3885, 330, "", 8.25, false, Navy,
     WindowBackground, Left, true, true},
    {"Label1", kLabel, kOwn, "cboSAP", 120, 930, 1695, 315, "Specific Application ", 8.25, false,
     ButtonText, ButtonFace, Left, true, true},
    {"lblCFMP", kLabel, Label::lblCFMP, "txtCFMP", 120, 1650, 1695, 315, "cfm / Person ", 8.25,
     false, ButtonText, ButtonFace, Left, false, true},
    {"txtCFMP", kTextBox, Box::txtCFMP, "", 1890, 1620, 615, 315, "", 8.25, true, Navy,
     WindowBackground, Left, false, false},
    {"txtCFMA", kTextBox, Box::txtCFMA, "", 1890, 1620, 615, 315, "", 8.25, true, Navy,
     WindowBackground, Left, false, false},
    {"lblCFMA", kLabel, Label::lblCFMA, "txtCFMA", 120, 1650, 1695, 315, "cfm per sq.ft. ", 8.25,
     false, ButtonText, ButtonFace, Left, false, true},
    {"txtCFMR", kTextBox, Box::txtCFMR, "", 1890, 1620, 615, 315, "", 8.25, false, Navy, ButtonFace,
     Left, false, false},
    {"lblCFMR", kLabel, Label::lblCFMR, "txtCFMR", 120, 1650, 1695, 315, "cfm per Room ", 8.25,
     false, ButtonText, ButtonFace, Left, false, true},
    {"txtPEOPLE", kTextBox, Box::txtPEOPLE, "", 1890, 1260, 615, 315, "", 8.25, true, Navy,
     WindowBackground, Left, false, false},
    {"lblPEOPLE", kLabel, Label::lblPEOPLE, "txtPEOPLE", 120, 1290, 1695, 315, "No. of People ",
     8.25, false, ButtonText, ButtonFace, Left, false, true},
    {"txtAREA", kTextBox, Box::txtAREA, "", 1890, 1260, 615, 315, "", 8.25, true, Navy,
     WindowBackground, Left, false, false},
    {"lblAREA", kLabel, Label::lblAREA, "txtAREA", 120, 1290, 1695, 315, "Area (sq.ft.) ", 8.25,
     false, ButtonText, ButtonFace, Left, false, true},
    {"txtROOMS", kTextBox, Box::txtROOMS, "", 1890, 1260, 615, 315, "", 8.25, true, Navy,
     WindowBackground, Left, false, false},
    {"lblROOMS", kLabel, Label::lblROOMS, "txtROOMS", 120, 1290, 1695, 315, "No. of Rooms ", 8.25,
     false, ButtonText, ButtonFace, Left, false, true},
    {"txtOA", kTextBox, Box::txtOA, "", 4980, 1620, 795, 330, "0", 9, true, Yellow, Navy, Left,
     true, true},
    {"lblOA", kLabel, kOwn, "txtOA", 2610, 1650, 2355, 255, "Suggested Fresh Airflow (cfm)", 8.25,
     false, ButtonText, ButtonFace, Right, true, true},
    {"cmdClose", kButton, kOwn, "", 4860, 60, 855, 330, "Close", 8.25, false, Black, ButtonFace,
     Left, true, true},
};

}  // namespace

// The span refers to a constant array that lasts for the whole run, so callers may keep it. At 96
// dots per inch a pixel is 15 twips, so a quantity box at 1890, 1260 and 615 wide lands at pixel
// 126, 84 and is 41 wide.
std::span<const ControlLayout> FormControls() {
  return kControls;
}

}  // namespace calculator
