// The rate-table reader over any bytes as a file. Where a table is read, each of its
// applications is rated for one room (3 people, 7.5 of area, 2 rooms, Ez 0.5) and the room's Voz
// must be the one worked afresh on exact fractions from the table's rates as written.
#include <gmpxx.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <variant>
#include <vector>

#include "schedule/columns.h"
#include "schedule/name_match.h"
#include "schedule/rate_file.h"
#include "schedule/row_reading.h"
#include "schedule/zone_procedure.h"

namespace {

mpq_class RateOf(const schedule::RateRow& row, std::size_t kind) {
  if (!row.rates[kind]) {
    return 0;
  }
  mpq_class value(row.rates[kind]->value.digits.empty() ? "0" : row.rates[kind]->value.digits);
  for (long i = 0; i < row.rates[kind]->value.exponent; ++i) {
    value *= 10;
  }
  for (long i = row.rates[kind]->value.exponent; i < 0; ++i) {
    value /= 10;
  }
  return value;
}

// Voz = (Rp 3 + Ra 7.5 + Rr 2) / 0.5, rounded up to whole cfm or tenths of a L/s.
mpq_class FreshVoz(const schedule::RateRow& row, schedule::RateUnits units) {
  const mpq_class voz =
      (RateOf(row, 0) * 3 + RateOf(row, 1) * mpq_class(15, 2) + RateOf(row, 2) * 2) * 2;
  const mpq_class scale = units == schedule::RateUnits::Si ? 10 : 1;
  mpz_class up;
  const mpq_class scaled = voz * scale;
  mpz_cdiv_q(up.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
  return mpq_class(up) / scale;
}

void CheckRooms(const std::shared_ptr<const schedule::RateLookup>& lookup) {
  const schedule::RateTable& table = *lookup->Source();
  const bool si = table.units == schedule::RateUnits::Si;
  const std::vector<std::string> header = {"Application Class",
                                           "Specific Application",
                                           "People",
                                           si ? "Area (m2)" : "Area (sq.ft.)",
                                           "Rooms",
                                           "Ez"};
  const auto columns =
      schedule::ReadHeader(header, schedule::HeaderRules{.combined = true, .units = table.units});
  if (!std::holds_alternative<schedule::Columns>(columns)) {
    std::abort();
  }
  const schedule::RowRules rules{.rates = lookup.get()};
  for (const schedule::RateRow& row : table.rows) {
    schedule::CsvRow csv;
    csv.line = 2;
    csv.fields = {row.applicationClass, row.specificApplication, "3", "7.5", "2", "0.5"};
    const auto reading = schedule::ReadRow(csv, std::get<schedule::Columns>(columns), ',', rules);
    if (reading.kind != schedule::RowKind::Room || !reading.room.zone ||
        reading.room.entry->row == nullptr ||
        reading.room.zone->vozWritten != FreshVoz(*reading.room.entry->row, table.units)) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
  if (stream == nullptr) {
    return 0;  // fmemopen takes no empty buffer
  }
  auto read = schedule::ReadRateTable(stream, "rates.csv");
  std::fclose(stream);
  if (auto* table = std::get_if<schedule::RateTable>(&read);
      table != nullptr && table->shape == schedule::RateShape::Combined) {
    CheckRooms(std::make_shared<const schedule::RateLookup>(std::move(*table)));
  }
  return 0;
}
