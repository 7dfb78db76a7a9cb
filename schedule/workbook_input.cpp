/*
 * Turns one sheet of an .xlsx package into schedule rows, streaming each part from the archive
 * through an XML handler. ReadRows runs the whole path: ReadStructure opens the archive, lists the
 * sheets, picks one and loads the date formats and shared strings; then the sheet itself is parsed
 * twice, first to survey it and then to hand rows on. Rows of the second pass go through Take,
 * which holds them back until the header is found or given up on, and Release lets them go. Steps
 * report faults through Fail and stop the read by returning false.
 */
#include "schedule/workbook_input.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <map>

#include "schedule/cell_text.h"
#include "schedule/wording.h"
#include "schedule/xml_stream.h"
#include "ventilation/text.h"

namespace schedule {
namespace {

constexpr std::string_view kWorkbookPart = "xl/workbook.xml";
constexpr std::string_view kRelationshipsPart = "xl/_rels/workbook.xml.rels";

// Eight bytes long, so KindOfStart can recognise it only when given at least kKindBytes of the
// input.
constexpr std::string_view kCompoundFileMagic = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// The name of the stream that an encrypted workbook keeps its keys in, as UTF-16 names it.
constexpr std::string_view kEncryptionInfo =
    std::string_view("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);

// The relationship types end alike in the transitional and the strict namespaces.
bool TypeIs(std::string_view type, std::string_view last) {
  // The slash makes the whole last segment count: for "worksheet", a type ending in "/worksheet"
  // matches and one ending in "/myworksheet" doesn't.
  return type.ends_with("/" + std::string(last));
}

// A relationship's target as a part name: relative to xl/, or from the root with a slash;
// "." and ".." read as in paths.
std::string PartOf(std::string_view target) {
  // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", "/xl/styles.xml" becomes
  // "xl/styles.xml", and "../xl/./styles.xml" also ends as "xl/styles.xml". The result has no
  // leading slash, as the archive is asked for parts by such names.
  std::string path =
      target.starts_with('/') ? std::string(target.substr(1)) : "xl/" + std::string(target);
  std::vector<std::string> segments;
  std::size_t begin = 0;
  // With no further slash, end is the path's size and begin steps one past it, which ends the
  // loop. An empty path or a trailing slash gives an empty segment, dropped below.
  while (begin <= path.size()) {
    const std::size_t end = std::min(path.find('/', begin), path.size());
    const std::string segment = path.substr(begin, end - begin);
    if (segment == "..") {
      // A ".." with nothing left to go up from is ignored, so a name can't climb above the
      // archive's root.
      if (!segments.empty()) {
        segments.pop_back();
      }
    } else if (!segment.empty() && segment != ".") {
      segments.push_back(segment);
    }
    begin = end + 1;
  }
  std::string part;
  for (const std::string& segment : segments) {
    part += (part.empty() ? "" : "/") + segment;
  }
  return part;
}

bool IsTrue(const char* value) {
  return value != nullptr && (std::strcmp(value, "1") == 0 || std::strcmp(value, "true") == 0);
}

// from_chars leaves number as it was when there are no digits or the value overflows an int, so
// otherwise stands for those as well as for an absent attribute. Text after the digits is ignored:
// "14x" gives 14.
int NumberOr(const char* value, int otherwise) {
  int number = otherwise;
  if (value != nullptr) {
    std::from_chars(value, value + std::strlen(value), number);
  }
  return number;
}

// xl/workbook.xml: the sheets in the workbook's order, and the date system.
class WorkbookPart : public XmlHandler {
 public:
  struct Entry {
    std::string name;
    std::string relationship;
  };

  void Start(std::string_view name, const char** attributes) override {
    if (name == "workbookPr") {
      date1904 = IsTrue(AttributeOf(attributes, "date1904"));
    } else if (name == "sheet") {
      const char* sheetName = AttributeOf(attributes, "name");
      // The id wanted is the prefixed one (r:id), which leads to the relationship; the third
      // argument passes over an unprefixed "id".
      const char* id = AttributeOf(attributes, "id", true);
      // A sheet lacking an attribute still takes its place in the list, with an empty string, so
      // the order stays the workbook's.
      sheets.push_back({sheetName != nullptr ? sheetName : "", id != nullptr ? id : ""});
    }
  }
  void End(std::string_view /*name*/) override {}

  std::vector<Entry> sheets;
  bool date1904 = false;
};

// xl/_rels/workbook.xml.rels: where the sheets, the shared strings and the styles are.
class RelationshipsPart : public XmlHandler {
 public:
  struct Target {
    std::string part;
    std::string type;
  };

  void Start(std::string_view name, const char** attributes) override {
    const char* id = AttributeOf(attributes, "Id");
    const char* type = AttributeOf(attributes, "Type");
    const char* target = AttributeOf(attributes, "Target");
    const char* mode = AttributeOf(attributes, "TargetMode");
    // External targets lie outside the archive and can't be parts of it, so they are left out
    // along with incomplete entries.
    if (name != "Relationship" || id == nullptr || type == nullptr || target == nullptr ||
        (mode != nullptr && std::strcmp(mode, "External") == 0)) {
      return;
    }
    // A repeated Id replaces the earlier target, and likewise the last shared strings or styles
    // relationship is the one kept.
    targets[id] = {PartOf(target), type};
    if (TypeIs(type, "sharedStrings")) {
      sharedStrings = PartOf(target);
    } else if (TypeIs(type, "styles")) {
      styles = PartOf(target);
    }
  }
  void End(std::string_view /*name*/) override {}

  std::map<std::string, Target, std::less<>> targets;
  std::string sharedStrings;
  std::string styles;
};

// xl/styles.xml: which cell formats show dates.
class StylesPart : public XmlHandler {
 public:
  void Start(std::string_view name, const char** attributes) override {
    if (name == "numFmt") {
      const char* code = AttributeOf(attributes, "formatCode");
      codes[NumberOr(AttributeOf(attributes, "numFmtId"), -1)] = code != nullptr ? code : "";
    } else if (name == "cellXfs") {
      // xf elements also occur in other lists of the styles part, but a cell's style number counts
      // only those within cellXfs. The flag keeps the others out, which would shift every index
      // after them.
      inCellFormats_ = true;
    } else if (name == "xf" && inCellFormats_) {
      formats.push_back(NumberOr(AttributeOf(attributes, "numFmtId"), 0));
    }
  }
  void End(std::string_view name) override {
    if (name == "cellXfs") {
      inCellFormats_ = false;
    }
  }

  // Gives one flag for each cell format, in order, so a cell's style number indexes it directly.
  // It is worked out after the parse, when all the codes are known. With formats {0, 164} and a
  // code "yyyy-mm-dd" for 164, it asks IsDateFormat(0, "") and IsDateFormat(164, "yyyy-mm-dd").
  std::vector<bool> Dates() const {
    std::vector<bool> dates;
    for (const int format : formats) {
      const auto code = codes.find(format);
      dates.push_back(IsDateFormat(format, code != codes.end() ? code->second : ""));
    }
    return dates;
  }

  std::map<int, std::string> codes;
  std::vector<int> formats;

 private:
  bool inCellFormats_ = false;
};

// Takes nothing: a part read through for its soundness alone.
class Unread : public XmlHandler {
 public:
  void Start(std::string_view /*name*/, const char** /*attributes*/) override {}
  void End(std::string_view /*name*/) override {}
};

std::vector<std::string> QuotedNames(const std::vector<std::string>& names) {
  std::vector<std::string> quoted;
  for (const std::string& name : names) {
    quoted.push_back(Quoted(name));
  }
  return quoted;
}

}  // namespace

InputKind KindOfStart(std::string_view start) {
  // A ZIP begins with its first entry's header or, when it has no entries, with its end record.
  // What matches neither signature, an empty start included, counts as text.
  if (start.starts_with("PK\x03\x04") || start.starts_with("PK\x05\x06")) {
    return InputKind::Zip;
  }
  return start.starts_with(kCompoundFileMagic) ? InputKind::CompoundFile : InputKind::Text;
}

std::string CompoundFileMessage(std::FILE* stream) {
  std::array<char, 64 * 1024> chunk;
  std::string window;
  while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), stream)) {
    window.append(chunk.data(), got);
    if (window.find(kEncryptionInfo) != std::string::npos) {
      return "the workbook is encrypted: save a copy without a password, as .xlsx or CSV";
    }
    // Keeps the last 28 bytes, the length of the name, so that a name split between two blocks is
    // still found. After a first block of 65,536 bytes, 65,508 are dropped; a window shorter than
    // the name loses nothing.
    window.erase(0, window.size() - std::min(window.size(), kEncryptionInfo.size()));
  }
  return "an old binary workbook (.xls) can't be read: save it as .xlsx or CSV";
}

WorkbookInput::WorkbookInput(std::FILE* stream, std::string_view start, CsvInput::IsHeader isHeader,
                             std::string sheet)
    : stream_(stream), start_(start), isHeader_(std::move(isHeader)), sheet_(std::move(sheet)) {}

// Keeps the first fault and its line, for later ones may only follow from it. It returns false so
// that callers can fail in one statement.
bool WorkbookInput::Fail(std::string message, long line) {
  if (error_.empty()) {
    error_ = std::move(message);
    errorLine_ = line;
  }
  return false;
}

bool WorkbookInput::ReadPart(const std::string& part, XmlHandler& handler, const char* what) {
  XmlStream xml(handler);
  if (auto* rows = dynamic_cast<SheetRows*>(&handler)) {
    rows->Attach(xml);
  }
  // Finish runs only once the whole part was read and fed; it catches XML that ends inside an
  // element.
  const bool read = archive_.Read(part, [&xml](std::string_view bytes) {
    return xml.Feed(bytes);
  }) && xml.Finish();
  if (read) {
    return true;
  }
  // The archive's error is empty when the XML side stopped the read, so a non-empty one is the
  // cause and goes first.
  if (!archive_.Error().empty()) {
    return Fail(archive_.Error());
  }
  // A fault of the sheet's own says where it is; one of XML, which part it is in.
  const auto* rows = dynamic_cast<SheetRows*>(&handler);
  // The opening words decide the wording: a message that begins so is passed on as it stands, and
  // other messages are wrapped with the part's description and name.
  if (xml.Error().starts_with("the workbook")) {
    return Fail(xml.Error(), rows != nullptr ? rows->Line() : 0);
  }
  return Fail("the workbook is damaged: its " + std::string(what) + " (" + part + ") " +
                  xml.Error() + ": save it again from the spreadsheet program",
              rows != nullptr ? rows->Line() : 0);
}

// An exact name wins over one that differs only in ASCII case: with sheets "rooms" and "Rooms",
// asking for "Rooms" gives the second and "ROOMS" the first. part is set only on success.
bool WorkbookInput::ChooseSheet(const std::vector<Sheet>& sheets, std::string& part) {
  std::vector<std::string> names;
  for (const Sheet& sheet : sheets) {
    names.push_back(sheet.name);
  }
  const auto chosen = std::find_if(sheets.begin(), sheets.end(), [this](const Sheet& sheet) {
    return sheet_.empty() ? sheet.cells : sheet.name == sheet_;
  });
  const auto folded = std::find_if(sheets.begin(), sheets.end(), [this](const Sheet& sheet) {
    return ventilation::EqualsIgnoringAsciiCase(sheet.name, sheet_);
  });
  const auto found = chosen != sheets.end() ? chosen : folded;
  if (found == sheets.end()) {
    return Fail(sheet_.empty() ? "the workbook has no sheet of cells"
                               : "the workbook has no sheet " + Quoted(sheet_) +
                                     ": its sheets are " + CommaListed(QuotedNames(names)));
  }
  if (!found->cells) {
    return Fail(Quoted(found->name) +
                " is a chart, not a sheet of cells: the workbook's sheets are " +
                CommaListed(QuotedNames(names)));
  }
  if (!archive_.Has(found->part)) {
    return Fail("the workbook is damaged: its sheet " + Quoted(found->name) + " (" + found->part +
                ") is missing");
  }
  part = found->part;
  return true;
}

// The sheet is chosen before the styles and shared strings are read, so a wrong sheet name is
// refused without that work. formats_ and strings_ must be filled before the sheet is parsed,
// since its cells refer to both by number.
bool WorkbookInput::ReadStructure(std::string& sheetPart) {
  if (!archive_.Open(stream_, start_)) {
    return Fail(archive_.Error());
  }
  if (!archive_.Has(kWorkbookPart)) {
    return Fail(
        "a ZIP archive that is no workbook (it has no xl/workbook.xml): save the schedule as "
        ".xlsx or CSV");
  }
  WorkbookPart workbook;
  RelationshipsPart relationships;
  // Without a relationships part no sheet is known to hold cells, and ChooseSheet then refuses the
  // workbook.
  if (!ReadPart(std::string(kWorkbookPart), workbook, "list of sheets") ||
      (archive_.Has(kRelationshipsPart) &&
       !ReadPart(std::string(kRelationshipsPart), relationships, "list of parts"))) {
    return false;
  }
  std::vector<Sheet> sheets;
  for (const auto& entry : workbook.sheets) {
    const auto target = relationships.targets.find(entry.relationship);
    const bool known = target != relationships.targets.end();
    sheets.push_back({entry.name, known ? target->second.part : "",
                      known && TypeIs(target->second.type, "worksheet")});
  }
  if (!ChooseSheet(sheets, sheetPart)) {
    return false;
  }
  formats_.date1904 = workbook.date1904;
  StylesPart styles;
  // Styles and shared strings are optional parts: a workbook may have no formats of its own and
  // keep its text within the cells.
  if (!relationships.styles.empty() && archive_.Has(relationships.styles)) {
    if (!ReadPart(relationships.styles, styles, "styles")) {
      return false;
    }
    formats_.dates = styles.Dates();
  }
  SharedStringsReader strings(strings_);
  return relationships.sharedStrings.empty() || !archive_.Has(relationships.sharedStrings) ||
         ReadPart(relationships.sharedStrings, strings, "shared strings");
}

// The header's place is set before the rows go out, so onRow can already ask for it. It counts
// from 0, with npos for no header. unsaved_ points into the row being handed on, so
// UnsavedFormulas() holds only during that call.
void WorkbookInput::Release(std::size_t headerRow) {
  decided_ = true;
  headerRow_ = headerRow;
  for (const SheetRow& row : pending_) {
    unsaved_ = &row.unsavedFormulas;
    (*onRow_)(row.row);
  }
  pending_.clear();
}

void WorkbookInput::Take(const SheetRow& row) {
  if (decided_) {
    unsaved_ = &row.unsavedFormulas;
    (*onRow_)(row.row);
    return;
  }
  // Copied, since the row must outlast this call. If the third row is the header, Release(2) hands
  // on all three in order; if none of the first kHeaderRows is, they go out with npos and isHeader
  // isn't asked again.
  pending_.push_back(row);
  if (isHeader_(row.row.fields)) {
    Release(pending_.size() - 1);
  } else if (pending_.size() == kHeaderRows) {
    Release(std::string::npos);
  }
}

bool WorkbookInput::ReadRows(const RowParser::OnRow& onRow) {
  onRow_ = &onRow;
  std::string sheetPart;
  if (!ReadStructure(sheetPart)) {
    return false;
  }
  // The sheet is read through once before any row is handed on: a damaged part (its CRC is
  // known only at its end) or a fault of its XML refuses the whole file, and the columns in
  // use are known, across which each row is written as a spreadsheet's CSV has it.
  SheetRows survey(strings_, formats_, [](const SheetRow& /*row*/) {});
  survey.SurveyOnly();
  if (!ReadPart(sheetPart, survey, "sheet")) {
    return false;
  }
  if (survey.Line() == 0) {
    return Fail("the sheet is empty: a schedule needs a header row");
  }
  SheetRows rows(strings_, formats_, [this](const SheetRow& row) { Take(row); });
  rows.PadTo(survey.ColumnsUsed());
  const bool read = ReadPart(sheetPart, rows, "sheet");
  // A sheet with fewer than kHeaderRows rows and no header among them ends with its rows still
  // waiting; they are handed on here.
  if (!decided_) {
    Release(std::string::npos);
  }
  return read;
}

}  // namespace schedule
