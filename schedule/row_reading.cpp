#include "schedule/row_reading.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "schedule/field_text.h"
#include "schedule/quantity_field.h"
#include "schedule/wording.h"
#include "schedule/zone_reading.h"
#include "ventilation/text.h"

namespace schedule {
namespace {

// The words a spreadsheet's own total row starts with.
constexpr std::string_view kTotalWords[] = {"Total", "Totals", "Subtotal", "Sum"};

// The fields of one row as the header's columns see them.
class RowFields {
 public:
  RowFields(const CsvRow& row, const Columns& columns)
      : fields_(row.fields), width_(std::min(row.fields.size(), columns.count)) {}

  // The field in a column, blanks at the ends gone; empty where the row stops short of it.
  std::string_view operator()(std::optional<std::size_t> column) const {
    return column && *column < width_ ? TrimBlanks(fields_[*column]) : std::string_view();
  }

  // Spreadsheets write empty fields past the header's width: they are no more than that.
  bool TooWide() const {
    return std::any_of(fields_.begin() + static_cast<std::ptrdiff_t>(width_), fields_.end(),
                       [](const std::string& extra) { return !TrimBlanks(extra).empty(); });
  }

  // The columns whose fields hold text.
  std::vector<std::size_t> Filled() const {
    std::vector<std::size_t> filled;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (!TrimBlanks(fields_[i]).empty()) {
        filled.push_back(i);
      }
    }
    return filled;
  }

 private:
  const std::vector<std::string>& fields_;
  std::size_t width_;
};

bool IsComputedColumn(const Columns& columns, std::size_t column) {
  return std::find(columns.kept.begin(), columns.kept.end(), column) == columns.kept.end();
}

// An earlier run's total: "Total" in the first field and nothing else outside the computed
// columns, whichever column comes first.
bool IsEarlierTotal(const RowFields& field, const std::vector<std::size_t>& filled,
                    const Columns& columns) {
  if (filled.empty() || filled.front() != 0 ||
      !ventilation::EqualsIgnoringAsciiCase(field(std::size_t{0}), "Total")) {
    return false;
  }
  return std::all_of(filled.begin() + 1, filled.end(), [&columns](std::size_t column) {
    return column < columns.count && IsComputedColumn(columns, column);
  });
}

// A spreadsheet's total: its first field with text says so, and it names no application.
bool IsSheetTotal(const RowFields& field, const std::vector<std::size_t>& filled,
                  const Columns& columns) {
  if (filled.empty() || filled.front() >= columns.count) {
    return false;
  }
  const std::string_view first = field(filled.front());
  const bool totalWord = std::any_of(
      std::begin(kTotalWords), std::end(kTotalWords),
      [first](std::string_view word) { return ventilation::EqualsIgnoringAsciiCase(first, word); });
  return totalWord && field(columns.specificApplication).empty() &&
         (field(columns.applicationClass).empty() || filled.front() == columns.applicationClass);
}

// Text that reads as a note and not as a name: a heading ("Notes:") or a sentence of three
// words or more. Room and system names are short ("101", "Room 101", "AHU-1").
bool ReadsAsNote(std::string_view text) {
  return text.ends_with(':') || std::count(text.begin(), text.end(), ' ') >= 2;
}

// A note: text in one field alone, and that field none that a room is read from. The first
// column often holds both rooms and notes, so in the Room and System columns the text decides:
// a row that names only a room or a system is a room without its application.
bool IsNote(const RowFields& field, const std::vector<std::size_t>& filled,
            const Columns& columns) {
  if (filled.size() != 1) {
    return false;
  }
  const std::size_t column = filled.front();
  if (column == columns.applicationClass || column == columns.specificApplication ||
      columns.IsQuantity(column) || column == columns.supply) {
    return false;
  }
  return (column != columns.room && column != columns.system) || ReadsAsNote(field(column));
}

std::string NotUtf8(std::string_view column) {
  return Quoted(column) + " is not UTF-8 text: save the file as CSV UTF-8";
}

std::string TooWideMessage(std::size_t fields, std::size_t headerFields, char separator) {
  std::string message = "the row has " + std::to_string(fields) + " fields, the header " +
                        std::to_string(headerFields) + ": quote a field that holds the separator";
  if (separator == ',') {
    message += " (a class such as Hotels,Motels,Resorts,Dormitories holds commas: quote it)";
  }
  return message;
}

RowReading Bad(std::string message, std::optional<std::size_t> column = std::nullopt) {
  RowReading reading;
  reading.kind = RowKind::Bad;
  reading.message = std::move(message);
  reading.column = column;
  return reading;
}

class RoomReader {
 public:
  RoomReader(const RowFields& field, const Columns& columns, const RowRules& rules)
      : field_(field), columns_(columns), rules_(rules) {}

  RowReading Read(long line) {
    RowReading reading;
    reading.kind = RowKind::Room;
    Room& room = reading.room;
    room.line = line;
    for (const auto& [column, name] :
         {std::pair{std::optional(columns_.applicationClass), kClassColumn},
          std::pair{std::optional(columns_.specificApplication), kSpecificColumn},
          std::pair{columns_.system, kSystemColumn}}) {
      if (!IsUtf8(field_(column))) {
        return Bad(NotUtf8(name), column);
      }
    }
    const RateLookup& rates = rules_.rates != nullptr ? *rules_.rates : RateLookup::Table();
    const auto found =
        rates.Find(field_(columns_.applicationClass), field_(columns_.specificApplication));
    if (const auto* error = std::get_if<NameError>(&found)) {
      return Bad(error->message, columns_.specificApplication);
    }
    room.entry = std::get<const TableEntry*>(found);
    if (columns_.combined) {
      if (auto fault = ReadZoneAirflow(room, *rates.Source())) {
        return *std::move(fault);
      }
    } else if (auto fault = ReadAirflow(room)) {
      return *std::move(fault);
    }
    if (auto fault = ReadSupply(room)) {
      return *std::move(fault);
    }
    room.name = field_(columns_.room);
    room.system = field_(columns_.system);
    return reading;
  }

 private:
  std::optional<RowReading> ReadAirflow(Room& room) const {
    const TableEntry& entry = *room.entry;
    const ventilation::RateKindWords& words = ventilation::WordsOf(entry.rate.Kind);
    const auto column = columns_.QuantityFor(entry.rate.Kind);
    const std::string_view text = field_(column);
    if (!columns_.quantity && text.empty()) {
      return Bad(std::string(entry.specificApplication) + " is rated " + std::string(words.basis) +
                     ": give " + std::string(words.quantityColumn),
                 column);
    }
    if (!IsUtf8(text)) {
      return Bad(NotUtf8(columns_.quantity ? kQuantityColumn : words.quantityColumn), column);
    }
    const auto quantity = ReadQuantityField(text);
    if (const auto* error = std::get_if<std::string>(&quantity)) {
      return Bad(*error, column);
    }
    const ExactDecimal& value = std::get<ExactDecimal>(quantity);
    const auto airflow = WholeProduct(value, entry.rateValue);
    if (!airflow) {
      return Bad("the airflow of quantity " + Quoted(text) + " at " +
                     std::string(entry.rate.RateText) + " cfm " + std::string(words.basis) +
                     " is beyond the range of numbers",
                 column);
    }
    room.quantityText = text;
    room.quantity = value;
    room.airflow = *airflow;
    return std::nullopt;
  }

  std::optional<RowReading> ReadZoneAirflow(Room& room, const RateTable& table) const {
    ZoneReading read =
        ReadZone(*room.entry, table.units, columns_,
                 [this](std::optional<std::size_t> column) { return field_(column); });
    if (!read.zone) {
      return Bad(std::move(read.message), read.column);
    }
    room.airflow = WholeCfm(mpz_class(read.zone->vozWritten));
    room.zone = std::move(read.zone);
    return std::nullopt;
  }

  // A room by a table of the combined shape: its supply, in cfm, against Voz as written.
  std::optional<RowReading> CheckZoneSupply(const Room& room, const ExactDecimal& supply,
                                            std::string_view text) const {
    const ZoneAirflow& zone = *room.zone;
    if (SupplyIn(supply, zone.units) >= zone.vozWritten) {
      return std::nullopt;
    }
    return Bad("supply " + std::string(text) + " cfm is below the room's outdoor air " +
                   AirflowText(zone.vozWritten, zone.units) + " " +
                   std::string(FlowUnit(zone.units)),
               columns_.supply);
  }

  std::optional<RowReading> ReadSupply(Room& room) const {
    if (!columns_.supply) {
      return std::nullopt;
    }
    const std::string_view text = field_(columns_.supply);
    if (text.empty() && !rules_.supplyRequired) {
      return std::nullopt;
    }
    const auto read = ReadQuantityField(text, "supply");
    if (const auto* error = std::get_if<std::string>(&read)) {
      return Bad(*error, columns_.supply);
    }
    ExactDecimal supply = std::get<ExactDecimal>(read);
    if (room.zone) {
      if (auto fault = CheckZoneSupply(room, supply, text)) {
        return fault;
      }
    } else if (IsBelow(supply, room.airflow)) {
      return Bad("supply " + std::string(text) + " cfm is below the room's outdoor air " +
                     room.airflow.Text() + " cfm",
                 columns_.supply);
    }
    room.supply = std::move(supply);
    return std::nullopt;
  }

  const RowFields& field_;
  const Columns& columns_;
  const RowRules& rules_;
};

}  // namespace

RowReading ReadRow(const CsvRow& row, const Columns& columns, char separator,
                   const RowRules& rules) {
  const RowFields field(row, columns);
  const std::vector<std::size_t> filled = field.Filled();
  RowReading reading;
  if (filled.empty()) {
    return reading;
  }
  if (IsEarlierTotal(field, filled, columns)) {
    reading.kind = RowKind::EarlierTotal;
  } else if (IsSheetTotal(field, filled, columns)) {
    reading.kind = RowKind::SheetTotal;
  } else if (IsNote(field, filled, columns)) {
    reading.kind = RowKind::Note;
  } else if (field.TooWide()) {
    reading = Bad(TooWideMessage(row.fields.size(), columns.count, separator));
  } else {
    reading = RoomReader(field, columns, rules).Read(row.line);
  }
  if (reading.kind == RowKind::Bad) {
    // Where it stands and what it belongs to, so that its system is known to lack a room.
    reading.room.line = row.line;
    reading.room.name = field(columns.room);
    reading.room.system = field(columns.system);
  }
  return reading;
}

HeaderRules HeaderRulesOf(const RowRules& rules) {
  const RateTable* table = rules.rates != nullptr ? rules.rates->Source() : nullptr;
  if (table == nullptr || table->shape != RateShape::Combined) {
    return {};
  }
  return HeaderRules{.combined = true, .units = rules.units.value_or(table->units)};
}

std::optional<mpq_class> RoomFraction(const Room& room) {
  if (!room.supply || room.supply->digits.empty()) {
    return std::nullopt;
  }
  if (room.zone) {
    return room.zone->vozWritten / SupplyIn(*room.supply, room.zone->units);
  }
  return mpq_class(room.airflow.Exact()) / room.supply->Rational();
}

}  // namespace schedule
