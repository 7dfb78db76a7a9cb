#include "calculator/logic/twips.h"

#include <algorithm>
#include <cmath>

namespace calculator {

int PixelsFromTwips(double twips, double dotsPerInch) {
  // A stored edge can be any single; far beyond every screen it is as good as this.
  constexpr double kFarAway = 16'777'216.0;
  const double pixels = std::round(twips * dotsPerInch / kTwipsPerInch);
  if (std::isnan(pixels)) {
    return 0;
  }
  return static_cast<int>(std::clamp(pixels, -kFarAway, kFarAway));
}

float TwipsFromPixels(int pixels, double dotsPerInch) {
  return static_cast<float>(std::round(pixels * kTwipsPerInch / dotsPerInch));
}

}  // namespace calculator
