/*
 * Resolves header titles to column indexes, then reads a row's fields through them, where a
 * missing column gives empty text and not an error. Density is worked from the area's text in
 * exact fractions, rounded only at the end.
 */
#include "report/room_place.h"

#include <gmpxx.h>

#include <initializer_list>

#include "schedule/columns.h"
#include "schedule/display_text.h"
#include "schedule/exact_decimal.h"
#include "schedule/field_text.h"

namespace report {
namespace {

std::optional<std::size_t> Named(const std::vector<std::string>& header,
                                 std::initializer_list<std::string_view> names) {
  // The names are tried in order of preference, whatever the order of the columns: a header of
  // Description, Name gives Name.
  for (const std::string_view name : names) {
    for (std::size_t i = 0; i < header.size(); ++i) {
      if (schedule::NamesColumn(header[i], name)) {
        return i;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

PlaceColumns PlaceColumnsOf(const schedule::ScheduleHead& head) {
  const std::vector<std::string>& header = head.header.fields;
  const auto areaQuantity =
      head.columns.quantityOfKind[static_cast<std::size_t>(ventilation::RateKind::PerArea)];
  // The column the quantities per area come from wins over any title, so that the area shown is
  // the one the rates use.
  return {Named(header, {"Room Name", "Name", "Space Name", "Description"}),
          Named(header, {"Floor", "Level"}),
          areaQuantity ? areaQuantity
                       : Named(header, {"Area (sq.ft.)", "Area (sq ft)", "Area (sq. ft.)",
                                        "Area (SF)", "Area", "Floor Area"})};
}

std::string_view FieldOf(const schedule::CsvRow& row, std::optional<std::size_t> column) {
  // A row may have fewer fields than the header, so the index is checked against this row.
  return column && *column < row.fields.size() ? schedule::TrimBlanks(row.fields[*column])
                                               : std::string_view();
}

std::string_view AreaOf(const schedule::CsvRow& row, const schedule::Room& room,
                        const PlaceColumns& columns) {
  if (!columns.area) {
    return {};
  }
  if (room.entry != nullptr && room.entry->rate.Kind == ventilation::RateKind::PerArea) {
    return room.quantityText;
  }
  return FieldOf(row, columns.area);
}

std::string DensityOf(const schedule::Room& room, std::string_view area) {
  if (room.entry == nullptr || room.entry->rate.Kind != ventilation::RateKind::PerPerson) {
    return {};
  }
  const auto value = schedule::ReadExactDecimal(area);
  if (!value || value->Rational() <= 0) {
    return {};
  }
  // Half up to tenths, on the exact quotient.
  const mpq_class tenths = room.quantity.Rational() * 10000 / value->Rational() + mpq_class(1, 2);
  // The division drops the fraction, which after the added half rounds to the nearest tenth. 10
  // people in 150 sq.ft. give 666.67 + 0.5 = 667.17, so whole is 667, split into 66 and 7: "66.7".
  const mpz_class whole = mpz_class(tenths.get_num() / tenths.get_den());
  const mpz_class units = whole / 10;
  const mpz_class tenth = whole % 10;
  return schedule::Grouped(units.get_str() + "." + tenth.get_str());
}

}  // namespace report
