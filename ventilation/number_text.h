#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "conversion.h"
#include "number_scan.h"

// Every number in the program travels as text: in the boxes of the window and in the settings.
// These rules are the only conversions between text and number. They are pure and keep no state.
namespace ventilation {

// The value of the leading numeric prefix, after every blank, tab and line feed is removed:
// "1 2" is 12, "12abc" is 12, "" and "abc" are 0, "1,200" is 1. The decimal separator is
// always ".". Fails (OutOfRange) only for a number beyond the double range. Linear in the
// length of the text, whatever it holds.
Conversion<double> NumberFromText(std::string_view text);

// What NumberFromText gives for a text already scanned with ScanNumber, for callers that look
// at the scan too.
Conversion<double> NumberFromScan(std::string_view text, const NumberScan& scan);

// A number as a person writes it: "0.5", "1000", "-5", the shortest digits that read back to
// the same double; from 10^15 on in scientific form, "1e+20".
std::string PlainTextFromNumber(double value);

// Rounds toward minus infinity: -0.2 gives -1.
double WholePart(double value);

// A whole number as the result box shows it: " 240", " 0", "-8"; from 10^15 on in scientific
// form with 15 significant digits, " 1E+15".
std::string DisplayTextFromNumber(double whole);

// The leading number of the text, rounded to the nearest whole number with halves to even;
// fails (OutOfRange) outside -32768 to 32767. An empty or non-numeric text gives 0.
Conversion<std::int16_t> ListPositionFromText(std::string_view text);

std::string TextFromListPosition(std::int16_t position);

// Whole coordinates below 10^7 give plain digits ("600", "-300"); other finite values give the
// shortest text that reads back to the same single. A coordinate that is not finite, which no
// window has, gives "0".
std::string TextFromCoordinate(float coordinate);

// The whole text, blanks at its ends aside, must be a number; "12abc" and "" fail with
// NotANumber. The decimal text rounds straight to the nearest single; a magnitude beyond the
// single range fails with OutOfRange.
Conversion<float> CoordinateFromText(std::string_view text);

}  // namespace ventilation
