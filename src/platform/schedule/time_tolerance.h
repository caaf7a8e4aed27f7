#pragma once
// How close two game times must be to count as the same moment.
#include <cmath>

namespace engine {

// Frame times summed in binary fractions drift by ulps.
inline constexpr double kTimeTolerance = 1e-9;

// Pause lengths and frame times come as floats and are summed as doubles, so three frames of
// 0.1 s fall a few float ulps short of a 0.3 s pause. A wait of `span` seconds counts as over
// this close to its end: well below any real frame time.
inline double reachTolerance(double span) { return kTimeTolerance + 1e-6 * std::abs(span); }

}  // namespace engine
