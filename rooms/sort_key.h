#pragma once

#include <QString>

#include <string_view>

namespace rooms {

// A cell as a sort by its column sees it: a number, a name folded for case, or empty.
struct SortKey {
  int rank = 2;  // numbers, then names, then empty cells
  double number = 0;
  QString folded;
};

SortKey SortKeyOf(const QString& cell);
// The same key from the cell's UTF-8 text; a plain decimal, the most of a schedule's cells,
// without a QString.
SortKey SortKeyOf(std::string_view cell);

// Negative, zero or positive as a comes before, with or after b in an ascending sort.
int CompareKeys(const SortKey& a, const SortKey& b);

// Two cells in the order a sort by their column puts them: numbers as numbers (grouped by
// thousands or not) before names, names case-blind, empty cells last. Negative, zero or
// positive as a comes before, with or after b.
int CompareCells(const QString& a, const QString& b);

}  // namespace rooms
