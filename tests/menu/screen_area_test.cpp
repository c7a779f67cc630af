// The screen area's size comparison and radio marks as pure functions.
#include <gtest/gtest.h>

#include "menu/screen_area.h"

namespace zephlet {
namespace {

// The 0 answers tie tag 1030 to 1024 x 768 and tag 1010 to 640 x 480. The answer is 1 when the
// tag's size is larger than the screen in width or in height, even if it is smaller in the other.
// It is 0 for an exact match and -1 otherwise: 1280 x 720 gives 1, and 1024 x 767 gives 1.
TEST(ScreenAreaTest, CompareScreenAreaAnswersLargerInAnyDirection) {
  const struct {
    int tag;
    ScreenSize screen;
    int answer;
  } cases[] = {
      {1030, {1024, 768}, 0}, {1020, {1024, 768}, -1}, {1040, {1024, 768}, 1},
      {1030, {1280, 720}, 1}, {1030, {1152, 864}, -1}, {1050, {1600, 1199}, 1},
      {1010, {640, 480}, 0},  {1010, {639, 480}, 1},   {1030, {1024, 767}, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CompareScreenArea(c.tag, c.screen), c.answer)
        << c.tag << " at " << c.screen.width << " x " << c.screen.height;
}

TEST(ScreenAreaTest, CheckScreenAreaItemChecksTheItemNamedForTheSize) {
  const auto item = [](const char* name, int tag) {
    TMenuItem made;
    made.Name = name;
    made.Tag = tag;
    return made;
  };
  // The restore item (Tag 0) and a Tag of 1100 sit beside the two size items, to show which items
  // the check leaves alone.
  TMenuItem small = item("Mnu640x480", 1010), large = item("Mnu1024x768", 1030),
            restore = item("MnuRestoreScrSetting", 0), outside = item("Mnu800x600", 1100);
  outside.Checked = true;
  small.Checked = true;
  const std::vector<TMenuItem*> items = {&small, &large, &restore, &outside};
  // At 1024 x 768 only the item tagged 1030 gets the mark; the 640 x 480 item and the restore item
  // lose theirs.
  CheckScreenAreaItem(items, {1024, 768});
  EXPECT_FALSE(small.Checked);
  EXPECT_TRUE(large.Checked);
  EXPECT_FALSE(restore.Checked);
  EXPECT_TRUE(outside.Checked) << "a Tag of 1100 is no size item";
  // Another screen size moves the mark away from the item tagged 1030.
  CheckScreenAreaItem(items, {1152, 864});
  EXPECT_FALSE(large.Checked);
}

}  // namespace
}  // namespace zephlet
