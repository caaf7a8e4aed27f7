/*
 * Divides the available area by the native size on each axis and takes the smaller whole factor.
 */
#include "platform/sdl/window_scale.h"

#include <algorithm>

namespace engine {

int wholeWindowScale(int availableWidth, int availableHeight, int nativeWidth, int nativeHeight, int most) {
  if (nativeWidth <= 0 || nativeHeight <= 0) return 1;
  const int fits = std::min(availableWidth / nativeWidth, availableHeight / nativeHeight);
  // std::clamp needs its upper bound no lower than 1, hence the std::max.
  return std::clamp(fits, 1, std::max(1, most));
}

}  // namespace engine
