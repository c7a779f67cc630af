// The "Screen Area" submenu on the headless desktop: switching the display's size, the two
// questions before and after enlarging it, the restore, and the radio marks.
#include <gtest/gtest.h>

#include "scenario_fixture.h"

namespace zephlet::testing {
namespace {

// The first question, asked before a larger size is set; the tests compare each recorded message
// box's text with it character for character.
const char* const kWarning =
    "Zephlet will now resize your desktop. This could take a few seconds, during which your "
    "screen might flicker. If Windows does not reappear correctly, press ENTER to restore your "
    "original settings.";
// The second question, asked once the larger size is on screen; No to it sets the mode saved
// before the switch again.
const char* const kKeep = "You have resized your desktop. Do you want to keep this setting?";

// Each test starts a still character on a chosen screen, picks items through the right-click popup
// menu and reads the outcome from the headless platform's records of message boxes, display
// changes and screen size.
class ScreenAreaTest : public ScenarioTest {
 protected:
  // Starts a still character on a screen of `width` x `height` with the standard modes.
  void StartAt(int32_t width, int32_t height) {
    // The screen size is set before the modes and the start, so the form finds it during start-up
    // and checks the matching size item, or none when no item has that size.
    GetPlatform().screen = {width, height};
    GetPlatform().SetStandardDisplayModes();
    Start(StillCharacter("[Move]\r\nStartPosition=Center\r\n"));
  }
  // The caption is queued before the click, so the popup menu that the right click opens takes it
  // as the user's pick; (left + 1, top + 1) lies inside the character's 8 x 8 square region.
  void Pick(const std::string& caption) {
    const WindowBounds at = Window().bounds;
    GetPlatform().MoveMouse(at.left + 1, at.top + 1);
    GetPlatform().popup_menu_picks.push_back(caption);
    GetPlatform().ClickMouse(MouseButton::kRight);
  }
  // The names of the checked size items.
  std::vector<std::string> Checked() {
    std::vector<std::string> names;
    // Only the items of the Screen1 submenu are looked at, in menu order; the tests expect at most
    // one checked name.
    for (TMenuItem* item : form_->Screen1.Items)
      if (item->Checked) names.push_back(item->Name);
    return names;
  }
  ScreenSize Screen() { return GetPlatform().screen; }
  using Names = std::vector<std::string>;
};

// 800 x 600 is smaller than 1024 x 768 in both directions, so neither question is asked and
// exactly one display change is recorded.
TEST_F(ScreenAreaTest, ASmallerSizeSwitchesWithoutAQuestion) {
  StartAt(1024, 768);
  EXPECT_EQ(Checked(), Names{"Mnu1024x768"});
  Pick("800 x 600");
  EXPECT_TRUE(GetPlatform().message_boxes.empty());
  EXPECT_EQ(Screen(), (ScreenSize{800, 600}));
  EXPECT_EQ(Checked(), Names{"Mnu800x600"});
  EXPECT_EQ(Window().bounds.left, 0) << "the display change moved the window to the corner";
  ASSERT_EQ(GetPlatform().display_changes.size(), 1u);
  const DisplayMode& asked = GetPlatform().display_changes[0];
  EXPECT_EQ(asked.fields, 0x580000u);
  EXPECT_EQ(asked.width, 800u);
  EXPECT_EQ(asked.height, 600u);
  EXPECT_EQ(asked.frequency, 60u);
}

// The added 1280 x 960 mode lists 75 Hz, yet the request carries the display's current 85 Hz.
TEST_F(ScreenAreaTest, ALargerSizeAsksTwiceAndEnterRestores) {
  StartAt(1024, 768);
  GetPlatform().display_modes.push_back({0x5C0000, 1280, 960, 32, 75, {}});
  GetPlatform().display_frequency = 85;
  GetPlatform().message_box_answers = {answer::kYes, answer::kNo};  // ENTER on the default No
  // Yes to the warning makes the first change; No to the second question makes a second change
  // back to the saved 1024 x 768 mode, so two boxes and two changes are recorded.
  Pick("1280 x 960");
  ASSERT_EQ(GetPlatform().message_boxes.size(), 2u);
  EXPECT_EQ(GetPlatform().message_boxes[0].text, kWarning);
  EXPECT_EQ(GetPlatform().message_boxes[0].caption, "Zephlet");
  EXPECT_EQ(GetPlatform().message_boxes[0].flags, 0x50024u);
  EXPECT_EQ(GetPlatform().message_boxes[1].text, kKeep);
  EXPECT_EQ(GetPlatform().message_boxes[1].flags, 0x50123u);
  ASSERT_EQ(GetPlatform().display_changes.size(), 2u);
  EXPECT_EQ(GetPlatform().display_changes[0].width, 1280u);
  EXPECT_EQ(GetPlatform().display_changes[0].frequency, 85u) << "the refresh rate is kept";
  EXPECT_EQ(GetPlatform().display_changes[1].width, 1024u) << "the saved mode, whole";
  EXPECT_EQ(GetPlatform().display_changes[1].bits_per_pixel, 32u);
  EXPECT_EQ(Screen(), (ScreenSize{1024, 768}));
  EXPECT_EQ(Checked(), Names{"Mnu1024x768"});

  // Yes to both keeps the new size and checks it.
  GetPlatform().message_box_answers = {answer::kYes, answer::kYes};
  // The latest switch now goes from 1024 x 768 to 1280 x 960.
  Pick("1280 x 960");
  EXPECT_EQ(Screen(), (ScreenSize{1280, 960}));
  EXPECT_EQ(Checked(), Names{"Mnu1280x960"});
  // "Restore last setting" goes back to the size before the latest switch, twice over.
  Pick("Restore last setting");
  EXPECT_EQ(Screen(), (ScreenSize{1024, 768}));
  // A restore does not save the size it leaves, so a second restore lands on 1024 x 768 again
  // rather than going back to 1280 x 960.
  Pick("Restore last setting");
  EXPECT_EQ(Screen(), (ScreenSize{1024, 768}));
  EXPECT_EQ(GetPlatform().display_changes.back().width, 1024u);
}

// No to the warning ends the pick at once: one message box and no display change.
TEST_F(ScreenAreaTest, NoToTheWarningChangesNothing) {
  StartAt(1024, 768);
  GetPlatform().message_box_answers = {answer::kNo};
  Pick("1280 x 960");
  EXPECT_EQ(GetPlatform().message_boxes.size(), 1u);
  EXPECT_TRUE(GetPlatform().display_changes.empty());
}

// 1280 x 720 matches no item; 1024 x 768 is narrower but taller, and the greater height alone
// makes both questions come.
TEST_F(ScreenAreaTest, ASizeLargerInOneDirectionCountsAsLarger) {
  StartAt(1280, 720);
  EXPECT_TRUE(Checked().empty());
  GetPlatform().message_box_answers = {answer::kYes, answer::kYes};
  Pick("1024 x 768");
  EXPECT_EQ(GetPlatform().message_boxes.size(), 2u);
  EXPECT_EQ(Screen(), (ScreenSize{1024, 768}));
  EXPECT_EQ(Checked(), Names{"Mnu1024x768"});
}

// 1152 x 864 matches no item, and 1024 x 768 is smaller in both directions, so no question is
// asked.
TEST_F(ScreenAreaTest, AtASizeOfNoItemNothingIsChecked) {
  StartAt(1152, 864);
  EXPECT_TRUE(Checked().empty());
  Pick("1024 x 768");
  EXPECT_TRUE(GetPlatform().message_boxes.empty());
  EXPECT_EQ(Checked(), Names{"Mnu1024x768"});
  // A change made by another program moves the mark.
  GetPlatform().ChangeDisplay(640, 480, 32);
  EXPECT_EQ(Checked(), Names{"Mnu640x480"});
}

// Picking the size already on screen only puts the cleared mark back: no question and no display
// change.
TEST_F(ScreenAreaTest, TheCurrentSizeIsOnlyChecked) {
  StartAt(800, 600);
  form_->Mnu800x600.Checked = false;
  Pick("800 x 600");
  EXPECT_TRUE(GetPlatform().display_changes.empty());
  EXPECT_TRUE(GetPlatform().message_boxes.empty());
  EXPECT_EQ(Checked(), Names{"Mnu800x600"});
}

// No 1600 x 1200 mode is offered here; since the size is larger, the warning comes first and the
// missing mode is only found after the Yes.
TEST_F(ScreenAreaTest, AMissingModeIsReportedAfterTheWarning) {
  StartAt(1024, 768);
  GetPlatform().message_box_answers = {answer::kYes};
  Pick("1600 x 1200");
  ASSERT_EQ(GetPlatform().message_boxes.size(), 2u);
  EXPECT_EQ(GetPlatform().message_boxes[0].text, kWarning);
  EXPECT_EQ(GetPlatform().message_boxes[1].text, "Your Screen dones't support this Resolution.");
  EXPECT_EQ(GetPlatform().message_boxes[1].caption, "Zephlet");
  EXPECT_EQ(GetPlatform().message_boxes[1].flags, 0u);
  EXPECT_TRUE(GetPlatform().display_changes.empty());
  // Nothing changed, so the mark stays on the old size.
  EXPECT_EQ(Checked(), Names{"Mnu1024x768"});
}

// With no earlier switch there is no saved size, so the restore requests no change.
TEST_F(ScreenAreaTest, RestoreBeforeAnySwitchDoesNothing) {
  StartAt(1024, 768);
  Pick("Restore last setting");
  EXPECT_TRUE(GetPlatform().display_changes.empty());
  EXPECT_EQ(Screen(), (ScreenSize{1024, 768}));
}

}  // namespace
}  // namespace zephlet::testing
