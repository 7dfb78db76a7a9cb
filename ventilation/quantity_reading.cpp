/*
 * Reads a quantity text and explains in words where the value differs from what was typed.
 * ReadQuantity scans once and uses that scan both for the value and for WhyNotWhole, so the note
 * cannot disagree with the number. The note is empty exactly when the reading is whole.
 */
#include "quantity_reading.h"

#include "number_text.h"
#include "text.h"

namespace ventilation {
namespace {

// The first character that was dropped, as the user would point at it.
std::string Quoted(char c) {
  // The cast keeps bytes from 0x80 up from counting as negative, and so as control characters,
  // where char is signed.
  if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
    return "a control character";
  }
  return std::string("'") + c + "'";
}

// Gives the first reason that applies, so the order is the priority: "-1 2x" is explained by the
// "x", not by the blank or the sign. An empty result means nothing needs explaining.
std::string WhyNotWhole(std::string_view text, const NumberScan& scan, double value) {
  if (!scan.hasDigit) {
    return "no number at its start";
  }
  // Blanks after the number are passed over and cost nothing. For "1,200" the scan ends at 1 and
  // the character found there is ",".
  if (const auto dropped = text.find_first_not_of(kQuantityBlanks, scan.end);
      dropped != std::string_view::npos) {
    const char first = text[dropped];
    // Such a byte may be one piece of a multi-byte character, which cannot be quoted alone.
    if (static_cast<unsigned char>(first) >= 0x80) {
      return "only the part before the first character that is not a digit counts";
    }
    return "only the part before " + Quoted(first) + " counts";
  }
  if (scan.blankInside) {
    return "the blanks inside it are left out";
  }
  if (value < 0) {
    return "a negative quantity";
  }
  return {};
}

}  // namespace

QuantityReading ReadQuantity(std::string_view text) {
  QuantityReading reading;
  const NumberScan scan = ScanNumber(text, true);
  reading.value = NumberFromScan(text, scan);
  // Leaves before WhyNotWhole, which would otherwise report a blank box as having no number at its
  // start.
  if (TrimEnds(text, kQuantityBlanks).empty()) {
    return reading;
  }
  // Has to come before the value is dereferenced below, as a failed conversion holds none.
  if (!reading.value) {
    reading.whole = false;
    reading.note = "Not read: the number is beyond the range the calculation holds";
    return reading;
  }
  const std::string why = WhyNotWhole(text, scan, *reading.value);
  if (!why.empty()) {
    reading.whole = false;
    reading.note = "Read as " + PlainTextFromNumber(*reading.value) + ": " + why;
  }
  return reading;
}

}  // namespace ventilation
