// A cell for a window with an alpha channel: a compositor that shows the whole
// window, whatever its shape (XWayland's), then shows only what the shape holds.
#pragma once

#include <cstdint>
#include <span>

#include "platform/gtk/shape_store.h"

namespace zephlet::gtk {

// Turns `cell` (width x height cairo RGB24 pixels, row after row) into cairo's
// premultiplied ARGB32: opaque inside `shape`, all 0 (transparent) outside it.
// No shape leaves the whole cell opaque. Rectangles may overlap, lie partly or
// wholly outside the cell, or be empty; the work is one pass over the cell and
// one step per rectangle. Does nothing when `cell` does not hold width x height
// pixels.
void MaskCellToShape(const ShapeStore::Shape* shape, int width, int height,
                     std::span<std::uint32_t> cell);

}  // namespace zephlet::gtk
