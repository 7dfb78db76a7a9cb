#pragma once

namespace calculator {

// The window's places and sizes are in twips: 1440 to the inch of the screen's logical
// resolution, 15 to the pixel at 96 dots per inch.
inline constexpr double kTwipsPerInch = 1440.0;

// Rounded to the nearest whole pixel, and kept within 2^24 pixels of the origin.
int PixelsFromTwips(double twips, double dotsPerInch);

// Rounded to whole twips, which read back to the same pixel through PixelsFromTwips.
float TwipsFromPixels(int pixels, double dotsPerInch);

}  // namespace calculator
