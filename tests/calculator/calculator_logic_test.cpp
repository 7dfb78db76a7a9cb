/*
 * Drives the calculator's logic through a fake window and an in-memory store, and compares what
 * the user would then see. Harness wires the pieces and starts them, Perform plays user steps, and
 * Read gathers the view into one Screen, so that a single comparison also catches fields that
 * should have stayed empty. The scenario table covers picks, typing and restored positions; the
 * tests after it look at event order, store traffic, operations made to fail, unloading and window
 * placement.
 */
#include "calculator/logic/calculator_logic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "calculator/logic/window_properties.h"
#include "fake_view.h"
#include "tests/settings/memory_settings_store.h"

namespace calculator {
namespace {

// Everything that the person at the window can see.
// What the window shows, field by field; a field left out of a row is empty.
struct Screen {
  std::string classText{};
  std::string specificText{};
  // Tells a list without a selection from an empty one: both give an empty specificText.
  std::size_t specificCount = 0;
  std::string cfmp{}, cfma{}, cfmr{};
  std::string people{}, area{}, rooms{};
  std::string shownPair{};  // "people", "area", "rooms", "" or what is wrongly half shown
  // The names of the enabled quantity boxes, run together. Read also puts an enabled rate box
  // here; no expected screen has one, so such a box fails the comparison.
  std::string enabledQuantity{};
  std::string result{};
  std::string focus{};

  friend bool operator==(const Screen&, const Screen&) = default;
  // Prints the whole screen when a comparison fails, with quotes that make the leading blank of '
  // 240' visible.
  friend std::ostream& operator<<(std::ostream& out, const Screen& s) {
    return out << "{class '" << s.classText << "', specific '" << s.specificText << "' of "
               << s.specificCount << ", rates '" << s.cfmp << "' '" << s.cfma << "' '" << s.cfmr
               << "', quantities '" << s.people << "' '" << s.area << "' '" << s.rooms
               << "', shown '" << s.shownPair << "', enabled '" << s.enabledQuantity
               << "', result '" << s.result << "', focus '" << s.focus << "'}";
  }
};

std::string SelectedEntry(const FakeView::ListState& list) {
  return list.selected < 0 ? "" : list.entries[list.selected];
}

Screen Read(FakeView& view) {
  Screen screen;
  screen.classText = SelectedEntry(view.lists[List::cboAPP]);
  screen.specificText = SelectedEntry(view.lists[List::cboSAP]);
  screen.specificCount = view.lists[List::cboSAP].entries.size();
  screen.cfmp = view.boxes[Box::txtCFMP].text;
  screen.cfma = view.boxes[Box::txtCFMA].text;
  screen.cfmr = view.boxes[Box::txtCFMR].text;
  screen.people = view.boxes[Box::txtPEOPLE].text;
  screen.area = view.boxes[Box::txtAREA].text;
  screen.rooms = view.boxes[Box::txtROOMS].text;
  // Each rate kind has four controls: label and box of the quantity, label and box of the rate.
  // The scenarios expect them to be shown and hidden together.
  const struct {
    const char* name;
    Label quantityLabel;
    Box quantityBox;
    Label rateLabel;
    Box rateBox;
  } pairs[] = {{"people", Label::lblPEOPLE, Box::txtPEOPLE, Label::lblCFMP, Box::txtCFMP},
               {"area", Label::lblAREA, Box::txtAREA, Label::lblCFMA, Box::txtCFMA},
               {"rooms", Label::lblROOMS, Box::txtROOMS, Label::lblCFMR, Box::txtCFMR}};
  for (const auto& pair : pairs) {
    // Counts the visible ones of the four: 0 leaves the pair out, 4 gives its bare name, and 1 to
    // 3 add "(partly)". Two whole pairs would read "people+area", which no expected screen holds.
    const int visible = view.labels[pair.quantityLabel] + view.boxes[pair.quantityBox].visible +
                        view.labels[pair.rateLabel] + view.boxes[pair.rateBox].visible;
    if (visible > 0) {
      screen.shownPair += (screen.shownPair.empty() ? "" : "+") + std::string(pair.name) +
                          (visible == 4 ? "" : " (partly)");
    }
    if (view.boxes[pair.quantityBox].enabled) {
      screen.enabledQuantity += NameOf(pair.quantityBox);
    }
    if (view.boxes[pair.rateBox].enabled) {
      screen.enabledQuantity += " and rate box " + NameOf(pair.rateBox);
    }
  }
  screen.result = view.boxes[Box::txtOA].text;
  screen.focus = view.focus;
  return screen;
}

// A window with the logic behind it, a store, and a frame.
struct Harness {
  // The body ties this object's view to this object's logic. A copy constructor would not run it,
  // so copying is ruled out below.
  Harness() { view.Attach(logic); }
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  // The texts are stored before Load, which reads them, and the window is shown only afterwards.
  // The order matters to the focus: a request made while loading is refused, so a start ends with
  // the focus on cboAPP even when a quantity box is enabled.
  void Start(const std::map<std::string, std::string>& stored = {}) {
    for (const auto& [key, text] : stored) {
      store.Preset(key, text);
    }
    logic.Load(window);
    view.Show();
  }

  settings::MemorySettingsStore store;
  FakeView view;
  FakeWindow window;
  // Built from view and store, so it has to stay declared after them: members are constructed in
  // the order of declaration.
  CalculatorLogic logic{view, store};
};

// GoogleTest makes a new fixture for each TEST_F, so each starts with an empty store and a view
// not yet shown. Harness is a base here and a plain object in the scenario loop.
class CalculatorLogicTest : public testing::Test, protected Harness {};

// Class names letter by letter as the list holds them, without blanks after the commas: picks go
// by this text and expected screens compare it.
const std::string kDryCleaners = "Dry Cleaners,Laundries";
const std::string kOffices = "Offices";
const std::string kHotels = "Hotels,Motels,Resorts,Dormitories";
const std::string kRetail = "Retail Stores,Sales Floors and Show Room Floors";

// The first class and its first entry, as a first start shows them.
const Screen kFirstStart = {.classText = kDryCleaners,
                            .specificText = "Commercial Laundry",
                            .specificCount = 5,
                            .cfmp = "25",
                            .shownPair = "people",
                            .enabledQuantity = "txtPEOPLE",
                            .result = "0",
                            .focus = "cboAPP"};

TEST_F(CalculatorLogicTest, FirstStartSelectsTheFirstEntries) {
  Start();
  EXPECT_EQ(Read(view), kFirstStart);
  // Positions run from 0 to 14, which makes the stored 15 used further down the first one past the
  // end.
  EXPECT_EQ(view.lists[List::cboAPP].entries.size(), 15U);
  EXPECT_EQ(window.caption, "Ventorix Estimator RE:ASHRAE Standard 62-89");
  EXPECT_EQ(window.log, (std::vector<std::string>{"SetLeft 0", "SetTop 0", "SetCaption"}));
}

// One step the user takes once the window is shown.
struct Step {
  enum Kind { PickClass, PickSpecific, Type, FocusResult } kind;
  std::string text;
  // Read by Type steps alone; the other kinds leave it at its default.
  Box box = Box::txtPEOPLE;
};

// One row: texts stored before the load, steps taken once the window is shown, and the whole
// screen expected at the end. The name goes into the failure message.
struct Scenario {
  const char* name;
  std::map<std::string, std::string> stored;
  std::vector<Step> steps;
  Screen expected;
};

void Perform(FakeView& view, const Step& step) {
  switch (step.kind) {
    case Step::PickClass:
      view.UserPick(List::cboAPP, step.text);
      break;
    case Step::PickSpecific:
      view.UserPick(List::cboSAP, step.text);
      break;
    case Step::Type:
      view.UserType(step.box, step.text);
      break;
    case Step::FocusResult:
      view.UserFocus(Box::txtOA);
      break;
  }
}

Step PickClass(std::string name) {
  return {Step::PickClass, std::move(name)};
}
Step PickSpecific(std::string name) {
  return {Step::PickSpecific, std::move(name)};
}
// The text replaces what the box held: typing 1 and then 12 leaves 12, as a second keystroke
// would.
Step Type(std::string text, Box box = Box::txtPEOPLE) {
  return {Step::Type, std::move(text), box};
}
// The result box does not keep the focus: the scenarios expect it on the enabled quantity box,
// txtROOMS after a pick of Baths, or on the class list where no quantity box is enabled.
Step FocusResult() {
  return {Step::FocusResult, ""};
}

// A computed result has a place for the sign in front: 20 x 12 gives ' 240' and 20 x -3 gives
// '-60'. The reset text is '0' without the blank, so ' 0' after an emptied or unreadable quantity
// shows that the product was worked out, and '0' that it was not. Results are whole numbers: .15 x
// -3 = -0.45 becomes '-1', the next one below. 1e400 fits no double and 25 x 1e308 passes the
// largest, about 1.8e308, so both leave '0'.
const std::vector<Scenario>& Scenarios() {
  // Stored positions count from 0: 4 is Offices and, within it, 2 is Telecommunication Centers.
  // Fractions round to the nearest, halves to the even one: 2.5 gives 2, the garage class, and 2.6
  // gives 3, the hotels. Text that is no number reads as 0. For the class, -1, 99 and 40000, which
  // is beyond 32767, select nothing. So does 15, but the stored specific position then waits for
  // the first class pick, and Offices opens at Reception Areas; a second class pick finds nothing
  // more to restore.
  static const std::vector<Scenario> scenarios = {
      {"office space, typed one then two",
       {},
       {PickClass(kOffices), PickSpecific("Office Space"), Type("1"), Type("12")},
       {.classText = kOffices,
        .specificText = "Office Space",
        .specificCount = 5,
        .cfmp = "20",
        .people = "12",
        .shownPair = "people",
        .enabledQuantity = "txtPEOPLE",
        .result = " 240",
        .focus = "txtPEOPLE"}},
      {"office space after one keystroke",
       {},
       {PickClass(kOffices), PickSpecific("Office Space"), Type("1")},
       {.classText = kOffices,
        .specificText = "Office Space",
        .specificCount = 5,
        .cfmp = "20",
        .people = "1",
        .shownPair = "people",
        .enabledQuantity = "txtPEOPLE",
        .result = " 20",
        .focus = "txtPEOPLE"}},
      {"corridors per area",
       {},
       {PickClass("Public Spaces"), PickSpecific("Corridors and Utilities"),
        Type("1000", Box::txtAREA)},
       {.classText = "Public Spaces",
        .specificText = "Corridors and Utilities",
        .specificCount = 5,
        .cfma = ".05",
        .area = "1000",
        .shownPair = "area",
        .enabledQuantity = "txtAREA",
        .result = " 50",
        .focus = "txtAREA"}},
      {"baths per room",
       {},
       {PickClass(kHotels), PickSpecific("Baths"), Type("3", Box::txtROOMS)},
       {.classText = kHotels,
        .specificText = "Baths",
        .specificCount = 8,
        .cfmr = "35",
        .rooms = "3",
        .shownPair = "rooms",
        .enabledQuantity = "txtROOMS",
        .result = " 105",
        .focus = "txtROOMS"}},
      {"theater lobbies",
       {},
       {PickClass("Theaters"), PickSpecific("Lobbies")},
       {.classText = "Theaters",
        .specificText = "Lobbies",
        .specificCount = 4,
        .cfmp = "20",
        .shownPair = "people",
        .enabledQuantity = "txtPEOPLE",
        .result = "0",
        .focus = "txtPEOPLE"}},
      {"hotel lobbies",
       {},
       {PickClass(kHotels), PickSpecific("Lobbies")},
       {.classText = kHotels,
        .specificText = "Lobbies",
        .specificCount = 8,
        .cfmp = "15",
        .shownPair = "people",
        .enabledQuantity = "txtPEOPLE",
        .result = "0",
        .focus = "txtPEOPLE"}},
      {"smoking lounge, then a per-area space of the same class",
       {},
       {PickClass(kRetail), PickSpecific("Smoking Lounge"), Type("10"),
        PickSpecific("Basement and Street")},
       {.classText = kRetail,
        .specificText = "Basement and Street",
        .specificCount = 8,
        .cfma = ".3",
        .shownPair = "area",
        .enabledQuantity = "txtAREA",
        .result = "0",
        .focus = "txtAREA"}},
      {"class pick after a result keeps the pair shown, empty and disabled",
       {},
       {PickClass(kOffices), PickSpecific("Office Space"), Type("12"), PickClass("Theaters")},
       {.classText = "Theaters",
        .specificCount = 4,
        .shownPair = "people",
        .result = "0",
        .focus = "cboAPP"}},
      {"the result box then hands the focus to the class list",
       {},
       {PickClass(kOffices), PickSpecific("Office Space"), Type("12"), PickClass("Theaters"),
        FocusResult()},
       {.classText = "Theaters",
        .specificCount = 4,
        .shownPair = "people",
        .result = "0",
        .focus = "cboAPP"}},
      {"the result box hands the focus to the shown quantity box",
       {},
       {PickClass(kHotels), PickSpecific("Baths"), FocusResult()},
       {.classText = kHotels,
        .specificText = "Baths",
        .specificCount = 8,
        .cfmr = "35",
        .shownPair = "rooms",
        .enabledQuantity = "txtROOMS",
        .result = "0",
        .focus = "txtROOMS"}},
      {"the result box after start hands the focus to the restored quantity box",
       {},
       {FocusResult()},
       {.classText = kDryCleaners,
        .specificText = "Commercial Laundry",
        .specificCount = 5,
        .cfmp = "25",
        .shownPair = "people",
        .enabledQuantity = "txtPEOPLE",
        .result = "0",
        .focus = "txtPEOPLE"}},
      {"emptied quantity shows a blank zero",
       {},
       {Type("12"), Type("")},
       {.classText = kDryCleaners,
        .specificText = "Commercial Laundry",
        .specificCount = 5,
        .cfmp = "25",
        .shownPair = "people",
        .enabledQuantity = "txtPEOPLE",
        .result = " 0",
        .focus = "cboAPP"}},
      {"letters read as zero",
       {},
       {Type("abc")},
       {.classText = kDryCleaners,
        .specificText = "Commercial Laundry",
        .specificCount = 5,
        .cfmp = "25",
        .people = "abc",
        .shownPair = "people",
        .enabledQuantity = "txtPEOPLE",
        .result = " 0",
        .focus = "cboAPP"}},
      {"letters after digits are ignored",
       {},
       {Type("12abc")},
       {.classText = kDryCleaners,
        .specificText = "Commercial Laundry",
        .specificCount = 5,
        .cfmp = "25",
        .people = "12abc",
        .shownPair = "people",
        .enabledQuantity = "txtPEOPLE",
        .result = " 300",
        .focus = "cboAPP"}},
      {"negative people",
       {},
       {PickClass(kOffices), PickSpecific("Office Space"), Type("-3")},
       {.classText = kOffices,
        .specificText = "Office Space",
        .specificCount = 5,
        .cfmp = "20",
        .people = "-3",
        .shownPair = "people",
        .enabledQuantity = "txtPEOPLE",
        .result = "-60",
        .focus = "txtPEOPLE"}},
      {"negative area rounds downwards",
       {},
       {PickClass(kRetail), PickSpecific("Storage Rooms"), Type("-3", Box::txtAREA)},
       {.classText = kRetail,
        .specificText = "Storage Rooms",
        .specificCount = 8,
        .cfma = ".15",
        .area = "-3",
        .shownPair = "area",
        .enabledQuantity = "txtAREA",
        .result = "-1",
        .focus = "txtAREA"}},
      {"a quantity beyond the double range leaves the reset text",
       {},
       {Type("12"), Type("1e400")},
       {.classText = kDryCleaners,
        .specificText = "Commercial Laundry",
        .specificCount = 5,
        .cfmp = "25",
        .people = "1e400",
        .shownPair = "people",
        .enabledQuantity = "txtPEOPLE",
        .result = "0",
        .focus = "cboAPP"}},
      {"a product beyond the double range leaves the reset text",
       {},
       {Type("1e308")},
       {.classText = kDryCleaners,
        .specificText = "Commercial Laundry",
        .specificCount = 5,
        .cfmp = "25",
        .people = "1e308",
        .shownPair = "people",
        .enabledQuantity = "txtPEOPLE",
        .result = "0",
        .focus = "cboAPP"}},
      {"stored positions come back as a pair",
       {{"Ventorix-cboAPP", "4"}, {"Ventorix-cboSAP", "2"}},
       {},
       {.classText = kOffices,
        .specificText = "Telecommunication Centers",
        .specificCount = 5,
        .cfmp = "20",
        .shownPair = "people",
        .enabledQuantity = "txtPEOPLE",
        .result = "0",
        .focus = "cboAPP"}},
      {"stored class -1 leaves both lists without a selection",
       {{"Ventorix-cboAPP", "-1"}},
       {},
       {.specificCount = 0, .result = "0", .focus = "cboAPP"}},
      {"stored class beyond the list",
       {{"Ventorix-cboAPP", "99"}},
       {},
       {.specificCount = 0, .result = "0", .focus = "cboAPP"}},
      {"stored specific -1 lists the class without a selection",
       {{"Ventorix-cboAPP", "4"}, {"Ventorix-cboSAP", "-1"}},
       {},
       {.classText = kOffices, .specificCount = 5, .result = "0", .focus = "cboAPP"}},
      {"stored specific beyond the restored class",
       {{"Ventorix-cboAPP", "4"}, {"Ventorix-cboSAP", "7"}},
       {},
       {.classText = kOffices, .specificCount = 5, .result = "0", .focus = "cboAPP"}},
      {"stored class 15 lets the first pick restore the specific position",
       {{"Ventorix-cboAPP", "15"}, {"Ventorix-cboSAP", "1"}},
       {PickClass(kOffices)},
       {.classText = kOffices,
        .specificText = "Reception Areas",
        .specificCount = 5,
        .cfmp = "15",
        .shownPair = "people",
        .enabledQuantity = "txtPEOPLE",
        .result = "0",
        .focus = "txtPEOPLE"}},
      {"the specific position is restored only once",
       {{"Ventorix-cboAPP", "15"}, {"Ventorix-cboSAP", "1"}},
       {PickClass(kOffices), PickClass(kHotels)},
       {.classText = kHotels,
        .specificCount = 8,
        .shownPair = "people",
        .result = "0",
        .focus = "cboAPP"}},
      {"a half position goes to the even neighbour",
       {{"Ventorix-cboAPP", "2.5"}},
       {},
       {.classText = "Garage,Repair,Service Stations",
        .specificText = "Enclosed Parking Garage",
        .specificCount = 2,
        .cfma = "1.5",
        .shownPair = "area",
        .enabledQuantity = "txtAREA",
        .result = "0",
        .focus = "cboAPP"}},
      {"a position above the half rounds up",
       {{"Ventorix-cboAPP", "2.6"}},
       {},
       {.classText = kHotels,
        .specificText = "Bedrooms",
        .specificCount = 8,
        .cfmr = "30",
        .shownPair = "rooms",
        .enabledQuantity = "txtROOMS",
        .result = "0",
        .focus = "cboAPP"}},
      {"a non-numeric position selects the first entry",
       {{"Ventorix-cboAPP", "abc"}, {"Ventorix-cboSAP", ""}},
       {},
       kFirstStart},
      {"a position beyond sixteen bits is not applied",
       {{"Ventorix-cboAPP", "40000"}},
       {},
       {.specificCount = 0, .result = "0", .focus = "cboAPP"}},
  };
  return scenarios;
}

// Each row gets its own Harness, for the specific position is restored once in a window's life and
// a shared one would carry state into the next row. EXPECT lets the later rows run after a
// failure, and the trace names the row.
TEST_F(CalculatorLogicTest, Scenarios) {
  for (const Scenario& scenario : Scenarios()) {
    SCOPED_TRACE(scenario.name);
    Harness fresh;
    fresh.Start(scenario.stored);
    for (const Step& step : scenario.steps) {
      Perform(fresh.view, step);
    }
    EXPECT_EQ(Read(fresh.view), scenario.expected);
  }
}

// Keeps the beginnings and ends of the Click and Change events and the refused operations, in
// their order, and drops the rest of the log. rfind at position 0 is a prefix test, so "end Click"
// has to be asked for separately from "Click".
std::vector<std::string> Events(const std::vector<std::string>& log) {
  std::vector<std::string> events;
  for (const auto& entry : log) {
    if (entry.rfind("Click", 0) == 0 || entry.rfind("end Click", 0) == 0 ||
        entry.rfind("Change", 0) == 0 || entry.rfind("end Change", 0) == 0 ||
        entry.rfind("refused", 0) == 0) {
      events.push_back(entry);
    }
  }
  return events;
}

TEST_F(CalculatorLogicTest, LoadingRunsTheWholeChainNested) {
  // A quantity box holding text when the class restore runs shows the deepest chain.
  view.boxes[Box::txtPEOPLE].text = "3";
  Start();
  // The ends follow in reverse order, which shows the nesting: the click on cboSAP happens inside
  // that on cboAPP. Emptying txtPEOPLE raises a Change before either, while the other two quantity
  // boxes, empty already, raise none. The focus is refused because the window is not shown yet.
  EXPECT_EQ(Events(view.log),
            (std::vector<std::string>{"Change txtPEOPLE", "end Change txtPEOPLE", "Click cboAPP",
                                      "Click cboSAP", "refused GiveFocus txtPEOPLE",
                                      "end Click cboSAP", "end Click cboAPP"}));
  EXPECT_EQ(store.Log(),
            (std::vector<std::string>{"read frmVentorix-Left", "read frmVentorix-Top",
                                      "read Ventorix-cboAPP", "read Ventorix-cboSAP"}));
  EXPECT_EQ(window.log, (std::vector<std::string>{"SetLeft 0", "SetTop 0", "SetCaption"}));
}

// The stored class 15 selects nothing, so the stored specific 3 is used up by the pick of Offices.
// The pick of Hotels and the second fill must then leave the store alone, hence counts of 1 over
// the whole log.
TEST_F(CalculatorLogicTest, EachStoredPositionIsReadOncePerWindowLife) {
  Start({{"Ventorix-cboAPP", "15"}, {"Ventorix-cboSAP", "3"}});
  view.UserPick(List::cboAPP, kOffices);
  view.UserPick(List::cboAPP, kHotels);
  view.UserPick(List::cboSAP, "Baths");
  logic.PopulateAPP();  // a second fill restores nothing
  EXPECT_EQ(std::count(store.Log().begin(), store.Log().end(), "read Ventorix-cboAPP"), 1);
  EXPECT_EQ(std::count(store.Log().begin(), store.Log().end(), "read Ventorix-cboSAP"), 1);
  // The second fill leaves both lists without a selection, the second one without entries, and
  // rates and quantities empty. The rooms pair from Baths stays visible but disabled, and the
  // focus stays where it was.
  EXPECT_EQ(Read(view),
            (Screen{.specificCount = 0, .shownPair = "rooms", .result = "0", .focus = "txtROOMS"}));
}

// A pick of another kind of rate shows that rate's row pair alone: its rate, every quantity
// emptied (one typed for the old rate would mean something else), the quantity box enabled and
// given the focus.
TEST_F(CalculatorLogicTest, PickingARateOfAnotherKindShowsItsRowPairAlone) {
  Start();
  view.UserPick(List::cboAPP, kHotels);
  view.UserPick(List::cboSAP, "Lobbies");
  view.UserType(Box::txtPEOPLE, "12");
  // 15 x 12 = 180. Asserted first, so that the empty quantity and the '0' below are known to be
  // the next pick's doing.
  ASSERT_EQ(Read(view).result, " 180");
  view.UserPick(List::cboSAP, "Bedrooms");
  EXPECT_EQ(Read(view), (Screen{.classText = kHotels,
                                .specificText = "Bedrooms",
                                .specificCount = 8,
                                .cfmr = "30",
                                .shownPair = "rooms",
                                .enabledQuantity = "txtROOMS",
                                .result = "0",
                                .focus = "txtROOMS"}));
}

TEST_F(CalculatorLogicTest, PopulateSAPCarriesOnPastAFailedStep) {
  // Fails an operation by its exact text, so the entry is spelled as in the list, "Comnmercial"
  // included. "SetText txtCFMP " with nothing after the blank is the clearing of the box; writing
  // the new rate of 35 is another text and goes through.
  view.fail = [](const std::string& operation) {
    return operation == "AddEntry cboSAP Comnmercial Dry Cleaner" ||
           operation == "SetText txtCFMP ";
  };
  Start({{"Ventorix-cboSAP", "1"}});
  // The failed entry is missing, so position 1 is now "Storage,Pick Up".
  EXPECT_EQ(view.lists[List::cboSAP].entries,
            (std::vector<std::string>{"Commercial Laundry", "Storage,Pick Up",
                                      "Coin-Operated Laundries", "Coin-Operated Dry Cleaner"}));
  EXPECT_EQ(Read(view), (Screen{.classText = kDryCleaners,
                                .specificText = "Storage,Pick Up",
                                .specificCount = 4,
                                .cfmp = "35",
                                .shownPair = "people",
                                .enabledQuantity = "txtPEOPLE",
                                .result = "0",
                                .focus = "cboAPP"}));
}

TEST_F(CalculatorLogicTest, ThePickCarriesOnPastFailedSteps) {
  Start();
  view.UserPick(List::cboAPP, kOffices);
  // Hits the pick at several places: hiding part of the old people pair, reading the rate that
  // decides on the new pair, and clearing the quantity.
  view.fail = [](const std::string& operation) {
    return operation == "Hide txtCFMP" || operation == "Text txtCFMP" ||
           operation == "Show lblAREA" || operation == "SetText txtPEOPLE ";
  };
  view.UserPick(List::cboSAP, "Office Space");
  // The failed test of txtCFMP is passed over, so no pair is shown; the old pair could not be
  // hidden wholly.
  EXPECT_EQ(Read(view), (Screen{.classText = kOffices,
                                .specificText = "Office Space",
                                .specificCount = 5,
                                .cfmp = "20",
                                .shownPair = "people (partly)",
                                .result = "0",
                                .focus = "cboSAP"}));
  // Replaces the earlier failures, so the leftover of the people pair can now be hidden. Three of
  // the four area controls come up, hence "(partly)", and txtAREA is still enabled and focused.
  view.fail = [](const std::string& operation) { return operation == "Show lblCFMA"; };
  view.UserPick(List::cboAPP, kRetail);
  view.UserPick(List::cboSAP, "Warehouses");
  EXPECT_EQ(Read(view), (Screen{.classText = kRetail,
                                .specificText = "Warehouses",
                                .specificCount = 8,
                                .cfma = ".15",
                                .shownPair = "area (partly)",
                                .enabledQuantity = "txtAREA",
                                .result = "0",
                                .focus = "txtAREA"}));
}

// Unlike a pick, a recomputation does not go on past a failed step. 25 x 2 = 50 is on show when
// reading the quantity fails: the result is then the reset '0', neither the old 50 nor 25 x 4 =
// 100.
TEST_F(CalculatorLogicTest, TheRecomputationStopsAtAFailedOperation) {
  Start();
  view.UserType(Box::txtPEOPLE, "2");
  ASSERT_EQ(view.boxes[Box::txtOA].text, " 50");
  view.fail = [](const std::string& operation) { return operation == "Text txtPEOPLE"; };
  view.UserType(Box::txtPEOPLE, "4");
  EXPECT_EQ(view.boxes[Box::txtOA].text, "0");
}

// Whichever quantity box changes, the result comes from the box of the rate's kind.
TEST_F(CalculatorLogicTest, TheRecomputationReadsTheBoxOfTheRatesKind) {
  Start();
  view.UserPick(List::cboAPP, kRetail);
  view.UserPick(List::cboSAP, "Warehouses");  // .15 per sq.ft.
  view.UserType(Box::txtAREA, "1000");
  ASSERT_EQ(view.boxes[Box::txtOA].text, " 150");
  // A 7 typed into a box of another kind must not enter the product: .15 x 1000 = 150 stays, where
  // .15 x 7 would be about 1.
  for (const Box other : {Box::txtPEOPLE, Box::txtROOMS}) {
    SCOPED_TRACE(NameOf(other));
    view.UserType(other, "7");
    EXPECT_EQ(view.boxes[Box::txtOA].text, " 150");
  }
  view.UserType(Box::txtAREA, "2000");
  EXPECT_EQ(view.boxes[Box::txtOA].text, " 300");
}

TEST_F(CalculatorLogicTest, UnloadStoresPositionThenListsInOrder) {
  Start({{"frmVentorix-Left", "1500"}, {"frmVentorix-Top", "600"}});
  view.UserPick(List::cboAPP, kOffices);
  // Offices is position 4, and picking a class leaves no specific entry selected, which is stored
  // as -1.
  ASSERT_TRUE(logic.Unload(window));
  // The last four entries alone, since the reads of the start stand before them in the same log.
  const std::vector<std::string> writes(store.Log().end() - 4, store.Log().end());
  EXPECT_EQ(writes,
            (std::vector<std::string>{"write frmVentorix-Left=1500", "write frmVentorix-Top=600",
                                      "write Ventorix-cboAPP=4", "write Ventorix-cboSAP=-1"}));
}

TEST_F(CalculatorLogicTest, UnloadWhileMinimizedKeepsTheStoredPosition) {
  Start({{"frmVentorix-Left", "1500"}, {"frmVentorix-Top", "600"}});
  // The left edge now differs from the stored 1500, so a write of it would show. The list
  // positions are stored all the same, both as 0; at() throws for a key that was not written,
  // which fails the test as well.
  window.left = 30;
  window.minimized = true;
  ASSERT_TRUE(logic.Unload(window));
  EXPECT_EQ(store.Values().at("frmVentorix-Left"), "1500");
  EXPECT_EQ(store.Values().at("Ventorix-cboAPP"), "0");
  EXPECT_EQ(store.Values().at("Ventorix-cboSAP"), "0");
}

TEST_F(CalculatorLogicTest, AFailedWriteIsReportedAndTheRestIsStored) {
  Start({{"frmVentorix-Top", "600"}});
  store.RefuseWrites({"frmVentorix-Top"});
  // 45 is the value whose write is refused, so 600 has to survive. Ventorix-cboSAP is written
  // last; finding it shows that the writes went on after the refused one.
  window.top = 45;
  EXPECT_FALSE(logic.Unload(window));
  EXPECT_EQ(store.Values().at("frmVentorix-Top"), "600");
  EXPECT_EQ(store.Values().at("Ventorix-cboSAP"), "0");
}

// Calls GetWindowProperties directly, with a store and a frame of its own for each row. Text that
// is not wholly a number gives 0, so "12abc" is 0 here, although a quantity box takes it as 12.
// 1e39 passes the largest float, about 3.4e38, and costs only its own edge: the top stays 600. A
// left edge of -999999 puts the window on no screen and sends both edges to 0, while -60 and -60
// are kept.
TEST_F(CalculatorLogicTest, StoredEdgesPlaceTheWindow) {
  const struct {
    const char* name;
    const char* left;
    const char* top;
    float expectedLeft;
    float expectedTop;
  } rows[] = {
      {"stored", "1500", "600", 1500, 600},
      {"partly off the screen", "-60", "-60", -60, -60},
      {"not a number", "abc", "12abc", 0, 0},
      {"empty left", "", "600", 0, 600},
      {"beyond the single range", "1e39", "600", 0, 600},
      {"on no screen", "-999999", "600", 0, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    settings::MemorySettingsStore edges;
    edges.Preset("frmVentorix-Left", row.left);
    edges.Preset("frmVentorix-Top", row.top);
    FakeWindow frame;
    GetWindowProperties(frame, edges);
    EXPECT_EQ(frame.left, row.expectedLeft);
    EXPECT_EQ(frame.top, row.expectedTop);
  }
}

}  // namespace
}  // namespace calculator
