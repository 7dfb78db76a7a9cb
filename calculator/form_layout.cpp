/*
 * Holds the starting place, text, font, colours and state of the calculator window's controls as
 * one constant table, and hands it out as a read-only view. frmVentorix::ApplyLayout walks it once
 * the widgets exist, finds each by its name string and applies the row to it. A name with no
 * matching child widget ends the program through qFatal, so a row and its widget must be added or
 * renamed together. Row order matters too, because each control is chained after the previous
 * row's in the tab order. Quantity and rate rows start hidden, since they overlap and would
 * otherwise cover one another.
 */
#include "calculator/form_layout.h"

namespace calculator {
namespace {

using enum ControlKind;
using enum Colour;
using enum Alignment;

// The row pairs share places: every quantity row stands at (120, 1290) and (1890, 1260), every
// rate row at (120, 1650) and (1890, 1620). Labels stand 30 twips lower than their box so that
// the texts line up.
constexpr ControlLayout kControls[] = {
    {"lblAPP", Label, 120, 570, 1695, 315, "Application Class ", 8.25, false, ButtonText,
     ButtonFace, Left, true, true},
    {"cboAPP", List, 1890, 540, 3885, 330, "", 8.25, false, Navy, WindowBackground, Left, true,
     true},
    {"cboSAP", List, 1890, 900, 3885, 330, "", 8.25, false, Navy, WindowBackground, Left, true,
     true},
    {"Label1", Label, 120, 930, 1695, 315, "Specific Application ", 8.25, false, ButtonText,
     ButtonFace, Left, true, true},
    {"lblCFMP", Label, 120, 1650, 1695, 315, "cfm / Person ", 8.25, false, ButtonText, ButtonFace,
     Left, false, true},
    {"txtCFMP", TextBox, 1890, 1620, 615, 315, "", 8.25, true, Navy, WindowBackground, Left, false,
     false},
    {"txtCFMA", TextBox, 1890, 1620, 615, 315, "", 8.25, true, Navy, WindowBackground, Left, false,
     false},
    {"lblCFMA", Label, 120, 1650, 1695, 315, "cfm per sq.ft. ", 8.25, false, ButtonText, ButtonFace,
     Left, false, true},
    {"txtCFMR", TextBox, 1890, 1620, 615, 315, "", 8.25, false, Navy, ButtonFace, Left, false,
     false},
    {"lblCFMR", Label, 120, 1650, 1695, 315, "cfm per Room ", 8.25, false, ButtonText, ButtonFace,
     Left, false, true},
    {"txtPEOPLE", TextBox, 1890, 1260, 615, 315, "", 8.25, true, Navy, WindowBackground, Left,
     false, false},
    {"lblPEOPLE", Label, 120, 1290, 1695, 315, "No. of People ", 8.25, false, ButtonText,
     ButtonFace, Left, false, true},
    {"txtAREA", TextBox, 1890, 1260, 615, 315, "", 8.25, true, Navy, WindowBackground, Left, false,
     false},
    {"lblAREA", Label, 120, 1290, 1695, 315, "Area (sq.ft.) ", 8.25, false, ButtonText, ButtonFace,
     Left, false, true},
    {"txtROOMS", TextBox, 1890, 1260, 615, 315, "", 8.25, true, Navy, WindowBackground, Left, false,
     false},
    {"lblROOMS", Label, 120, 1290, 1695, 315, "No. of Rooms ", 8.25, false, ButtonText, ButtonFace,
     Left, false, true},
    {"txtOA", TextBox, 4980, 1620, 795, 330, "0", 9, true, Yellow, Navy, Left, true, true},
    {"lblOA", Label, 2610, 1650, 2355, 255, "Suggested Fresh Airflow (cfm)", 8.25, false,
     ButtonText, ButtonFace, Right, true, true},
    {"cmdClose", Button, 4860, 60, 855, 330, "Close", 8.25, false, Black, ButtonFace, Left, true,
     true},
};

}  // namespace

// The span points into kControls, which has static storage, so it stays valid for the whole run
// and nothing is copied. Its length comes from the array, so a new row needs no count changed
// here.
std::span<const ControlLayout> FormControls() {
  return kControls;
}

}  // namespace calculator
