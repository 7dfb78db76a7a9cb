/*
 * Turns a delimited rate table into typed rows, or into a list of faults with their places.
 * ReadRateTable takes the rows from CsvInput in order: those above the header are kept for the
 * title, PlaceRateColumns maps the header to column indexes, and the rows below go to a RowsReader
 * that fills the table. The header alone decides between one rate a row under Basis and Rate and
 * up to three rates a row in columns named by unit. Faults in the table gather rather than stop
 * the reading, and a table comes back only when there are none.
 */
#include "schedule/rate_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <utility>

#include "schedule/csv_input.h"
#include "schedule/field_text.h"
#include "schedule/name_match.h"
#include "schedule/quantity_field.h"
#include "schedule/wording.h"
#include "ventilation/rate_table.h"
#include "ventilation/text.h"

namespace schedule {
namespace {

using ventilation::RateKind;

constexpr std::string_view kClassHeading = "Application Class";
constexpr std::string_view kSpecificHeadings[] = {"Specific Application", "Occupancy Category",
                                                  "Space Type"};
constexpr std::string_view kBasisHeading = "Basis";
constexpr std::string_view kRateHeading = "Rate";

// The kinds serve as indexes into arrays of three, RateRow::rates and RateColumns::ofKind, so one
// number links a heading's unit to the slot its figures fill.
constexpr std::size_t kPerPerson = static_cast<std::size_t>(RateKind::PerPerson);
constexpr std::size_t kPerArea = static_cast<std::size_t>(RateKind::PerArea);
constexpr std::size_t kPerRoom = static_cast<std::size_t>(RateKind::PerRoom);

struct UnitName {
  std::string_view unit;
  std::size_t kind;
  RateUnits units;
};

// Several spellings lead to one kind. RateColumnNamed compares them without regard to ASCII case,
// so "CFM/sf" matches "cfm/SF". The bytes C2 B2 are a superscript two in UTF-8.
constexpr UnitName kUnitNames[] = {
    {"cfm/person", kPerPerson, RateUnits::Ip},  {"L/s/person", kPerPerson, RateUnits::Si},
    {"cfm/sq.ft.", kPerArea, RateUnits::Ip},    {"cfm/sq ft", kPerArea, RateUnits::Ip},
    {"cfm/ft2", kPerArea, RateUnits::Ip},       {"cfm/ft\xC2\xB2", kPerArea, RateUnits::Ip},
    {"cfm/SF", kPerArea, RateUnits::Ip},        {"L/s/m2", kPerArea, RateUnits::Si},
    {"L/s/m\xC2\xB2", kPerArea, RateUnits::Si}, {"L/s per m2", kPerArea, RateUnits::Si},
    {"cfm/room", kPerRoom, RateUnits::Ip},      {"L/s/room", kPerRoom, RateUnits::Si},
};

bool Heads(std::string_view field, std::string_view heading) {
  return ventilation::EqualsIgnoringAsciiCase(TrimBlanks(field), heading);
}

bool HeadsSpecific(std::string_view field) {
  return std::any_of(std::begin(kSpecificHeadings), std::end(kSpecificHeadings),
                     [field](std::string_view heading) { return Heads(field, heading); });
}

// Tells CsvInput which row is the header. A heading for the specific application is enough, so a
// header without rate columns is still found and gets its own fault from PlaceRateColumns.
bool IsRateHeader(const std::vector<std::string>& fields) {
  return std::any_of(fields.begin(), fields.end(), HeadsSpecific);
}

// Where the header puts the table's columns.
struct RateColumns {
  std::optional<std::size_t> applicationClass;
  std::size_t specific = 0;
  std::optional<std::size_t> basis;
  std::optional<std::size_t> rate;
  std::array<std::optional<std::size_t>, 3> ofKind;
  RateShape shape = RateShape::BuiltIn;
  RateUnits units = RateUnits::Ip;
};

std::string Heading(const std::vector<std::string>& header, std::size_t column) {
  return Quoted(TrimBlanks(header[column]));
}

// The one column of a heading, or a fault where the header names it twice.
bool Place(std::optional<std::size_t>& column, std::size_t at,
           const std::vector<std::string>& header, std::vector<std::string>& faults) {
  // The first column keeps its place, and the fault names both.
  if (column) {
    faults.push_back("the header names one column twice: " + Heading(header, *column) + " and " +
                     Heading(header, at));
    return false;
  }
  column = at;
  return true;
}

// Places the headings in one pass, then settles units and shape, collecting faults throughout. The
// header must satisfy IsRateHeader. Headings that match nothing are passed over, so a table may
// carry further columns, such as remarks.
std::vector<std::string> PlaceRateColumns(const std::vector<std::string>& header,
                                          RateColumns& columns) {
  std::vector<std::string> faults;
  std::optional<std::size_t> specific;
  std::optional<std::size_t> firstOfUnits[2];
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string_view field = header[i];
    if (Heads(field, kClassHeading)) {
      Place(columns.applicationClass, i, header, faults);
    } else if (HeadsSpecific(field)) {
      // The three headings share one slot, so "Occupancy Category" beside "Space Type" counts as
      // one column named twice.
      Place(specific, i, header, faults);
    } else if (Heads(field, kBasisHeading)) {
      Place(columns.basis, i, header, faults);
    } else if (Heads(field, kRateHeading)) {
      // "Rate" must match whole: "Rate (cfm/person)" goes on to the unit test below and becomes a
      // combined column.
      Place(columns.rate, i, header, faults);
    } else if (const auto unit = RateColumnNamed(field)) {
      auto& column = columns.ofKind[unit->kind];
      if (column) {
        faults.push_back("two rate columns of one basis: " + Heading(header, *column) + " and " +
                         Heading(header, i));
      } else {
        column = i;
      }
      // Keeps the first column of each unit system, so that a mixture can be named. "Rp
      // (cfm/person)" in column 1 and "Ra (L/s/m2)" in column 2 leave 1 and 2 here, and the check
      // after the loop faults the pair.
      auto& first = firstOfUnits[static_cast<std::size_t>(unit->units)];
      if (!first) {
        first = i;
      }
    }
  }
  // Holds a value because IsRateHeader accepted this header by the same HeadsSpecific test.
  columns.specific = *specific;
  const bool combined =
      std::any_of(columns.ofKind.begin(), columns.ofKind.end(),
                  [](const std::optional<std::size_t>& column) { return column.has_value(); });
  if (firstOfUnits[0] && firstOfUnits[1]) {
    faults.push_back("cfm and L/s columns in one table: " + Heading(header, *firstOfUnits[0]) +
                     " and " + Heading(header, *firstOfUnits[1]));
  }
  // Without a unit column, as in the built-in shape, the rates count as cfm.
  columns.units = firstOfUnits[1] ? RateUnits::Si : RateUnits::Ip;
  // Unit columns win: where Basis and Rate stand beside them, those two are placed but not read.
  if (combined) {
    columns.shape = RateShape::Combined;
  } else if (columns.basis && columns.rate && columns.applicationClass) {
    columns.shape = RateShape::BuiltIn;
  } else {
    faults.push_back(
        "no rate column: name each by its unit in parentheses, such as 'Rp (cfm/person)', "
        "'Ra (cfm/sq.ft.)' or 'Per Room (L/s/room)', or give 'Application Class', 'Basis' and "
        "'Rate' as --table writes them");
  }
  return faults;
}

// The fields of one row, blanks at the ends gone; empty past the row's end.
std::string_view FieldOf(const CsvRow& row, std::optional<std::size_t> column) {
  return column && *column < row.fields.size() ? TrimBlanks(row.fields[*column])
                                               : std::string_view();
}

bool IsBlankRow(const CsvRow& row) {
  return std::all_of(row.fields.begin(), row.fields.end(),
                     [](const std::string& field) { return TrimBlanks(field).empty(); });
}

// Parses one figure, or leaves the reason in fault with the heading after it, so that a row of
// three rates shows which one is bad. The figure gets its own copy of the text, which is only a
// view here.
std::optional<RateFigure> ReadRate(std::string_view text, std::string_view heading,
                                   std::string& fault) {
  const auto read = ReadQuantityField(text, "rate");
  if (const auto* error = std::get_if<std::string>(&read)) {
    fault = *error + " (" + std::string(heading) + ")";
    return std::nullopt;
  }
  const ExactDecimal& value = std::get<ExactDecimal>(read);
  return RateFigure{std::string(text), value, value.Rational()};
}

// Compares the text with each kind's own basis words and returns the kind as the slot in
// RateRow::rates.
std::optional<std::size_t> BasisNamed(std::string_view text) {
  for (std::size_t kind = 0; kind < 3; ++kind) {
    if (ventilation::EqualsIgnoringAsciiCase(
            text, ventilation::WordsOf(static_cast<RateKind>(kind)).basis)) {
      return kind;
    }
  }
  return std::nullopt;
}

// Reads the rows below the header into the table, each fault as "LINE: message".
class RowsReader {
 public:
  // Keeps references alone: header, columns and table must outlive the reader. ReadRateTable holds
  // all three beside it.
  RowsReader(const std::vector<std::string>& header, const RateColumns& columns, RateTable& table)
      : header_(header), columns_(columns), table_(table) {}

  // Adds at most one row to the table. A row that is not blank is either stored or leaves at least
  // one fault.
  void Read(const CsvRow& row) {
    if (IsBlankRow(row)) {
      return;
    }
    RateRow rate;
    rate.line = row.line;
    rate.applicationClass = FieldOf(row, columns_.applicationClass);
    rate.specificApplication = FieldOf(row, columns_.specific);
    for (const std::string_view name :
         {std::string_view(rate.applicationClass), std::string_view(rate.specificApplication)}) {
      if (!IsUtf8(name)) {
        return Fault(row.line, "a name is not UTF-8 text: save the file as CSV UTF-8");
      }
    }
    if (rate.specificApplication.empty()) {
      return Fault(row.line, "no specific application");
    }
    const bool read =
        columns_.shape == RateShape::BuiltIn ? ReadBuiltIn(row, rate) : ReadCombined(row, rate);
    // Unique records the name, so it runs only once the rates are read: a row with a bad rate
    // doesn't claim its name, and a later good row of that name is not called a repeat.
    if (read && Unique(rate)) {
      table_.rows.push_back(std::move(rate));
    }
  }

  // Moves the faults out, so it is called once, on a reader that is done with.
  std::vector<std::pair<long, std::string>> Faults() && { return std::move(faults_); }

 private:
  bool ReadBuiltIn(const CsvRow& row, RateRow& rate) {
    const std::string_view basis = FieldOf(row, columns_.basis);
    const auto kind = BasisNamed(basis);
    if (!kind) {
      Fault(row.line,
            "basis " + Quoted(basis) + " is none of 'per person', 'per sq.ft.' and 'per room'");
      return false;
    }
    const std::string_view text = FieldOf(row, columns_.rate);
    // Where the header has no Rate column the text is empty and the row ends here, so
    // *columns_.rate below holds a value.
    if (text.empty()) {
      Fault(row.line, "no rate");
      return false;
    }
    std::string fault;
    rate.rates[*kind] = ReadRate(text, Heading(header_, *columns_.rate), fault);
    if (!rate.rates[*kind]) {
      Fault(row.line, fault);
    }
    return rate.rates[*kind].has_value();
  }

  // Goes on past a bad figure so that each one in the row is faulted. One rate is enough: with "5"
  // per person and the other cells empty, only the per-person slot is set.
  bool ReadCombined(const CsvRow& row, RateRow& rate) {
    bool any = false;
    bool good = true;
    for (std::size_t kind = 0; kind < 3; ++kind) {
      const std::string_view text = FieldOf(row, columns_.ofKind[kind]);
      if (text.empty()) {
        continue;
      }
      std::string fault;
      rate.rates[kind] = ReadRate(text, Heading(header_, *columns_.ofKind[kind]), fault);
      if (!rate.rates[kind]) {
        Fault(row.line, fault);
        good = false;
      }
      // Set for a bad figure too, so a row whose one rate can't be read is not also said to have
      // none.
      any = true;
    }
    if (!any) {
      Fault(row.line, Quoted(rate.specificApplication) + " has no rate");
    }
    return any && good;
  }

  // An application stands once, within its class where the table has classes.
  bool Unique(const RateRow& rate) {
    std::string key = FoldedName(rate.specificApplication);
    if (columns_.applicationClass) {
      // The separator keeps the names apart: without it, class "AB" with "C" and class "A" with
      // "BC" would run into one key.
      key = FoldedName(rate.applicationClass) + '\x1f' + key;
    }
    const auto [at, inserted] = lines_.emplace(std::move(key), rate.line);
    if (!inserted) {
      Fault(rate.line, Quoted(rate.specificApplication) + " stands twice (lines " +
                           std::to_string(at->second) + " and " + std::to_string(rate.line) + ")");
    }
    return inserted;
  }

  void Fault(long line, const std::string& message) { faults_.emplace_back(line, message); }

  const std::vector<std::string>& header_;
  const RateColumns& columns_;
  RateTable& table_;
  std::map<std::string, long> lines_;
  std::vector<std::pair<long, std::string>> faults_;
};

// Takes the first field with text, row by row; later titles are not kept.
std::string TitleOf(const std::vector<CsvRow>& above) {
  for (const CsvRow& row : above) {
    for (const std::string& field : row.fields) {
      const std::string_view text = TrimBlanks(field);
      // A separator line at the top is no title. The break leaves only this row, and the search
      // goes on in the next.
      if (text.starts_with("sep=") && row.line == 1) {
        break;
      }
      if (!text.empty()) {
        return std::string(text);
      }
    }
  }
  return {};
}

}  // namespace

std::optional<RateColumnUnit> RateColumnNamed(std::string_view heading) {
  const std::string_view text = TrimBlanks(heading);
  // The last parenthesis counts, so "Ra (area) (cfm/ft2)" gives "cfm/ft2".
  const std::size_t open = text.rfind('(');
  if (!text.ends_with(')') || open == std::string_view::npos) {
    return std::nullopt;
  }
  // The closing parenthesis lies after open, so the length can't fall below zero. "Rp
  // (cfm/person)" has 15 characters with open at 3: 15 - 3 - 2 = 10, the length of "cfm/person".
  const std::string_view unit = TrimBlanks(text.substr(open + 1, text.size() - open - 2));
  for (const UnitName& name : kUnitNames) {
    if (ventilation::EqualsIgnoringAsciiCase(unit, name.unit)) {
      return RateColumnUnit{name.kind, name.units};
    }
  }
  return std::nullopt;
}

// The stream stays the caller's and is not closed here.
std::variant<RateTable, RateTableFaults> ReadRateTable(std::FILE* stream,
                                                       std::string_view fileName) {
  const std::string name(fileName);
  RateTableFaults faults;
  const auto fail = [&name, &faults](std::string message) {
    faults.messages.push_back(name + ": " + std::move(message));
  };
  const auto failAt = [&name, &faults](long line, const std::string& message) {
    faults.messages.push_back(name + ":" + std::to_string(line) + ": " + message);
  };
  CsvInput input(stream, IsRateHeader);
  std::vector<CsvRow> above;
  std::optional<std::vector<std::string>> header;
  std::optional<RateColumns> columns;
  RateTable table;
  table.fileName = name;
  std::optional<RowsReader> rows;
  const bool read = input.ReadRows([&](const CsvRow& row) {
    // While no header is known, rows are ignored. If none is found, header stays unset and the
    // fault after the reading says so.
    if (input.HeaderRow() == std::string::npos) {
      return;
    }
    // With HeaderRow() at 2, the first two rows are titles and the third is the header.
    if (!header && above.size() < input.HeaderRow()) {
      above.push_back(row);
      return;
    }
    if (!header) {
      header = row.fields;
      columns.emplace();
      for (std::string& fault : PlaceRateColumns(*header, *columns)) {
        failAt(row.line, fault);
      }
      // Made only once header and columns hold their values, since the reader refers to what is
      // inside both. Neither is assigned again.
      rows.emplace(*header, *columns, table);
      return;
    }
    rows->Read(row);
  });
  // When the input itself fails, header faults already gathered go back with its error; the rows'
  // faults do not.
  if (!read) {
    if (input.ErrorLine() > 0) {
      failAt(input.ErrorLine(), input.Error());
    } else {
      fail(input.Error());
    }
    return faults;
  }
  if (!header) {
    fail(
        "no header: a row naming 'Specific Application' (or 'Occupancy Category' or 'Space "
        "Type') must stand within the first " +
        std::to_string(CsvInput::kHeaderRows) + " rows");
    return faults;
  }
  // Under a faulty header the rows' faults can merely repeat it, such as a missing basis on row
  // after row, so they are left out. This is settled before the loop because failAt adds to the
  // same messages.
  const bool headerGood = faults.messages.empty();
  for (const auto& [line, fault] : std::move(*rows).Faults()) {
    if (headerGood) {
      failAt(line, fault);
    }
  }
  if (!faults.messages.empty()) {
    return faults;
  }
  if (table.rows.empty()) {
    fail("no application below the header");
    return faults;
  }
  table.name = TitleOf(above);
  table.shape = columns->shape;
  table.units = columns->units;
  table.hasClasses = columns->applicationClass.has_value();
  return table;
}

std::variant<RateTable, RateTableFaults> ReadRateTableFile(const std::string& path) {
  // Binary mode passes line ends on unchanged.
  std::FILE* stream = std::fopen(path.c_str(), "rb");
  if (stream == nullptr) {
    return RateTableFaults{{path + ": cannot be opened: " + std::strerror(errno)}};
  }
  auto table = ReadRateTable(stream, path);
  // The result owns its text, so the stream can be closed first.
  std::fclose(stream);
  return table;
}

}  // namespace schedule
