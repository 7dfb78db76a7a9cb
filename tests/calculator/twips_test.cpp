/*
 * Checks the conversion between pixels and twips, 1440 to the inch, by known values, by a round
 * trip through the stored text, and by huge and NaN input.
 */
#include "calculator/logic/twips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ventilation/number_text.h"

namespace calculator {
namespace {

TEST(Twips, FifteenToThePixelAt96DotsPerInch) {
  EXPECT_EQ(PixelsFromTwips(5850, 96), 390);
  EXPECT_EQ(PixelsFromTwips(2130, 96), 142);
  EXPECT_EQ(TwipsFromPixels(100, 96), 1500.0F);
  EXPECT_EQ(TwipsFromPixels(-4, 96), -60.0F);
}

TEST(Twips, EveryWholePixelIsStoredAsWholeTwipsAndReadsBack) {
  for (const double dpi : {72.0, 96.0, 120.0, 144.0, 168.0, 192.0, 288.0}) {
    SCOPED_TRACE(dpi);
    for (int pixels = -20000; pixels <= 20000; pixels += 7) {
      // At 168 dpi a pixel is about 8.57 twips, so whole twips need rounding; half a twip is under
      // a tenth of a pixel and reads back right.
      const float twips = TwipsFromPixels(pixels, dpi);
      ASSERT_EQ(std::floor(twips), twips) << pixels;
      const auto stored = ventilation::CoordinateFromText(ventilation::TextFromCoordinate(twips));
      ASSERT_TRUE(stored.has_value()) << pixels;
      ASSERT_EQ(PixelsFromTwips(*stored, dpi), pixels) << pixels;
    }
  }
}

TEST(Twips, EdgesFarBeyondEveryScreenStayWithinReach) {
  // The limit is 2^24, up to which a float holds every whole number exactly.
  EXPECT_EQ(PixelsFromTwips(1e30, 96), 16'777'216);
  EXPECT_EQ(PixelsFromTwips(-3.4e38, 96), -16'777'216);
  EXPECT_EQ(PixelsFromTwips(std::numeric_limits<double>::quiet_NaN(), 96), 0);
}

}  // namespace
}  // namespace calculator
