/*
 * Floyd-Steinberg error diffusion to web-cube indices. RunRow carries out the diffusion for one
 * row, given a colour lookup and a skip predicate. DitherRow and DitherIndexedRow check the span
 * sizes and supply these two functions. The error buffers and the scan direction persist between
 * calls, so the rows of one image must be passed in order, top to bottom, through one ditherer.
 */
#include "graphics/floyd_steinberg.h"

#include <algorithm>

#include "graphics/graphics_error.h"
#include "graphics/web_cube.h"

namespace zephlet::graphics {

namespace {

// round(numerator / 51) for numerator >= 0, to the nearest integer. No value of the
// two uses (6 G and 36 R) lies halfway.
int RoundDiv51(int numerator) {
  // Adding 25 before dividing rounds to the nearest integer. For example, 6 * 200 = 1200 gives
  // 1225 / 51 = 24, since 1200 / 51 is about 23.5.
  return (numerator + 25) / 51;
}

}  // namespace

std::uint8_t TransparentFillIndex(Rgb c) {
  // For white (255, 255, 255): RoundDiv51(1530) = 30, 255 / 51 = 5 and RoundDiv51(9180) = 180, so
  // f = 30 + 5 + 180 + 1 = 216.
  const int f = RoundDiv51(6 * c.green) + c.blue / 51 + RoundDiv51(36 * c.red) + 1;
  return static_cast<std::uint8_t>(f % 256);
}

FloydSteinbergDitherer::FloydSteinbergDitherer(std::int32_t width) : width_(width) {
  if (width < 0) throw GraphicsError("Invalid dither width");
  // The buffers hold 3 channels for each of width + 2 slots, counting the two margins; width 0
  // gives 6 slots. The width is checked before it is converted to size_t.
  const std::size_t slots = 3 * (static_cast<std::size_t>(width) + 2);
  current_.assign(slots, 0);
  next_.assign(slots, 0);
}

template <class ColorAt, class SkipAt>
void FloydSteinbergDitherer::RunRow(ColorAt color_at, SkipAt skip_at, std::uint8_t* out) {
  // The direction alternates on each call, so odd rows run right to left starting from x = width -
  // 1.
  const int step = left_to_right_ ? 1 : -1;
  std::int32_t x = left_to_right_ ? 0 : width_ - 1;
  for (std::int32_t i = 0; i < width_; ++i, x += step) {
    // Slot of pixel x is x + 1 (slot 0 and slot width + 1 are the margins).
    const std::size_t at = 3 * (static_cast<std::size_t>(x) + 1);
    // A skipped pixel leaves out[x] alone and passes on nothing. The error that reached its slot
    // is lost when the row's buffer is cleared after the swap.
    if (skip_at(x)) continue;
    const Rgb c = color_at(x);
    const int channels[3] = {c.red, c.green, c.blue};
    int value[3];
    int error[3];
    for (int k = 0; k < 3; ++k) {
      // Integer division truncates toward zero, so an accumulated 24 gives (24 + 8) / 16 = 2 while
      // -24 gives -16 / 16 = -1.
      value[k] =
          std::clamp(channels[k] + (current_[at + static_cast<std::size_t>(k)] + 8) / 16, 0, 255);
    }
    const int levels[3] = {WebCubeLevel(value[0]), WebCubeLevel(value[1]), WebCubeLevel(value[2])};
    // With levels of 0..5 the index is 36 R + 6 G + B, which is 0..215.
    out[x] = static_cast<std::uint8_t>(36 * levels[0] + 6 * levels[1] + levels[2]);
    // The error is measured against the cube value 51 * level; for example, value 130 at level 3
    // gives 130 - 153 = -23.
    for (int k = 0; k < 3; ++k) error[k] = value[k] - 51 * levels[k];
    // The margin slots make ahead and behind valid at both ends of the row. For x = 0 scanning
    // left to right, behind is slot 0.
    const std::size_t ahead = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) + 3 * step);
    const std::size_t behind = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(at) - 3 * step);
    for (int k = 0; k < 3; ++k) {
      const auto kk = static_cast<std::size_t>(k);
      current_[ahead + kk] += 7 * error[k];
      next_[behind + kk] += 3 * error[k];
      next_[at + kk] += 5 * error[k];
      next_[ahead + kk] += 1 * error[k];
    }
  }
  // The margins collect error that falls outside the row; it is dropped.
  std::swap(current_, next_);
  // After the swap, the old current row is cleared and reused as the next row, so no allocation
  // happens per row.
  std::fill(next_.begin(), next_.end(), 0);
  current_[0] = current_[1] = current_[2] = 0;
  const std::size_t last = 3 * (static_cast<std::size_t>(width_) + 1);
  current_[last] = current_[last + 1] = current_[last + 2] = 0;
  // Toggled only after a full row, so a call that throws on a size mismatch leaves the direction
  // unchanged.
  left_to_right_ = !left_to_right_;
}

void FloydSteinbergDitherer::DitherRow(std::span<const Rgb> colors, std::span<std::uint8_t> out,
                                       std::span<const std::uint8_t> skip) {
  const auto w = static_cast<std::size_t>(width_);
  if (colors.size() != w || out.size() != w || (!skip.empty() && skip.size() != w)) {
    throw GraphicsError("Dither row size mismatch");
  }
  // The two calls instantiate RunRow separately, so the unskipped path uses a constant-false
  // predicate.
  if (skip.empty()) {
    RunRow([&](std::int32_t x) { return colors[static_cast<std::size_t>(x)]; },
           [](std::int32_t) { return false; }, out.data());
  } else {
    RunRow([&](std::int32_t x) { return colors[static_cast<std::size_t>(x)]; },
           [&](std::int32_t x) { return skip[static_cast<std::size_t>(x)] != 0; }, out.data());
  }
}

bool FloydSteinbergDitherer::DitherIndexedRow(std::span<const std::uint8_t> indices,
                                              std::span<const Rgb> map,
                                              std::optional<std::uint8_t> transparent,
                                              std::span<std::uint8_t> out) {
  const auto w = static_cast<std::size_t>(width_);
  if (indices.size() != w || out.size() != w) throw GraphicsError("Dither row size mismatch");
  const auto color_at = [&](std::int32_t x) {
    const std::uint8_t i = indices[static_cast<std::size_t>(x)];
    // A map shorter than 256 entries makes higher indices black instead of reading past the map.
    return i < map.size() ? map[i] : Rgb{};
  };
  if (!transparent) {
    RunRow(
        color_at, [](std::int32_t) { return false; }, out.data());
    return false;
  }
  const std::uint8_t t = *transparent;
  // The row is prefilled because skipped pixels keep whatever out holds.
  std::fill(out.begin(), out.end(), TransparentFillIndex(t < map.size() ? map[t] : Rgb{}));
  bool any = false;
  RunRow(
      color_at,
      [&](std::int32_t x) {
        const bool hit = indices[static_cast<std::size_t>(x)] == t;
        // All pixels are tested, since RunRow calls the predicate for every x, so any is set even
        // when the first hit comes late.
        any = any || hit;
        return hit;
      },
      out.data());
  return any;
}

}  // namespace zephlet::graphics
