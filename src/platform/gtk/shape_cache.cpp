/*
 * Caches parsed region shapes keyed by their exact bytes. Find looks a span up without copying it,
 * parses only on a miss, and stores a copy of the bytes with the shape. When the stored total
 * would pass kMaxBytes the whole cache is emptied first; handles already given out stay alive
 * through shared ownership.
 */
#include "platform/gtk/shape_cache.h"

#include <algorithm>
#include <optional>

#include "graphics/region_data.h"

namespace zephlet::gtk {

bool ShapeCache::BytesLess::operator()(std::span<const std::uint8_t> a,
                                       std::span<const std::uint8_t> b) const {
  // Plain byte-wise ordering; with is_transparent, lookups can use a span while stored keys are
  // vectors.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

ShapeCache::ShapeHandle ShapeCache::Find(std::span<const std::uint8_t> region_data) {
  if (const auto found = shapes_.find(region_data); found != shapes_.end()) return found->second;
  // The bytes are untrusted: the parser checks the header against their size.
  std::optional<std::vector<graphics::Rect>> rects = graphics::ParseRegionData(region_data);
  if (!rects) return nullptr;
  auto shape = std::make_shared<const Shape>(Shape{std::move(*rects)});
  // Example: with 15 MiB stored, a 2 MiB run clears everything first, then is stored with bytes_ =
  // 2 MiB.
  if (bytes_ + region_data.size() > kMaxBytes) {
    shapes_.clear();
    bytes_ = 0;
  }
  // A single run larger than kMaxBytes is parsed and returned but never stored.
  if (region_data.size() <= kMaxBytes) {
    shapes_.emplace(std::vector<std::uint8_t>(region_data.begin(), region_data.end()), shape);
    bytes_ += region_data.size();
  }
  return shape;
}

}  // namespace zephlet::gtk
