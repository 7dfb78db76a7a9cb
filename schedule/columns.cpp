#include "schedule/columns.h"

#include <algorithm>

#include "schedule/field_text.h"
#include "schedule/wording.h"
#include "ventilation/text.h"

namespace schedule {
namespace {

using ventilation::RateKind;

constexpr RateKind kKinds[] = {RateKind::PerPerson, RateKind::PerArea, RateKind::PerRoom};
// A shorter name that a modelling tool's export may give the area.
constexpr std::string_view kAreaShort = "Area";

// The rate kind whose quantity the field names as a column of its own.
std::optional<RateKind> QuantityKindNamed(std::string_view field) {
  for (const RateKind kind : kKinds) {
    if (NamesColumn(field, ventilation::WordsOf(kind).quantityColumn)) {
      return kind;
    }
  }
  if (NamesColumn(field, kAreaShort)) {
    return RateKind::PerArea;
  }
  return std::nullopt;
}

bool Names(const std::vector<std::string>& fields, std::string_view column) {
  return std::any_of(fields.begin(), fields.end(),
                     [column](const std::string& field) { return NamesColumn(field, column); });
}

bool NamesQuantity(const std::vector<std::string>& fields) {
  return Names(fields, kQuantityColumn) ||
         std::any_of(fields.begin(), fields.end(),
                     [](const std::string& field) { return QuantityKindNamed(field).has_value(); });
}

bool IsComputed(std::string_view field) {
  return std::any_of(std::begin(kComputedColumns), std::end(kComputedColumns),
                     [field](std::string_view name) { return NamesColumn(field, name); });
}

// Records where a column stands: false when it stood there already.
bool Place(std::optional<std::size_t>& column, std::size_t at) {
  if (column) {
    return false;
  }
  column = at;
  return true;
}

}  // namespace

std::optional<std::size_t> Columns::QuantityFor(RateKind kind) const {
  return quantity ? quantity : quantityOfKind[static_cast<std::size_t>(kind)];
}

bool NamesColumn(std::string_view field, std::string_view column) {
  return ventilation::EqualsIgnoringAsciiCase(TrimBlanks(field), column);
}

bool IsHeader(const std::vector<std::string>& fields) {
  return Names(fields, kClassColumn) && Names(fields, kSpecificColumn) && NamesQuantity(fields);
}

std::variant<Columns, std::string> ReadHeader(const std::vector<std::string>& fields) {
  Columns columns;
  columns.count = fields.size();
  std::optional<std::size_t> applicationClass;
  std::optional<std::size_t> specificApplication;
  const std::pair<std::string_view, std::optional<std::size_t>*> named[] = {
      {kClassColumn, &applicationClass},    {kSpecificColumn, &specificApplication},
      {kQuantityColumn, &columns.quantity}, {kSystemColumn, &columns.system},
      {kSupplyColumn, &columns.supply},
  };
  std::array<std::optional<std::size_t>, 3> ofKind;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (IsComputed(fields[i])) {
      continue;  // an earlier run's: computed again
    }
    for (const auto& [name, column] : named) {
      if (NamesColumn(fields[i], name) && !Place(*column, i)) {
        return "the header names the column " + Quoted(name) + " twice";
      }
    }
    if (const auto kind = QuantityKindNamed(fields[i])) {
      if (!Place(ofKind[static_cast<std::size_t>(*kind)], i)) {
        return "the header names the column " + Quoted(ventilation::WordsOf(*kind).quantityColumn) +
               " twice";
      }
    }
    columns.kept.push_back(i);
  }
  if (!applicationClass || !specificApplication || !NamesQuantity(fields)) {
    return std::string("the header lacks a column that a schedule needs");
  }
  columns.applicationClass = *applicationClass;
  columns.specificApplication = *specificApplication;
  // Beside a Quantity column, the columns of one basis are ordinary columns.
  if (!columns.quantity) {
    columns.quantityOfKind = ofKind;
  }
  return columns;
}

std::string NoHeaderMessage(const std::vector<std::string>& firstRow, std::size_t rowsLookedAt) {
  std::vector<std::string> missing;
  for (const std::string_view column : {kClassColumn, kSpecificColumn}) {
    if (!Names(firstRow, column)) {
      missing.push_back(Quoted(column));
    }
  }
  if (!NamesQuantity(firstRow)) {
    missing.push_back(Quoted(kQuantityColumn));
  }
  std::vector<std::string> byBasis;
  for (const RateKind kind : kKinds) {
    byBasis.push_back(Quoted(ventilation::WordsOf(kind).quantityColumn));
  }
  return "the first row has no column" + std::string(missing.size() > 1 ? "s " : " ") +
         Listed(missing, "and") + ": a header row naming " + Quoted(kClassColumn) + ", " +
         Quoted(kSpecificColumn) + " and " + Quoted(kQuantityColumn) + " (or, in its place, " +
         Listed(byBasis, "or") + ") must stand within the first " + std::to_string(rowsLookedAt) +
         " rows";
}

}  // namespace schedule
