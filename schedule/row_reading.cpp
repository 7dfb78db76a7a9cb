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

  // The field in any column the row has, past the header's too, blanks at the ends gone.
  std::string_view Raw(std::size_t column) const {
    return column < fields_.size() ? TrimBlanks(fields_[column]) : std::string_view();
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

// The field holds one of the total words as a word of its own, in any case, a colon after it
// allowed: "Grand Total", "Total:", "AHU-1 Subtotal"; not "Totalizer" or "Summit".
bool HasTotalWord(std::string_view text) {
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    while (at < text.size() && isLetter(text[at])) {
      ++at;
    }
    const std::string_view word = text.substr(start, at - start);
    if (std::any_of(std::begin(kTotalWords), std::end(kTotalWords), [word](std::string_view total) {
          return ventilation::EqualsIgnoringAsciiCase(word, total);
        })) {
      return true;
    }
    at = std::max(at, start + 1);
  }
  return false;
}

// A spreadsheet's total: its first field with text, in whatever column, says so, and it names
// no application. Its figures are the spreadsheet's own: they are not read.
bool IsSheetTotal(const RowFields& field, const std::vector<std::size_t>& filled,
                  const Columns& columns) {
  return !filled.empty() && HasTotalWord(field.Raw(filled.front())) &&
         field(columns.specificApplication).empty();
}

// Text that reads as a note and not as a name: a heading ("Notes:") or a sentence of three
// words or more. Room and system names are short ("101", "Room 101", "AHU-1").
bool ReadsAsNote(std::string_view text) {
  return text.ends_with(':') || std::count(text.begin(), text.end(), ' ') >= 2;
}

bool HasDigit(std::string_view text) {
  return std::any_of(text.begin(), text.end(), ventilation::IsDigit);
}

// The one field of a row that holds text alone, where that field gives no class, application or
// quantity: a heading, a note or a room that names nothing else.
std::optional<std::size_t> LoneField(const std::vector<std::size_t>& filled,
                                     const Columns& columns) {
  if (filled.size() != 1) {
    return std::nullopt;
  }
  const std::size_t column = filled.front();
  if (column == columns.applicationClass || column == columns.specificApplication ||
      columns.IsQuantity(column)) {
    return std::nullopt;
  }
  return column;
}

// A section's heading: a lone field without a digit ("FIRST FLOOR"); a room is named by its
// number ("101").
bool IsHeading(const RowFields& field, const std::vector<std::size_t>& filled,
               const Columns& columns) {
  const auto column = LoneField(filled, columns);
  return column && *column != columns.supply && !HasDigit(field.Raw(*column));
}

// A note: text in one field alone, and that field none that a room is read from. The first
// column often holds both rooms and notes, so in the Room and System columns the text decides:
// a row that names only a room or a system is a room without its application.
bool IsNote(const RowFields& field, const std::vector<std::size_t>& filled,
            const Columns& columns) {
  const auto column = LoneField(filled, columns);
  if (!column || *column == columns.supply) {
    return false;
  }
  return (*column != columns.room && *column != columns.system) || ReadsAsNote(field(*column));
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
  RoomReader(const RowFields& field, const Columns& columns, const RowRules& rules, char separator)
      : field_(field), columns_(columns), rules_(rules), separator_(separator) {}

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
      return Bad(error->message,
                 error->aboutClass ? columns_.applicationClass : columns_.specificApplication);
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
    if (auto fault = ReadDesign(room)) {
      return *std::move(fault);
    }
    reading.notes = Notes(room);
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
    const auto quantity = ReadQuantityField(text, "quantity", separator_);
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
    // In cfm, Voz as written is a whole airflow like the built-in table's, compared as it is.
    const bool below = zone.units == RateUnits::Ip ? IsBelow(supply, room.airflow)
                                                   : SupplyIn(supply, zone.units) < zone.vozWritten;
    if (!below) {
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
    const auto read = ReadQuantityField(text, "supply", separator_);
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

  std::optional<RowReading> ReadDesign(Room& room) const {
    const std::string_view text = field_(columns_.design);
    if (text.empty()) {
      return std::nullopt;
    }
    const auto read = ReadQuantityField(text, "design outdoor air", separator_);
    if (const auto* error = std::get_if<std::string>(&read)) {
      return Bad(*error, columns_.design);
    }
    room.design = std::get<ExactDecimal>(read);
    return std::nullopt;
  }

  // What the figures read say beside them: a point that may have grouped thousands.
  std::vector<std::string> Notes(const Room& room) const {
    std::vector<std::string> notes;
    for (const auto column :
         {columns_.QuantityFor(room.entry->rate.Kind), columns_.supply, columns_.design}) {
      if (auto note = ThousandsPointNote(field_(column), separator_)) {
        notes.push_back(*std::move(note));
      }
    }
    return notes;
  }

  const RowFields& field_;
  const Columns& columns_;
  const RowRules& rules_;
  char separator_;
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
  } else if (IsHeading(field, filled, columns)) {
    reading.kind = RowKind::Heading;
  } else if (field.TooWide()) {
    reading = Bad(TooWideMessage(row.fields.size(), columns.count, separator));
  } else {
    reading = RoomReader(field, columns, rules, separator).Read(row.line);
    if (reading.kind == RowKind::Bad && LoneField(filled, columns)) {
      reading.message += " (a heading ends with ':')";
    }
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
  if (room.zone && room.zone->units == RateUnits::Si) {
    return room.zone->vozWritten / SupplyIn(*room.supply, room.zone->units);
  }
  // In cfm a zone's airflow is its Voz as written, whole.
  return mpq_class(room.airflow.Exact()) / room.supply->Rational();
}

}  // namespace schedule
