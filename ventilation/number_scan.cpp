#include "number_scan.h"

#include <algorithm>

namespace ventilation {
namespace {

bool IsSign(char c) {
  return c == '+' || c == '-';
}

// One past the run of digits that starts at i; a pasted text may hold a great many of them.
std::size_t EndOfDigits(std::string_view text, std::size_t i) {
  return static_cast<std::size_t>(
      std::find_if_not(text.begin() + i, text.end(), [](char c) { return IsDigit(c); }) -
      text.begin());
}

bool IsQuantityBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

}  // namespace

bool IsDigit(char c) {
  return static_cast<unsigned char>(c - '0') < 10;  // one test where two would do the same
}

namespace {

// Walks a number text left to right, passing over the blanks that are dropped, and records in
// the scan what it reads.
class NumberReader {
 public:
  NumberReader(std::string_view text, bool dropBlanks) : text_(text), dropBlanks_(dropBlanks) {}

  // The next character that is not a dropped blank, or '\0' at the end (a NUL ends a number
  // as any other character would).
  char Peek() {
    while (at_ < text_.size() && dropBlanks_ && IsQuantityBlank(text_[at_])) {
      blankPending_ = true;
      ++at_;
    }
    return at_ < text_.size() ? text_[at_] : '\0';
  }
  std::size_t At() const { return at_; }

  // Passes over the character Peek gave without reading it into the number (yet).
  void Skip() { ++at_; }

  // Reads the character Peek gave, or the run of digits it starts, into the number.
  void Read(NumberScan& scan) {
    ++at_;
    Done(scan);
  }
  void ReadDigits(NumberScan& scan) {
    at_ = EndOfDigits(text_, at_);
    Done(scan);
  }

 private:
  void Done(NumberScan& scan) {
    scan.blankInside = scan.blankInside || (blankPending_ && scan.end > 0);
    blankPending_ = false;
    scan.end = at_;
  }

  std::string_view text_;
  bool dropBlanks_;
  std::size_t at_ = 0;
  bool blankPending_ = false;
};

}  // namespace

NumberScan ScanNumber(std::string_view text, bool dropBlanks) {
  NumberScan scan;
  NumberReader reader(text, dropBlanks);
  char c = reader.Peek();
  if (IsSign(c)) {
    scan.negative = c == '-';
    reader.Read(scan);
    c = reader.Peek();
  }
  scan.bodyStart = reader.At();
  for (bool seenPoint = false;; c = reader.Peek()) {
    if (IsDigit(c)) {
      scan.hasDigit = true;
      reader.ReadDigits(scan);
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
      reader.Read(scan);
    } else {
      break;
    }
  }
  if (c != 'e' && c != 'E') {
    return scan;
  }
  // The exponent marker and its sign count only once a digit follows them.
  NumberReader exponent = reader;
  exponent.Skip();
  c = exponent.Peek();
  if (IsSign(c)) {
    exponent.Skip();
    c = exponent.Peek();
  }
  while (IsDigit(c)) {
    exponent.ReadDigits(scan);
    c = exponent.Peek();
  }
  return scan;
}

}  // namespace ventilation
