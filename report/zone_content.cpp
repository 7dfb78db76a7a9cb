/*
 * Builds the blocks of a report worked from a rate table: the basis in words, the systems' table
 * with their equations, and the rooms' table with its sums. Each public function appends to the
 * caller's list and keeps nothing between calls, so the order of the calls is the order of the
 * blocks. The airflows arrive already worked out; here they are picked, put into the units shown,
 * added up and turned into text. Which terms and columns appear depends on the rate kinds the
 * table has and on the optional columns of the schedule, and the words and the tables ask the same
 * questions so that they agree.
 */
#include "report/zone_content.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <string>
#include <unordered_map>
#include <utility>

#include "report/content_text.h"
#include "report/printed_figures.h"
#include "report/room_place.h"
#include "report/zone_equation.h"
#include "schedule/computed_columns.h"
#include "schedule/display_text.h"
#include "schedule/system_figures.h"
#include "schedule/wording.h"
#include "schedule/zone_procedure.h"
#include "schedule/zone_reading.h"

namespace report {
namespace {

using schedule::RateUnits;

// Places in the arrays kept by rate kind: 0 people, 1 area, 2 rooms. The rates of a table's row,
// the terms, the glossary and the quantities below are all listed in this order, so a change to
// one must be made to all.
constexpr std::size_t kPeople = 0;
constexpr std::size_t kArea = 1;

// The options must hold a rate table: neither pointer is tested here.
const schedule::RateTable& TableOf(const ReportOptions& options) {
  return *options.rates->Source();
}

// The output's units: --units where given, else the table's.
RateUnits UnitsOf(const schedule::ScheduleDocument& document) {
  return document.head.columns.units;
}

QString FlowName(RateUnits units) {
  return units == RateUnits::Si ? QStringLiteral("L/s") : QStringLiteral("cfm");
}

QString AreaUnit(RateUnits units) {
  return units == RateUnits::Si ? QStringLiteral("m²") : QStringLiteral("sq.ft.");
}

// The unit of a rate of this kind in the table's units: "cfm/person", "L/s/m²".
QString RateUnit(std::size_t kind, RateUnits units) {
  const QString per = kind == kPeople ? QStringLiteral("person")
                      : kind == kArea ? AreaUnit(units)
                                      : QStringLiteral("room");
  return FlowName(units) + QLatin1Char('/') + per;
}

// The rate kinds the table gives anywhere: the others' columns are left out.
std::array<bool, 3> KindsOf(const schedule::RateTable& table) {
  std::array<bool, 3> kinds{};
  for (const schedule::RateRow& row : table.rows) {
    for (std::size_t kind = 0; kind < 3; ++kind) {
      kinds[kind] = kinds[kind] || row.rates[kind].has_value();
    }
  }
  return kinds;
}

// "Rp·Pz + Ra·Az + Rr·Nr" over the kinds the table has; each term in a sum where summed.
QString Terms(const std::array<bool, 3>& kinds, bool summed) {
  static const char* const kTerms[] = {"Rp·Pz", "Ra·Az", "Rr·Nr"};
  QString text;
  for (std::size_t kind = 0; kind < 3; ++kind) {
    if (!kinds[kind]) {
      continue;
    }
    if (!text.isEmpty()) {
      text += QStringLiteral(" + ");
    }
    // The middle dot takes two bytes in UTF-8, so reading these as Latin-1, which does for the
    // plain words elsewhere, would print a stray character before it.
    const QString term = QString::fromUtf8(kTerms[kind]);
    // With people and area rates the plain form is "Rp·Pz + Ra·Az", for one room, and the summed
    // form "D·Σ(Rp·Pz) + Σ(Ra·Az)", for a system.
    if (!summed) {
      text += term;
      continue;
    }
    // The occupant diversity scales the people's part alone.
    text +=
        (kind == kPeople ? QStringLiteral("D·Σ(") : QStringLiteral("Σ(")) + term + QLatin1Char(')');
  }
  return text;
}

// A rate may be missing from a row or be there with no digits; both count as not rated. KindsOf
// asks about the whole table, this about one application.
bool RatedBy(const schedule::RateRow& row, std::size_t kind) {
  return row.rates[kind] && !row.rates[kind]->value.digits.empty();
}

// A rate below 1 with its leading zero, as a reviewer writes it: ".05" is printed "0.05".
QString RateText(const std::string& rate) {
  const QString text = Text(rate);
  return text.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + text : text;
}

// Takes a figure that is rounded already: a room's written airflow, a sum of those, or a supply
// total passed through RoundedHalfUp.
QString FlowText(const mpq_class& rounded, RateUnits units) {
  return Figure(schedule::AirflowText(rounded, units));
}

QString ExactText(const mpq_class& value) {
  return QString::fromStdString(schedule::DecimalText(value));
}

// What the basis says of the conversions between the table's units and the schedule's or the
// output's, where there are any.
QString Conversions(const schedule::ScheduleDocument& document, RateUnits tableUnits, bool areas) {
  // Each sentence starts with a blank because the text is joined straight onto the end of the
  // basis paragraph; with nothing converted it stays empty and the paragraph ends where it did.
  QString text;
  const RateUnits units = UnitsOf(document);
  if (units != tableUnits) {
    text += QStringLiteral(
                " The table's airflows in %1 are converted to %2 exactly (1 cfm = "
                "0.4719474432 L/s).")
                .arg(FlowName(tableUnits), FlowName(units));
  }
  // Areas go from the schedule's unit to the table's, airflows from the table's to the output's,
  // so either conversion can occur without the other. Without an area rate no area is used, and
  // nothing is said of it.
  if (areas && document.head.columns.areaUnits != tableUnits) {
    text += QStringLiteral(
                " The schedule's areas in %1 are converted to the table's %2 exactly "
                "(1 sq.ft. = 0.09290304 m²).")
                .arg(AreaUnit(document.head.columns.areaUnits), AreaUnit(tableUnits));
  }
  // L/s to cfm and m2 to sq.ft. divide by factors that do not end in decimals.
  const bool endless =
      (tableUnits == RateUnits::Si && units == RateUnits::Ip) ||
      (areas && document.head.columns.areaUnits == RateUnits::Si && tableUnits == RateUnits::Ip);
  // The opposite directions multiply by the same factors, so a figure that ends in decimals still
  // does, and the note is left out.
  if (endless) {
    text += QStringLiteral(
        " The figures are worked exactly; a converted figure that does not end in decimals is "
        "given to six places in the equations.");
  }
  return text;
}

// "Pz its people, Az its floor area" over the kinds the table has.
QString Glossary(const std::array<bool, 3>& kinds) {
  static const char* const kWords[] = {"Pz its people", "Az its floor area", "Nr its rooms"};
  QStringList words;
  for (std::size_t kind = 0; kind < 3; ++kind) {
    if (kinds[kind]) {
      words << QString::fromLatin1(kWords[kind]);
    }
  }
  return words.join(QStringLiteral(", "));
}

QString SystemsBasis(const schedule::ScheduleDocument& document, const std::array<bool, 3>& kinds,
                     schedule::EvMethod method) {
  const RateUnits units = UnitsOf(document);
  const QString diversity =
      document.head.columns.diversity
          ? QStringLiteral(
                "D is the occupant diversity of the schedule's D column (1 where a "
                "system's rows give none)")
          : QStringLiteral("D, the occupant diversity, is 1 (the schedule gives none)");
  QString ev = QStringLiteral(
      "the system ventilation efficiency Ev = 1 + Xs - Zpz(max), which must be "
      "above 0");
  // By this rule Ev follows from D alone: D = 0.5 gives 0.88·0.5 + 0.22 = 0.66, and D = 0.60 or
  // more gives 0.75. The text therefore says that Xs and Zpz are there for reading, as they still
  // have their columns in the table.
  if (method == schedule::EvMethod::Simplified) {
    ev = QStringLiteral(
        "the system ventilation efficiency by the simplified rule, Ev = 0.88·D + 0.22 where D "
        "is below 0.60, else Ev = 0.75 (Xs, Zpz and the critical room are given for reading)");
  }
  return QStringLiteral(
             "Systems: the multiple-zone recirculating procedure, single supply path. The "
             "uncorrected outdoor air intake Vou = %1, where %2; the primary outdoor air "
             "fraction Xs = Vou / Vps, where Vps is the sum of the rooms' supply airflows Vpz; "
             "each room's Zpz = Voz / Vpz, the critical room being the one with the largest; "
             "%3; the outdoor air intake Vot = Vou / Ev, rounded up to %4. A system of one room "
             "is a single zone: Vot = its Voz.")
      .arg(Terms(kinds, true), diversity, ev,
           units == RateUnits::Si ? QStringLiteral("a tenth of a L/s")
                                  : QStringLiteral("whole cfm"));
}

// A system's critical room, where it has one.
const schedule::Room* CriticalOf(const schedule::ZoneSystemFigures& system,
                                 const schedule::ScheduleDocument& document) {
  const auto& critical = system.Critical();
  // The id is a place in document.rows, so the systems must have been worked from this same
  // document. An id past the end is taken as no critical room.
  if (!critical || critical->id >= document.rows.size()) {
    return nullptr;
  }
  // Points into the document, so it holds only while the document's rows are left as they are.
  return &document.rows[critical->id].reading.room;
}

// The name of a system's critical room from the schedule's room-name column; empty without.
std::string_view CriticalNameOf(const schedule::ZoneSystemFigures& system,
                                const schedule::ScheduleDocument& document,
                                const PlaceColumns& place) {
  const auto& critical = system.Critical();
  if (!critical || critical->id >= document.rows.size()) {
    return {};
  }
  return FieldOf(document.rows[critical->id].row, place.name);
}

// The columns of --systems but the critical room's line, which the CSV gives for a spreadsheet;
// the report names the room as the drawings do.
constexpr std::size_t kCriticalRoom = 6;
// Both are places in the texts of schedule::ZoneSystemsHeader and of the rows under it. If the
// order there changes, these two and the shares in AddZoneSystems must change with it.
constexpr std::size_t kCriticalLine = 7;

// Turns the texts of one row into cells that line up with the columns of AddZoneSystems, which
// leaves out the same place: eleven texts become ten cells. The first text gives way to the name
// as the report writes it. A row that reaches the critical room must also have the text after it,
// its line, which is looked up to decide whether the room is named.
std::vector<QString> SystemCells(std::vector<std::string> texts, QString name, QString critical) {
  std::vector<QString> cells;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i == 0) {
      cells.push_back(std::move(name));
    } else if (i == kCriticalRoom) {
      // Named where the row has a critical room: its line is given.
      cells.push_back(texts[kCriticalLine].empty() ? QString() : critical);
    } else if (i != kCriticalLine) {
      cells.push_back(Figure(texts[i]));
    }
  }
  return cells;
}

// The rooms' table: its columns by what the table and the schedule give.
class ZoneRoomRows {
 public:
  // What the table shows is settled once, here. Columns and Of then test the same members in the
  // same order, which is what keeps each cell under its own head, so a column added to one must be
  // added to the other at the same place.
  ZoneRoomRows(const schedule::ScheduleDocument& document, const schedule::RateTable& table)
      : place_(PlaceColumnsOf(document.head)),
        classes_(table.hasClasses),
        kinds_(KindsOf(table)),
        tableUnits_(table.units),
        units_(UnitsOf(document)),
        areaUnits_(document.head.columns.areaUnits),
        ez_(document.head.columns.ez.has_value()),
        supply_(document.WithSupply()) {}

  Table Columns() const {
    Table table;
    const auto add = [&table](QString title, double share, Align align) {
      table.columns.push_back({std::move(title), share, align});
    };
    // The shares do not add up to 1. With one rate kind and no optional column they come to 0.46,
    // with everything shown to 1.17.
    add(QStringLiteral("Room"), 0.07, Align::Left);
    if (place_.name) {
      add(QStringLiteral("Room Name"), 0.12, Align::Left);
    }
    if (place_.floor) {
      add(QStringLiteral("Floor"), 0.05, Align::Left);
    }
    if (classes_) {
      add(QStringLiteral("Application Class"), 0.12, Align::Left);
    }
    add(QStringLiteral("Specific Application"), 0.14, Align::Left);
    // The area is headed in the schedule's unit while the rate beside it keeps the table's, so
    // with mixed units the two columns do not multiply to an airflow directly.
    const QString quantities[] = {QStringLiteral("Pz (people)"),
                                  QStringLiteral("Az (") + AreaUnit(areaUnits_) + QLatin1Char(')'),
                                  QStringLiteral("Nr (rooms)")};
    const char* const rates[] = {"Rp", "Ra", "Rr"};
    for (std::size_t kind = 0; kind < 3; ++kind) {
      if (kinds_[kind]) {
        add(quantities[kind], 0.06, Align::Right);
        add(QString::fromLatin1(rates[kind]) + QStringLiteral(" (") + RateUnit(kind, tableUnits_) +
                QLatin1Char(')'),
            0.07, Align::Right);
      }
    }
    if (ez_) {
      add(QStringLiteral("Ez"), 0.04, Align::Right);
    }
    add(QStringLiteral("Vbz (") + FlowName(units_) + QLatin1Char(')'), 0.06, Align::Right);
    add(QStringLiteral("Voz (") + FlowName(units_) + QLatin1Char(')'), 0.06, Align::Right);
    if (supply_) {
      add(QStringLiteral("Vpz (") + FlowName(units_) + QLatin1Char(')'), 0.07, Align::Right);
      add(QStringLiteral("Zpz"), 0.05, Align::Right);
    }
    return table;
  }

  // Only for a room whose airflow is worked out and which has its entry in the rate table: zone
  // and entry are read without a test.
  TableRow Of(const schedule::ScheduleRow& scheduleRow) const {
    const schedule::Room& room = scheduleRow.reading.room;
    const schedule::ZoneAirflow& zone = *room.zone;
    const schedule::RateRow& rates = *room.entry->row;
    TableRow row{RowStyle::Body, {Text(RoomLabel(room))}};
    if (place_.name) {
      row.cells.push_back(Text(FieldOf(scheduleRow.row, place_.name)));
    }
    if (place_.floor) {
      row.cells.push_back(Text(FieldOf(scheduleRow.row, place_.floor)));
    }
    if (classes_) {
      row.cells.push_back(Text(rates.applicationClass));
    }
    row.cells.push_back(Text(rates.specificApplication));
    const mpq_class quantities[] = {zone.people, AreaAsScheduled(zone.area), zone.rooms};
    for (std::size_t kind = 0; kind < 3; ++kind) {
      if (!kinds_[kind]) {
        continue;
      }
      // A kind that the table has but this application lacks still takes its two cells, left
      // empty. Skipping them would shift Vbz, Voz and all that follows under the wrong heads.
      const bool rated = RatedBy(rates, kind);
      row.cells.push_back(rated ? ExactText(quantities[kind]) : QString());
      row.cells.push_back(rated ? RateText(rates.rates[kind]->text) : QString());
    }
    if (ez_) {
      row.cells.push_back(ExactText(zone.ez));
    }
    row.cells.push_back(FlowText(zone.vbzWritten, units_));
    row.cells.push_back(FlowText(zone.vozWritten, units_));
    if (supply_) {
      // The room's own supply is shown exactly, with its decimals; only the sums of supplies are
      // rounded, in SumRow.
      row.cells.push_back(room.supply ? ExactText(schedule::SupplyIn(*room.supply, units_))
                                      : QString());
      const auto zpz = schedule::RoomFraction(room);
      row.cells.push_back(zpz ? QString::fromStdString(schedule::ThreeDecimals(*zpz)) : QString());
    }
    return row;
  }

  // A subtotal or the total: its label runs on over the empty cells before Voz.
  TableRow SumRow(RowStyle style, QString label, const mpq_class& voz, const mpq_class& vpz) const {
    TableRow row{style, {std::move(label)}};
    // Cuts off the columns that get a figure below: Voz, and with supplies Vpz and Zpz too. With
    // people and area rates, supplies and no optional column there are 10 columns; the label is
    // padded to 7 cells, and the three added after it make 10 again. A column placed after Voz
    // must be counted here.
    row.cells.resize(Columns().columns.size() - (supply_ ? 3 : 1));
    row.cells.push_back(FlowText(voz, units_));
    if (supply_) {
      // Rounded once, after the exact supplies are added, so the rooms' decimals are not lost one
      // by one.
      row.cells.push_back(FlowText(schedule::RoundedHalfUp(vpz, units_), units_));
      // Zpz belongs to a single room and has no sum, so its cell stays empty.
      row.cells.emplace_back();
    }
    return row;
  }

 private:
  // The procedure works the area in the table's unit: the schedule's own figure is shown.
  mpq_class AreaAsScheduled(const mpq_class& area) const {
    if (areaUnits_ == tableUnits_) {
      return area;
    }
    // The division undoes the conversion without loss, as the fractions are exact: 1,000 sq.ft.
    // worked as 92.90304 m² comes back as 1,000, not as a figure close to it.
    const mpq_class factor = schedule::SquareMetresPerSquareFoot();
    // Both branches are made mpq_class by hand because GMP's operators return expression objects
    // whose types differ between a product and a quotient, and the conditional needs one type.
    return areaUnits_ == RateUnits::Si ? mpq_class(area * factor) : mpq_class(area / factor);
  }

  PlaceColumns place_;
  bool classes_;
  std::array<bool, 3> kinds_;
  // Three units that can each differ: the rate table's, the output's airflows and the schedule's
  // areas.
  RateUnits tableUnits_;
  RateUnits units_;
  RateUnits areaUnits_;
  bool ez_;
  bool supply_;
};

}  // namespace

// Gives "Office rates (file rates.csv, 12 applications)", or "rates.csv (12 applications)" for a
// table without a name. The folders of the path are dropped.
QString RateTableNamed(const schedule::RateTable& table) {
  const QString file = QFileInfo(QString::fromStdString(table.fileName)).fileName();
  const QString count =
      QString::fromStdString(schedule::Counted(table.rows.size(), "application", "applications"));
  if (table.name.empty()) {
    return file + QStringLiteral(" (") + count + QLatin1Char(')');
  }
  return Text(table.name) + QStringLiteral(" (file ") + file + QStringLiteral(", ") + count +
         QLatin1Char(')');
}

void AddZoneBasis(const schedule::ScheduleDocument& document, const ReportOptions& options,
                  std::vector<Block>& blocks) {
  const schedule::RateTable& table = TableOf(options);
  const std::array<bool, 3> kinds = KindsOf(table);
  const RateUnits units = UnitsOf(document);
  // Lists only the kinds the table has, each with its unit, such as "per person Rp (cfm/person),
  // per area Ra (cfm/sq.ft.)".
  QStringList rates;
  const char* const names[] = {"per person Rp", "per area Ra", "per room Rr"};
  for (std::size_t kind = 0; kind < 3; ++kind) {
    if (kinds[kind]) {
      rates << QString::fromLatin1(names[kind]) + QStringLiteral(" (") +
                   RateUnit(kind, table.units) + QLatin1Char(')');
    }
  }
  // Worded by whether the schedule has the column at all, the same test that decides whether the
  // rooms' table shows Ez.
  const QString ez = document.head.columns.ez
                         ? QStringLiteral(
                               "the zone air distribution effectiveness Ez of the "
                               "schedule's Ez column (1 where it is empty)")
                         : QStringLiteral(
                               "the zone air distribution effectiveness Ez, 1 for "
                               "every room (the schedule gives none)");
  Add(blocks, TextStyle::Heading, QStringLiteral("Basis"));
  // All eight values go in through one arg call, which fills the markers in a single pass. A
  // table's name is free text, and with chained calls a name holding "%2" would have that part
  // replaced by the next value.
  Add(blocks, TextStyle::Body,
      QStringLiteral(
          "Outdoor air per the engineer's rate table %1, its rates as typed there: %2. The "
          "program includes no published edition's rates. Ventilation rate procedure: each "
          "room's breathing-zone outdoor air Vbz = %3 (%8), and its zone outdoor air Voz = "
          "Vbz / Ez, with %4; Vbz and Voz rounded up to %5, outdoor air being never rounded "
          "below what is needed. The airflows worked out are in %6; the rates and areas are as "
          "the table and the schedule give them.%7")
          .arg(RateTableNamed(table), rates.join(QStringLiteral(", ")), Terms(kinds, false), ez,
               units == RateUnits::Si ? QStringLiteral("a tenth of a L/s")
                                      : QStringLiteral("whole cfm"),
               FlowName(units), Conversions(document, table.units, kinds[kArea]), Glossary(kinds)));
  // AddZoneSystems does not make this test itself, so whoever calls it has to.
  if (document.HasSystems()) {
    Add(blocks, TextStyle::Body, SystemsBasis(document, kinds, options.ev));
  }
}

// The systems must come from this document, since their critical rooms are looked up in its rows.
// Table and equations ask WhyNoFigures with the same arguments, so a system that gets no row in
// the first has its reason given in the second.
void AddZoneSystems(const schedule::ScheduleDocument& document,
                    const schedule::ZoneSystems& systems, const ReportOptions& options,
                    std::vector<Block>& blocks) {
  const bool withSupply = document.WithSupply();
  const PlaceColumns place = PlaceColumnsOf(document.head);
  Add(blocks, TextStyle::Heading, QStringLiteral("Systems"));
  Table table;
  // One share for each text of the header, which may have no more than these eleven. The 0 stands
  // at the critical room's line, which gets no column, and keeps the later shares in their places;
  // the others add up to 1.
  constexpr double kShares[] = {0.13, 0.06, 0.07, 0.10, 0.10, 0.07, 0.20, 0, 0.07, 0.07, 0.13};
  const std::vector<std::string> header = schedule::ZoneSystemsHeader(UnitsOf(document));
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (i != kCriticalLine) {
      table.columns.push_back(
          {Text(header[i]), kShares[i], i == 0 || i == kCriticalRoom ? Align::Left : Align::Right});
    }
  }
  // A system with no figures (two diversities, an Ev not above 0) gets no row, as in --systems,
  // and the total is left out; the program prints no such report, but says why here too.
  bool everyOne = true;
  for (const schedule::ZoneSystemFigures& system : systems.Systems()) {
    if (!system.WhyNoFigures(options.ev, withSupply).empty()) {
      everyOne = false;
      continue;
    }
    const schedule::Room* critical = CriticalOf(system, document);
    table.rows.push_back(
        {RowStyle::Body,
         SystemCells(schedule::ZoneSystemRowTexts(system, options.ev, withSupply),
                     SystemName(system.Name(), document),
                     critical != nullptr
                         ? CriticalRoomText(*critical, CriticalNameOf(system, document, place))
                         : QString())});
  }
  if (everyOne) {
    table.rows.push_back(
        {RowStyle::Total,
         SystemCells(schedule::ZoneSystemsTotalTexts(systems.Systems(), options.ev, withSupply),
                     QStringLiteral("Total"), QString())});
  }
  // The table is moved into the block, so it must not be used below.
  blocks.emplace_back(std::in_place_type<Table>, std::move(table));
  Add(blocks, TextStyle::Heading, QStringLiteral("Equations"));
  for (const schedule::ZoneSystemFigures& system : systems.Systems()) {
    const std::string why = system.WhyNoFigures(options.ev, withSupply);
    if (!why.empty()) {
      Add(blocks, TextStyle::Body,
          SystemName(system.Name(), document) + QStringLiteral(": no figures: ") + Text(why));
      continue;
    }
    const ZoneEquationOf of{system, options.ev, withSupply, CriticalOf(system, document),
                            CriticalNameOf(system, document, place)};
    Add(blocks, TextStyle::Body,
        QString::fromStdString(
            WorkedZoneEquation(of, SystemName(system.Name(), document).toStdString())));
  }
}

// Works in two passes: the rooms are first sorted into their systems, then written group by group
// with the sums taken on the way. Groups follow the order of the systems, and rooms within one
// keep the order of the schedule, even where a system's rooms are scattered through it.
void AddZoneRooms(const schedule::ScheduleDocument& document, const schedule::ZoneSystems& systems,
                  const ReportOptions& options, std::vector<Block>& blocks) {
  Add(blocks, TextStyle::Heading, QStringLiteral("Rooms"));
  const ZoneRoomRows rows(document, TableOf(options));
  Table table = rows.Columns();
  const bool bySystem = document.HasSystems();
  const auto& all = systems.Systems();
  // Without systems a single group takes every room and gets neither heading nor subtotal. The
  // pointers lead into document.rows, which must not change until the table is built.
  std::vector<std::vector<const schedule::ScheduleRow*>> grouped(bySystem ? all.size() : 1);
  std::unordered_map<std::string, std::size_t> groupOf;
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Filed by key rather than by name, and looked up below by the key of the room's own system,
    // so spellings that share a key fall into one group.
    groupOf.emplace(schedule::SystemKey(all[i].Name()), i);
  }
  for (const schedule::ScheduleRow& row : document.rows) {
    if (row.reading.kind == schedule::RowKind::Room) {
      // Every room's system must be among the systems given: at throws std::out_of_range for a key
      // that is not there.
      grouped[bySystem ? groupOf.at(schedule::SystemKey(row.reading.room.system)) : 0].push_back(
          &row);
    }
  }
  const RateUnits units = UnitsOf(document);
  // An mpq_class starts at 0, so the sums need no first value.
  mpq_class totalVoz;
  mpq_class totalVpz;
  std::size_t roomCount = 0;
  for (std::size_t i = 0; i < grouped.size(); ++i) {
    if (bySystem) {
      table.rows.push_back(
          {RowStyle::Group, {QStringLiteral("System ") + SystemName(all[i].Name(), document)}});
    }
    mpq_class voz;
    mpq_class vpz;
    for (const schedule::ScheduleRow* room : grouped[i]) {
      table.rows.push_back(rows.Of(*room));
      // Adds the rounded figures that the rows print, so that a reader adding up the column gets
      // the printed sum. Two rooms at 12.3 cfm are written as 13 each and give 26, where rounding
      // up their exact sum of 24.6 would give 25.
      voz += room->reading.room.zone->vozWritten;
      // A room without a supply adds nothing to the sum, and its cell is empty.
      if (room->reading.room.supply) {
        vpz += schedule::SupplyIn(*room->reading.room.supply, units);
      }
    }
    roomCount += grouped[i].size();
    // The totals are added from the groups' unrounded supply sums, so the total of Vpz can differ
    // slightly from the sum of the printed subtotals.
    totalVoz += voz;
    totalVpz += vpz;
    if (bySystem) {
      table.rows.push_back(rows.SumRow(RowStyle::Subtotal,
                                       QStringLiteral("Subtotal ") +
                                           SystemName(all[i].Name(), document) +
                                           QStringLiteral(", ") + RoomsCounted(grouped[i].size()),
                                       voz, vpz));
    }
  }
  // Written with or without systems; without them it is the table's only sum.
  table.rows.push_back(rows.SumRow(
      RowStyle::Total, QStringLiteral("Total, ") + RoomsCounted(roomCount), totalVoz, totalVpz));
  blocks.emplace_back(std::in_place_type<Table>, std::move(table));
}

}  // namespace report
