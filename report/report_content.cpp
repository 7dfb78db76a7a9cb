#include "report/report_content.h"

#include <QHash>
#include <QLatin1StringView>

#include <algorithm>
#include <initializer_list>
#include <optional>

#include <string>
#include <unordered_map>
#include <utility>

#include "report/content_text.h"
#include "report/printed_figures.h"
#include "report/room_place.h"
#include "report/schedule_digest.h"
#include "report/worked_equation.h"
#include "report/zone_content.h"
#include "schedule/air_systems.h"
#include "schedule/columns.h"
#include "schedule/computed_columns.h"
#include "schedule/display_text.h"
#include "schedule/exact_decimal.h"
#include "schedule/field_text.h"
#include "schedule/name_match.h"
#include "schedule/schedule_warnings.h"
#include "schedule/wording.h"
#include "ventilation/rate_table.h"

namespace report {
namespace {

using schedule::DecimalText;
using schedule::Grouped;
using schedule::TitleLine;

// "12 people", "1,200 sq.ft.", and for exactly one, the rate's own unit: "1 person", "1 room".
QString QuantityWithUnit(const schedule::Room& room, const ventilation::RateKindWords& words) {
  const bool one = room.quantity.digits == "1" && room.quantity.exponent == 0;
  const std::string_view rateUnit = words.rateUnit;
  const std::string_view unit = one ? rateUnit.substr(rateUnit.find('/') + 1) : words.quantityUnit;
  return Figure(room.quantityText) + QLatin1Char(' ') +
         QString::fromUtf8(unit.data(), static_cast<qsizetype>(unit.size()));
}

// The value of the title row with one of these labels, such as "2" of "Revision,2": its
// fields after the label, as TitleLine joins them.
std::optional<QString> TitleValue(const schedule::ScheduleDocument& document,
                                  std::initializer_list<std::string_view> labels) {
  for (const schedule::CsvRow& row : document.head.titles) {
    if (row.fields.size() < 2 ||
        std::none_of(labels.begin(), labels.end(), [&row](std::string_view label) {
          return schedule::NamesColumn(row.fields.front(), label);
        })) {
      continue;
    }
    QString value;
    for (auto field = row.fields.begin() + 1; field != row.fields.end(); ++field) {
      const std::string_view shown = schedule::TrimBlanks(*field);
      if (!shown.empty()) {
        value += (value.isEmpty() ? QString() : QStringLiteral(", ")) + Text(shown);
      }
    }
    if (!value.isEmpty()) {
      return value;
    }
  }
  return std::nullopt;
}

std::optional<QString> TitleDate(const schedule::ScheduleDocument& document) {
  return TitleValue(document, {"Date", "Date of Calculation"});
}

// The day of the calculation: the title rows' own where they give one, else the day printed.
QString DateOf(const schedule::ScheduleDocument& document, const ReportOptions& options) {
  return TitleDate(document).value_or(options.date.toString(Qt::ISODate));
}

// "schedule.csv (4 rooms, SHA-256 3a7bd3e2360a)": the paper names the file it came from.
QString ScheduleLine(const schedule::ScheduleDocument& document, const ReportOptions& options) {
  QString line = options.scheduleName + QStringLiteral(" (") + RoomsCounted(document.Rooms());
  if (!options.scheduleSha256.isEmpty()) {
    line += QStringLiteral(", SHA-256 ") + ShortDigest(options.scheduleSha256);
  }
  return line + QLatin1Char(')');
}

void AddProjectBlock(const schedule::ScheduleDocument& document, const ReportOptions& options,
                     std::vector<Block>& blocks) {
  Add(blocks, TextStyle::Title, QStringLiteral("Outdoor Air Ventilation Calculation"));
  for (const schedule::CsvRow& row : document.head.titles) {
    if (const auto line = TitleLine(row.fields)) {
      Add(blocks, TextStyle::Body, Text(*line));
    }
  }
  Add(blocks, TextStyle::Body, QStringLiteral("Schedule: ") + ScheduleLine(document, options));
  if (!TitleDate(document)) {
    Add(blocks, TextStyle::Body, QStringLiteral("Date: ") + options.date.toString(Qt::ISODate));
  }
  Add(blocks, TextStyle::Body, QStringLiteral("Program: ") + options.program);
}

// The rates: the program's table of Standard 62-1989, or the engineer's own in its shape.
QString RatesSource(const ReportOptions& options) {
  if (options.rates) {
    return QStringLiteral(
               "the engineer's rate table %1 in the shape of the program's table, "
               "by the procedure of ASHRAE Standard 62-1989")
        .arg(RateTableNamed(*options.rates->Source()));
  }
  return QStringLiteral(
             "ASHRAE Standard 62-1989, Ventilation for Acceptable Indoor Air Quality, "
             "Table 2 (the program's table: %1 specific applications in %2 classes)")
      .arg(schedule::RateLookup::Table().Entries().size())
      .arg(ventilation::GetApplicationClasses().size());
}

void AddBasis(const schedule::ScheduleDocument& document, const ReportOptions& options,
              std::vector<Block>& blocks) {
  Add(blocks, TextStyle::Heading, QStringLiteral("Basis"));
  Add(blocks, TextStyle::Body,
      QStringLiteral("Outdoor air per %1. Each room's outdoor air Voz is its quantity times the "
                     "rate of its specific application, in whole cfm (the whole part of the "
                     "exact product). Units are inch-pound: cfm, sq.ft.")
          .arg(RatesSource(options)));
  if (document.HasSystems()) {
    Add(blocks, TextStyle::Body,
        QStringLiteral(
            "Systems: Equation 6-1 (section 6.1.3.1) for multiple spaces, Y = X / (1 + X - Z), "
            "where X = Von / Vst is the system's outdoor air over its supply air and Z = Voz / "
            "Vsz is that of its critical room (the room with the largest); the outdoor air "
            "intake Vot = Y x Vst = Von / (1 + X - Z), rounded up to whole cfm. The equation "
            "assumes that every room of a system receives supply air of one outdoor-air "
            "fraction (a single-duct system with mixed supply)."));
  }
}

// The columns of the systems table: those of --systems but the critical room's line, which
// the CSV gives for a spreadsheet; the report names the room as the drawings do.
constexpr std::size_t kCriticalLine = 6;
constexpr std::size_t kSystemColumns = std::size(schedule::kSystemsHeader) - 1;

// The design outdoor air less the intake, grouped, and where it falls short, said so.
QString MarginText(const schedule::SystemRow& system) {
  const mpq_class margin = *system.margin;
  const QString figure = Figure(schedule::WholeHalfUp(margin < 0 ? mpq_class(-margin) : margin));
  if (!system.BelowIntake()) {
    return figure;
  }
  return QStringLiteral("-") + figure + QStringLiteral(", below the intake");
}

// A system's cells in the systems table: the figures grouped by thousands, the ratios to
// three places.
std::vector<QString> SystemCells(const schedule::SystemRow& system, QString name,
                                 std::string_view criticalName) {
  std::vector<QString> cells = {std::move(name), Figure(std::to_string(system.rooms)),
                                Figure(system.outdoorAir.Text())};
  if (!system.supply) {
    return cells;  // without supplies, only the rooms and their outdoor air have figures
  }
  cells.push_back(Figure(schedule::WholeHalfUp(*system.supply)));
  if (system.fractions) {
    const schedule::SystemRow::Fractions& fractions = *system.fractions;
    cells.push_back(Figure(schedule::ThreeDecimals(fractions.x)));
    cells.push_back(CriticalRoomText(fractions.critical.room, criticalName));
    cells.push_back(Figure(schedule::ThreeDecimals(fractions.z)));
    cells.push_back(Figure(schedule::ThreeDecimals(fractions.y)));
  }
  cells.resize(kSystemColumns - 1);
  cells.push_back(Figure(system.intake.get_str()));
  if (system.designColumn) {
    cells.push_back(system.design ? Figure(schedule::WholeHalfUp(*system.design)) : QString());
    cells.push_back(system.margin ? MarginText(system) : QString());
  }
  return cells;
}

std::vector<QString> TotalCells(const schedule::SystemsTotal& total) {
  std::vector<QString> cells = {QStringLiteral("Total"), Figure(std::to_string(total.rooms)),
                                Figure(total.outdoorAir.Text())};
  if (!total.supply) {
    return cells;
  }
  cells.push_back(Figure(schedule::WholeHalfUp(*total.supply)));
  cells.resize(kSystemColumns - 1);
  cells.push_back(Figure(total.intake->get_str()));
  if (total.designColumn) {
    cells.resize(cells.size() + std::size(schedule::kDesignSystemColumns));
  }
  return cells;
}

// The name of a system's critical room from the schedule's room-name column; empty without.
std::string_view CriticalName(const schedule::SystemRow& system,
                              const schedule::ScheduleDocument& document,
                              const PlaceColumns& place) {
  if (!system.fractions || system.fractions->critical.id >= document.rows.size()) {
    return {};
  }
  return FieldOf(document.rows[system.fractions->critical.id].row, place.name);
}

void AddSystems(const schedule::ScheduleDocument& document, const schedule::AirSystems& systems,
                std::vector<Block>& blocks) {
  const bool withSupply = systems.WithSupply();
  const PlaceColumns place = PlaceColumnsOf(document.head);
  Add(blocks, TextStyle::Heading, QStringLiteral("Systems"));
  // Without supplies, only the system, its rooms and their outdoor air have figures.
  const std::size_t columns = withSupply ? std::size(schedule::kSystemsHeader) : 3;
  Table table;
  // Shares of the width left over once every column holds its longest text.
  constexpr double kShares[] = {0.13, 0.07, 0.10, 0.10, 0.08, 0.20, 0, 0.08, 0.08, 0.16};
  constexpr double kSharesWithoutSupply[] = {0.40, 0.25, 0.35};
  constexpr bool kNumber[] = {false, true, true, true, true, false, true, true, true, true};
  // The design outdoor air and the margin take a fifth of the width, where they are given.
  const bool withDesign = withSupply && systems.WithDesign();
  const double scale = withDesign ? 0.8 : 1.0;
  for (std::size_t i = 0; i < columns; ++i) {
    if (withSupply && i == kCriticalLine) {
      continue;
    }
    table.columns.push_back({Text(schedule::kSystemsHeader[i]),
                             withSupply ? kShares[i] * scale : kSharesWithoutSupply[i],
                             kNumber[i] ? Align::Right : Align::Left});
  }
  if (withDesign) {
    table.columns.push_back({Text(schedule::kDesignSystemColumns[0]), 0.08, Align::Right});
    table.columns.push_back({Text(schedule::kDesignSystemColumns[1]), 0.12, Align::Right});
  }
  std::vector<schedule::SystemRow> rows;
  for (const schedule::SystemFigures& system : systems.Systems()) {
    rows.push_back(schedule::RowOf(system, withSupply, withDesign));
    const schedule::SystemRow& row = rows.back();
    table.rows.push_back({RowStyle::Body, SystemCells(row, SystemName(row.name, document),
                                                      CriticalName(row, document, place))});
  }
  table.rows.push_back(
      {RowStyle::Total, TotalCells(schedule::TotalOf(systems.Systems(), withSupply, withDesign))});
  blocks.emplace_back(std::in_place_type<Table>, std::move(table));
  Add(blocks, TextStyle::Heading, QStringLiteral("Equations"));
  for (const schedule::SystemRow& row : rows) {
    Add(blocks, TextStyle::Body,
        QString::fromStdString(WorkedEquation(row, SystemName(row.name, document).toStdString(),
                                              CriticalName(row, document, place))));
  }
}

// The rooms' columns: the schedule's room name and floor where it has them, the area where it
// has an area column, with the occupant density of the rooms rated per person.
Table RoomsTable(bool withSupply, const PlaceColumns& place) {
  Table table;
  const auto add = [&table](const char* title, double share, Align align) {
    table.columns.push_back({QString::fromLatin1(title), share, align});
  };
  add("Room", 0.08, Align::Left);
  if (place.name) {
    add("Room Name", 0.14, Align::Left);
  }
  if (place.floor) {
    add("Floor", 0.05, Align::Left);
  }
  add("Application Class", 0.14, Align::Left);
  add("Specific Application", 0.16, Align::Left);
  add("Quantity", 0.09, Align::Right);
  if (place.area) {
    add("Area (sq.ft.)", 0.07, Align::Right);
    add("People per 1,000 sq.ft.", 0.07, Align::Right);
  }
  add("Rate", 0.09, Align::Right);
  add("Outdoor Air (cfm)", 0.08, Align::Right);
  if (withSupply) {
    add("Supply Air (cfm)", 0.08, Align::Right);
    add("Z", 0.05, Align::Right);
  }
  return table;
}

// The texts of one room that do not depend on the room alone are looked up once: a schedule of
// thousands of rooms names a few dozen applications.
class RoomRows {
 public:
  RoomRows(bool withSupply, const PlaceColumns& place) : withSupply_(withSupply), place_(place) {}

  TableRow Of(const schedule::ScheduleRow& scheduleRow) {
    const schedule::Room& room = scheduleRow.reading.room;
    const schedule::TableEntry& entry = *room.entry;
    const ventilation::RateKindWords& words = ventilation::WordsOf(entry.rate.Kind);
    TableRow row{RowStyle::Body, {Text(RoomLabel(room))}};
    if (place_.name) {
      row.cells.push_back(Text(FieldOf(scheduleRow.row, place_.name)));
    }
    if (place_.floor) {
      row.cells.push_back(Text(FieldOf(scheduleRow.row, place_.floor)));
    }
    row.cells.push_back(Cached(entry.applicationClass));
    row.cells.push_back(Cached(entry.specificApplication));
    row.cells.push_back(Shared(QuantityWithUnit(room, words)));
    if (place_.area) {
      const std::string_view area = AreaOf(scheduleRow.row, room, place_);
      row.cells.push_back(Figure(area));
      row.cells.push_back(QString::fromStdString(DensityOf(room, area)));
    }
    row.cells.push_back(
        Shared(RateText(entry.rate.RateText) + QLatin1Char(' ') + Cached(words.rateUnit)));
    row.cells.push_back(Shared(Figure(room.airflow.Text())));
    if (withSupply_) {
      row.cells.push_back(room.supply ? Shared(QString::fromStdString(DecimalText(*room.supply)))
                                      : QString());
      row.cells.push_back(Shared(QString::fromStdString(schedule::ZText(room))));
    }
    return row;
  }

 private:
  // The table's names live as long as the program: their QStrings are shared, not copied.
  const QString& Cached(std::string_view text) {
    auto found = texts_.find(text);
    if (found == texts_.end()) {
      found = texts_.emplace(text, Text(text)).first;
    }
    return found->second;
  }

  // A figure as one text shared by every room that has it: a schedule's quantities, rates,
  // airflows and fractions repeat from room to room, and a table of 100,000 rooms holds each
  // once. Past so many, the figures are the rooms' own and kept as they are.
  QString Shared(QString text) {
    constexpr qsizetype kMostShared = 50'000;
    const auto found = figures_.constFind(text);
    if (found != figures_.constEnd()) {
      return *found;
    }
    if (figures_.size() < kMostShared) {
      figures_.insert(text, text);
    }
    return text;
  }

  // A rate below 1 with its leading zero, as a reviewer writes it: ".05" is printed "0.05".
  QString RateText(std::string_view rate) {
    const QString& text = Cached(rate);
    return text.startsWith(QLatin1Char('.')) ? QLatin1Char('0') + text : text;
  }

  bool withSupply_;
  PlaceColumns place_;
  std::unordered_map<std::string_view, QString> texts_;
  QHash<QString, QString> figures_;
};

// A subtotal or the total: its label runs on over the empty cells after it.
TableRow SumRow(RowStyle style, QString label, const schedule::WholeCfm& outdoorAir,
                const QString& supply, bool withSupply, const PlaceColumns& place) {
  TableRow row{style, {std::move(label), {}, {}, {}, {}}};
  const int more = (place.name ? 1 : 0) + (place.floor ? 1 : 0) + (place.area ? 2 : 0);
  row.cells.resize(row.cells.size() + static_cast<std::size_t>(more));
  row.cells.push_back(Figure(outdoorAir.Text()));
  if (withSupply) {
    row.cells.push_back(supply);
    row.cells.emplace_back();
  }
  return row;
}

void AddRooms(const schedule::ScheduleDocument& document, const schedule::AirSystems& airSystems,
              std::vector<Block>& blocks) {
  const bool withSupply = airSystems.WithSupply();
  Add(blocks, TextStyle::Heading, QStringLiteral("Rooms"));
  const PlaceColumns place = PlaceColumnsOf(document.head);
  Table table = RoomsTable(withSupply, place);
  RoomRows rows(withSupply, place);
  const auto& systems = airSystems.Systems();
  // The rooms of each system, in the order the systems first appear.
  std::vector<std::vector<const schedule::ScheduleRow*>> grouped(
      document.HasSystems() ? systems.size() : 1);
  std::unordered_map<std::string, std::size_t> groupOf;
  for (std::size_t i = 0; i < systems.size(); ++i) {
    groupOf.emplace(schedule::SystemKey(systems[i].Name()), i);
  }
  for (const schedule::ScheduleRow& row : document.rows) {
    if (row.reading.kind == schedule::RowKind::Room) {
      const schedule::Room& room = row.reading.room;
      grouped[document.HasSystems() ? groupOf.at(schedule::SystemKey(room.system)) : 0].push_back(
          &row);
    }
  }
  std::size_t roomCount = 0;
  for (std::size_t i = 0; i < grouped.size(); ++i) {
    if (document.HasSystems()) {
      table.rows.push_back(
          {RowStyle::Group, {QStringLiteral("System ") + SystemName(systems[i].Name(), document)}});
    }
    for (const schedule::ScheduleRow* room : grouped[i]) {
      table.rows.push_back(rows.Of(*room));
    }
    roomCount += grouped[i].size();
    if (document.HasSystems()) {
      const schedule::SystemFigures& system = systems[i];
      table.rows.push_back(
          SumRow(RowStyle::Subtotal,
                 QStringLiteral("Subtotal ") + SystemName(system.Name(), document) +
                     QStringLiteral(", ") + RoomsCounted(system.Rooms()),
                 system.OutdoorAir(),
                 withSupply ? Figure(schedule::WholeHalfUp(system.Supply())) : QString(),
                 withSupply, place));
    }
  }
  const schedule::SystemsTotal total = schedule::TotalOf(systems, withSupply);
  table.rows.push_back(SumRow(
      RowStyle::Total, QStringLiteral("Total, ") + RoomsCounted(roomCount), document.TotalAirflow(),
      total.supply ? Figure(schedule::WholeHalfUp(*total.supply)) : QString(), withSupply, place));
  blocks.emplace_back(std::in_place_type<Table>, std::move(table));
}

// The rows that are notes, as they stand, then what the schedule holds that is often a slip (a
// room of 0 cfm, a room named twice, a system of nearly all outdoor air or short of its design);
// a spreadsheet's total is left out, for the report writes its own.
void AddNotes(const schedule::ScheduleDocument& document, const schedule::AirSystems& systems,
              std::vector<Block>& blocks) {
  bool headed = false;
  for (const schedule::ScheduleRow& row : document.rows) {
    if (row.reading.kind != schedule::RowKind::Note) {
      continue;
    }
    QString text;
    for (const std::string& field : row.row.fields) {
      const std::string_view shown = schedule::TrimBlanks(field);
      if (!shown.empty()) {
        text += (text.isEmpty() ? QString() : QStringLiteral("  ")) + Text(shown);
      }
    }
    if (!std::exchange(headed, true)) {
      Add(blocks, TextStyle::Heading, QStringLiteral("Notes"));
    }
    Add(blocks, TextStyle::Body, text);
  }
  for (const std::string& warning : schedule::ScheduleWarnings(document, systems)) {
    if (!std::exchange(headed, true)) {
      Add(blocks, TextStyle::Heading, QStringLiteral("Notes"));
    }
    Add(blocks, TextStyle::Body, Text(warning));
  }
}

QString TitleOf(const schedule::ScheduleDocument& document, const ReportOptions& options) {
  for (const schedule::CsvRow& row : document.head.titles) {
    if (const auto line = TitleLine(row.fields)) {
      return Text(*line);
    }
  }
  return options.scheduleName;
}

}  // namespace

ReportContent ReportContentOf(const schedule::ScheduleDocument& document,
                              const ReportOptions& options) {
  // Each page names the schedule, its revision where the title rows give one, and the day.
  QString foot = options.scheduleName;
  if (const auto revision = TitleValue(document, {"Revision", "Rev", "Rev."})) {
    foot += QStringLiteral(", Revision ") + *revision;
  }
  ReportContent content{
      TitleOf(document, options), foot + QStringLiteral(", ") + DateOf(document, options), {}};
  AddProjectBlock(document, options, content.blocks);
  const schedule::AirSystems systems = schedule::SystemsOf(document);
  if (options.rates && options.rates->Source()->shape == schedule::RateShape::Combined) {
    AddZoneBasis(document, options, content.blocks);
    const schedule::ZoneSystems zoneSystems = schedule::ZoneSystemsOf(document);
    if (document.HasSystems()) {
      AddZoneSystems(document, zoneSystems, options, content.blocks);
    }
    AddZoneRooms(document, zoneSystems, options, content.blocks);
  } else {
    AddBasis(document, options, content.blocks);
    if (document.HasSystems()) {
      AddSystems(document, systems, content.blocks);
    }
    AddRooms(document, systems, content.blocks);
  }
  AddNotes(document, systems, content.blocks);
  content.blocks.emplace_back(
      std::in_place_type<SignOff>,
      SignOff{QStringLiteral("Sign-off"),
              {QStringLiteral("Prepared by"), QStringLiteral("Checked by"), QStringLiteral("Date")},
              QStringLiteral("Engineer's seal")});
  return content;
}

}  // namespace report
