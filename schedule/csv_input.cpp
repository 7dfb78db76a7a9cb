#include "schedule/csv_input.h"

#include <algorithm>
#include <array>

namespace schedule {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kBlockSize = 64 * 1024;

// Unquoted fields are kept byte for byte: libcsv would otherwise trim their blanks.
int NoSpace(unsigned char /*c*/) {
  return 0;
}

// What the header row tells, read outside quotes: where it ends (npos while it goes on past the
// text) and the first separator in it.
struct HeaderScan {
  std::size_t end = std::string_view::npos;
  char separator = ',';
};

HeaderScan ScanHeader(std::string_view text) {
  HeaderScan scan;
  bool quoted = false;
  bool separatorSeen = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted) {
      continue;
    } else if (c == '\n' || c == '\r') {
      scan.end = i;
      break;
    } else if (!separatorSeen && (c == ',' || c == ';' || c == '\t')) {
      separatorSeen = true;
      scan.separator = c;
    }
  }
  return scan;
}

}  // namespace

CsvInput::CsvInput(std::FILE* stream) : stream_(stream) {
  csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
  csv_set_space_func(&parser_, NoSpace);
}

CsvInput::~CsvInput() {
  csv_free(&parser_);
}

void CsvInput::OnField(void* data, std::size_t size, void* self) {
  auto& input = *static_cast<CsvInput*>(self);
  const std::string_view field(static_cast<const char*>(data), data == nullptr ? 0 : size);
  if (input.fieldsInRow_ == 0) {
    input.row_.line = input.line_;
  }
  if (input.fieldsInRow_ == input.row_.fields.size()) {
    input.row_.fields.emplace_back();
  }
  input.row_.fields[input.fieldsInRow_++].assign(field);
  input.line_ += std::count(field.begin(), field.end(), '\n');
}

void CsvInput::OnRowEnd(int terminator, void* self) {
  auto& input = *static_cast<CsvInput*>(self);
  if (input.fieldsInRow_ == 0) {
    input.row_.line = input.line_;
  }
  input.row_.fields.resize(input.fieldsInRow_);
  (*input.onRow_)(input.row_);
  input.fieldsInRow_ = 0;
  if (terminator == '\n') {
    ++input.line_;  // a CR before it ended an empty row of its own
  }
}

bool CsvInput::ReadHeaderBytes(std::string& start) {
  std::array<char, 4096> block{};
  while (ScanHeader(start).end == std::string_view::npos) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), stream_);
    start.append(block.data(), got);
    if (got < block.size()) {
      if (std::ferror(stream_) != 0) {
        error_ = "could not be read";
        return false;
      }
      break;
    }
  }
  return true;
}

void CsvInput::DetectDialect(std::string_view start) {
  if (start.starts_with(kByteOrderMark)) {
    dialect_.byteOrderMark = true;
    start.remove_prefix(kByteOrderMark.size());
  }
  const HeaderScan header = ScanHeader(start);
  dialect_.separator = header.separator;
  if (header.end != std::string_view::npos && start.substr(header.end).starts_with("\r\n")) {
    dialect_.lineEnd = "\r\n";
  }
  csv_set_delim(&parser_, static_cast<unsigned char>(dialect_.separator));
}

bool CsvInput::Feed(std::string_view bytes) {
  const std::size_t parsed =
      csv_parse(&parser_, bytes.data(), bytes.size(), OnField, OnRowEnd, this);
  if (parsed == bytes.size()) {
    return true;
  }
  error_ = csv_error(&parser_) == CSV_EPARSE
               ? "not CSV: a quote stands inside a field that does not start with one, or "
                 "something other than a separator follows a closing quote"
               : "could not be read: " + std::string(csv_strerror(csv_error(&parser_)));
  errorLine_ = fieldsInRow_ == 0 ? line_ : row_.line;
  return false;
}

bool CsvInput::ReadRows(const std::function<void(const CsvRow&)>& onRow) {
  onRow_ = &onRow;
  std::string start;
  if (!ReadHeaderBytes(start)) {
    return false;
  }
  DetectDialect(start);
  std::string_view first = start;
  if (dialect_.byteOrderMark) {
    first.remove_prefix(kByteOrderMark.size());
  }
  if (!Feed(first)) {
    return false;
  }
  std::vector<char> block(kBlockSize);
  while (true) {
    const std::size_t got = std::fread(block.data(), 1, block.size(), stream_);
    if (got > 0 && !Feed(std::string_view(block.data(), got))) {
      return false;
    }
    if (got < block.size()) {
      break;
    }
  }
  if (std::ferror(stream_) != 0) {
    error_ = "could not be read";
    errorLine_ = line_;
    return false;
  }
  const long openRow = fieldsInRow_ == 0 ? line_ : row_.line;
  if (csv_fini(&parser_, OnField, OnRowEnd, this) != 0) {
    error_ = "not CSV: a quoted field is not closed before the end of the file";
    errorLine_ = openRow;
    return false;
  }
  return true;
}

}  // namespace schedule
