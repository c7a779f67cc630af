// A shape in the screen's pixels on a desktop of integer scale: each pixel of
// the character a scale x scale block.
#pragma once

#include "platform/gtk/shape_store.h"

namespace zephlet::gtk {

// `shape` with every rectangle `scale` times as large (a scale below 1 counts
// as 1). Coordinates beyond 32 bits are cut to them.
ShapeStore::Shape ScaledShape(const ShapeStore::Shape& shape, int scale);

}  // namespace zephlet::gtk
