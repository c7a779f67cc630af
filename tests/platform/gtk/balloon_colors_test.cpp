// The balloon hint's style colours as the GTK backend paints them.
#include <gtest/gtest.h>

#include "platform/gtk/balloon_colors.h"

namespace zephlet::gtk {
namespace {

RgbColor Bytes(int red, int green, int blue) {
  return {red / 255.0, green / 255.0, blue / 255.0};
}

TEST(BalloonColorsTest, StyleValuesAreBgrOrClassicSystemColours) {
  const struct {
    std::uint32_t value;
    RgbColor color;
  } cases[] = {
      {0x00FF0000, Bytes(0, 0, 255)},      // the hint's blue text
      {0x00808080, Bytes(128, 128, 128)},  // its grey shadow
      {0x000000FF, Bytes(255, 0, 0)},
      {0x7F123456, Bytes(0x56, 0x34, 0x12)},  // the top byte is not a colour
      {0x80000018, Bytes(255, 255, 225)},     // the tooltip background
      {0x80000017, Bytes(0, 0, 0)},           // the tooltip text
      {0x8000000F, Bytes(192, 192, 192)},
      {0x80000019, Bytes(255, 255, 255)},  // beyond the table
      {0x800000FF, Bytes(255, 255, 255)},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorOfStyleValue(c.value), c.color) << std::hex << c.value;
}

}  // namespace
}  // namespace zephlet::gtk
