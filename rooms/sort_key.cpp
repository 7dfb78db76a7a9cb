#include "rooms/sort_key.h"

#include <charconv>
#include <optional>
#include <string>
#include <system_error>

namespace rooms {
namespace {

// A cell's number, where the whole of it is one: "1,200" as the schedules group thousands.
std::optional<double> NumberIn(const QString& text) {
  QString bare = text.trimmed();
  bare.remove(QLatin1Char(','));
  bool ok = false;
  const double number = bare.toDouble(&ok);
  return ok ? std::optional(number) : std::nullopt;
}

// Digits with an optional minus and at most one point between digits, the commas taken out: a
// text QString::toDouble reads as the same number as std::from_chars, both rounding correctly.
bool IsPlainDecimal(std::string_view digits) {
  if (!digits.empty() && digits.front() == '-') {
    digits.remove_prefix(1);
  }
  bool point = false;
  bool digitBefore = false;
  char last = '.';
  for (const char c : digits) {
    if (c == '.') {
      if (point || !digitBefore) {
        return false;
      }
      point = true;
    } else if (c >= '0' && c <= '9') {
      digitBefore = true;
    } else {
      return false;
    }
    last = c;
  }
  return last != '.';
}

}  // namespace

SortKey SortKeyOf(const QString& cell) {
  if (cell.trimmed().isEmpty()) {
    return {};
  }
  if (const auto number = NumberIn(cell)) {
    return {0, *number, {}};
  }
  return {1, 0, cell.toCaseFolded()};
}

SortKey SortKeyOf(std::string_view cell) {
  if (cell.empty()) {
    return {};
  }
  std::string bare;
  bare.reserve(cell.size());
  for (const char c : cell) {
    if (c != ',') {
      bare.push_back(c);
    }
  }
  double number = 0;
  if (IsPlainDecimal(bare) &&
      std::from_chars(bare.data(), bare.data() + bare.size(), number).ec == std::errc()) {
    return {0, number, {}};
  }
  // Spaces, exponents, names, figures out of a double's range: as the cell's QString reads.
  return SortKeyOf(QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size())));
}

int CompareKeys(const SortKey& a, const SortKey& b) {
  if (a.rank != b.rank) {
    return a.rank < b.rank ? -1 : 1;
  }
  if (a.rank == 0) {
    return a.number < b.number ? -1 : (b.number < a.number ? 1 : 0);
  }
  return a.folded.compare(b.folded);
}

int CompareCells(const QString& a, const QString& b) {
  // Through the cells' UTF-8 texts, as the sort reads them.
  return CompareKeys(SortKeyOf(a.toStdString()), SortKeyOf(b.toStdString()));
}

}  // namespace rooms
