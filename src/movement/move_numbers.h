// The number conventions of the movers: Trunc rounds toward zero, Round to the nearest
// whole number with halves to the even neighbour; integer division rounds toward zero
// (C++'s own). Settings are untrusted, so sums that could leave the 32-bit range are
// made in 64 bits and brought back with Clamp32; Trunc and Round saturate likewise.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace zephlet {

inline int32_t Clamp32(int64_t value) {
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHigh = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value < kLow ? kLow : value > kHigh ? kHigh : value);
}

namespace detail {
inline int32_t SaturatedWhole(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole <= static_cast<double>(std::numeric_limits<int32_t>::min()))
    return std::numeric_limits<int32_t>::min();
  if (whole >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(whole);
}
}  // namespace detail

inline int32_t Trunc(double value) {
  return detail::SaturatedWhole(std::trunc(value));
}

inline int32_t Round(double value) {
  // nearbyint rounds in the current mode, which is to nearest with ties to even.
  return detail::SaturatedWhole(std::nearbyint(value));
}

}  // namespace zephlet
