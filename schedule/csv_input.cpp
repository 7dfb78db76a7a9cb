#include "schedule/csv_input.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace schedule {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kBlockSize = 64 * 1024;
constexpr char kSeparators[] = {',', ';', '\t'};

// Unquoted fields are kept byte for byte: libcsv would otherwise trim their blanks.
int NoSpace(unsigned char /*c*/) {
  return 0;
}

// A line break inside a quoted field counts as a line, whichever of CR, LF or CRLF it is.
long LineEndsIn(std::string_view field) {
  long count = 0;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\n' || (field[i] == '\r' && (i + 1 == field.size() || field[i + 1] != '\n'))) {
      ++count;
    }
  }
  return count;
}

// The separator that a first line "sep=X" names, as spreadsheets write it; 0 when there is none.
char NamedSeparator(std::string_view start) {
  if (start.size() < 5 || !start.starts_with("sep=")) {
    return 0;
  }
  const char named = start[4];
  if (std::find(std::begin(kSeparators), std::end(kSeparators), named) == std::end(kSeparators)) {
    return 0;
  }
  return start.size() == 5 || start[5] == '\r' || start[5] == '\n' ? named : 0;
}

bool StartsAsUtf16(std::string_view start) {
  return start.starts_with("\xFF\xFE") || start.starts_with("\xFE\xFF");
}

}  // namespace

RowParser::RowParser(char separator) : separator_(separator) {
  // Every CR or LF outside a row is reported as an empty row: that is how blank lines are
  // counted and how a CRLF is told from a CR alone.
  csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
  csv_set_space_func(&parser_, NoSpace);
  csv_set_delim(&parser_, static_cast<unsigned char>(separator));
}

RowParser::~RowParser() {
  csv_free(&parser_);
}

void RowParser::SettleLineEnd(std::string_view lineEnd) {
  if (!lineEndKnown_) {
    lineEnd_ = lineEnd;
    lineEndKnown_ = true;
  }
}

void RowParser::OnField(void* data, std::size_t size, void* self) {
  auto& parser = *static_cast<RowParser*>(self);
  if (parser.afterCarriageReturn_) {
    parser.SettleLineEnd("\r");
    parser.afterCarriageReturn_ = false;
  }
  if (!parser.rowStarted_) {
    parser.rowStarted_ = true;
    parser.row_.line = parser.line_;
  }
  const std::string_view field(static_cast<const char*>(data), data == nullptr ? 0 : size);
  parser.row_.fields.emplace_back(field);
  parser.line_ += LineEndsIn(field);
}

void RowParser::OnRowEnd(int terminator, void* self) {
  auto& parser = *static_cast<RowParser*>(self);
  if (parser.afterCarriageReturn_) {
    parser.afterCarriageReturn_ = false;
    if (terminator == '\n' && !parser.rowStarted_) {
      parser.SettleLineEnd("\r\n");  // the LF of a CRLF, not a row of its own
      return;
    }
    parser.SettleLineEnd("\r");
  }
  if (!parser.rowStarted_) {
    parser.row_.line = parser.line_;
  }
  (*parser.onRow_)(parser.row_);
  parser.row_.fields.clear();
  parser.rowStarted_ = false;
  if (terminator == '\n') {
    parser.SettleLineEnd("\n");
    ++parser.line_;
  } else if (terminator == '\r') {
    ++parser.line_;
    parser.afterCarriageReturn_ = true;
    if (!parser.lineEndKnown_) {
      parser.lineEnd_ = "\r";  // unless a LF follows at once
    }
  }
}

bool RowParser::Feed(std::string_view bytes, const OnRow& onRow) {
  onRow_ = &onRow;
  const std::size_t parsed =
      csv_parse(&parser_, bytes.data(), bytes.size(), OnField, OnRowEnd, this);
  if (parsed == bytes.size()) {
    return true;
  }
  error_ = csv_error(&parser_) == CSV_EPARSE
               ? "not CSV: a quote stands inside a field that does not start with one, or "
                 "something other than a separator follows a closing quote"
               : "could not be read: " + std::string(csv_strerror(csv_error(&parser_)));
  errorLine_ = rowStarted_ ? row_.line : line_;
  return false;
}

bool RowParser::Finish(const OnRow& onRow) {
  onRow_ = &onRow;
  const long openRow = rowStarted_ ? row_.line : line_;
  if (csv_fini(&parser_, OnField, OnRowEnd, this) != 0) {
    error_ = "not CSV: a quoted field is not closed before the end of the file";
    errorLine_ = openRow;
    return false;
  }
  lineEndKnown_ = true;
  return true;
}

// One separator tried on the start of the file, with the rows it has read so far.
struct CsvInput::Candidate {
  explicit Candidate(char separator) : parser(std::make_unique<RowParser>(separator)) {}

  std::unique_ptr<RowParser> parser;
  std::vector<CsvRow> rows;
  bool ended = false;  // no more rows will come: the input ended, or was not CSV to it
  bool failed = false;
};

CsvInput::CsvInput(std::FILE* stream, IsHeader isHeader, std::string_view start)
    : stream_(stream), start_(start.substr(0, kBlockSize)), isHeader_(std::move(isHeader)) {}

CsvInput::~CsvInput() = default;

bool CsvInput::Fail(const RowParser& parser) {
  error_ = parser.Error();
  errorLine_ = parser.ErrorLine();
  return false;
}

void CsvInput::Choose(Candidate& chosen, std::size_t headerRow) {
  headerRow_ = headerRow;
  dialect_.separator = chosen.parser->Separator();
  dialect_.lineEnd = chosen.parser->LineEnd();
  parser_ = std::move(chosen.parser);
  const std::vector<CsvRow> rows = std::move(chosen.rows);
  const bool failed = chosen.failed;
  candidates_.clear();
  for (const CsvRow& row : rows) {
    (*onRow_)(row);
  }
  if (failed) {
    Fail(*parser_);
  }
}

// Picks the separator once the rows looked at allow it: true while reading may go on.
bool CsvInput::Decide(bool finished) {
  for (std::size_t row = 0; row < kHeaderRows; ++row) {
    bool waiting = false;
    for (const auto& candidate : candidates_) {
      if (row >= candidate->rows.size()) {
        waiting = waiting || !candidate->ended;
        continue;
      }
      if (waiting || !isHeader_(candidate->rows[row].fields)) {
        continue;
      }
      if (!finished && !candidate->parser->LineEndKnown()) {
        return true;  // the header's line end is not known yet
      }
      Choose(*candidate, row);
      return error_.empty();
    }
    if (waiting) {
      return true;
    }
  }
  // No header under any separator: the one that splits the first row the most, so that the
  // message can name what the first row lacks.
  Candidate* widest = candidates_.front().get();
  for (const auto& candidate : candidates_) {
    if (!candidate->rows.empty() &&
        (widest->rows.empty() ||
         candidate->rows.front().fields.size() > widest->rows.front().fields.size())) {
      widest = candidate.get();
    }
  }
  if (!finished && !widest->parser->LineEndKnown()) {
    return true;
  }
  Choose(*widest, std::string::npos);
  return error_.empty();
}

bool CsvInput::FeedCandidates(std::string_view bytes, bool finished) {
  for (const auto& candidate : candidates_) {
    if (candidate->ended) {
      continue;
    }
    const RowParser::OnRow keep = [&candidate](const CsvRow& row) {
      candidate->rows.push_back(row);
    };
    const bool fed =
        finished ? candidate->parser->Finish(keep) : candidate->parser->Feed(bytes, keep);
    candidate->failed = !fed;
    candidate->ended = finished || !fed;
  }
  return Decide(finished);
}

bool CsvInput::ReadBlock(char* buffer, std::string_view& block) {
  const std::size_t started = start_.size();
  start_.copy(buffer, started);
  start_.clear();
  block = std::string_view(
      buffer, started + std::fread(buffer + started, 1, kBlockSize - started, stream_));
  if (std::ferror(stream_) != 0) {
    error_ = std::string("could not be read: ") + std::strerror(errno);
    return false;
  }
  return true;
}

bool CsvInput::ReadStart(std::string_view& block) {
  if (StartsAsUtf16(block)) {
    error_ = "the file is UTF-16 text: save it as CSV UTF-8";
    errorLine_ = 1;
    return false;
  }
  if (block.starts_with(kByteOrderMark)) {
    dialect_.byteOrderMark = true;
    block.remove_prefix(kByteOrderMark.size());
  }
  if (const char named = NamedSeparator(block); named != 0) {
    candidates_.push_back(std::make_unique<Candidate>(named));
  } else {
    for (const char separator : kSeparators) {
      candidates_.push_back(std::make_unique<Candidate>(separator));
    }
  }
  return true;
}

bool CsvInput::ReadRows(const RowParser::OnRow& onRow) {
  onRow_ = &onRow;
  const auto buffer = std::make_unique_for_overwrite<char[]>(kBlockSize);
  std::string_view block;
  if (!ReadBlock(buffer.get(), block)) {
    errorLine_ = 1;
    return false;
  }
  bool atEnd = block.size() < kBlockSize;
  if (!ReadStart(block)) {
    return false;
  }
  while (true) {
    const bool fed = parser_ ? parser_->Feed(block, onRow) : FeedCandidates(block, false);
    if (!fed) {
      return parser_ ? Fail(*parser_) : false;
    }
    if (atEnd) {
      break;
    }
    if (!ReadBlock(buffer.get(), block)) {
      errorLine_ = parser_ ? parser_->Line() : 1;
      return false;
    }
    atEnd = block.size() < kBlockSize;
  }
  if (!parser_) {
    return FeedCandidates({}, true);
  }
  return parser_->Finish(onRow) || Fail(*parser_);
}

}  // namespace schedule
