// The character window on the headless desktop: start position, dragging, clicks, the
// menu, hover, the hint, the cursor and display changes.
#include <gtest/gtest.h>

#include "scenario_fixture.h"

namespace zephlet::testing {
namespace {

const std::string kSoundSettings =
    "[Sound]\r\nOtherSnd=1\r\nSndSize=4\r\nSndLength=1000\r\nPlayMoveover=1\r\nPlayOnClick=1\r\n";

class CharacterWindowTest : public ScenarioTest {
 protected:
  // Starts a still character centred on the 1024 x 768 screen: at (508, 380).
  void StartCentred(const std::string& settings = "") {
    Start(StillCharacter("[Move]\r\nStartPosition=Center\r\n" + settings));
    ASSERT_TRUE(window().visible);
    ASSERT_EQ(window().bounds, (WindowBounds{508, 380, 8, 8}));
  }
};

TEST_F(CharacterWindowTest, TheWindowIsATopmostToolWindowWithTheHandCursor) {
  StartCentred();
  EXPECT_EQ(window().caption, "Zephlet");
  EXPECT_EQ(window().cursor, CursorKind::kHand);
  EXPECT_TRUE(platform().application_window_hidden);

  Stop();
  platform().Reset();
  platform().own_path = program_dir_ + "/character.exe";
  platform().has_hand_cursor = false;
  StartCentred();
  EXPECT_EQ(window().cursor, CursorKind::kArrow);
}

TEST_F(CharacterWindowTest, DraggingKeepsTheGripPointUnderThePointer) {
  StartCentred();
  platform().MoveMouse(510, 383);  // grip point (2, 3)
  platform().PressMouse(MouseButton::kLeft);
  EXPECT_TRUE(form_->MoveWorker.Paused());
  for (const auto& [x, y] : {std::pair{530, 390}, {600, 450}, {100, 20}}) {
    platform().MoveMouse(x, y);
    EXPECT_EQ(window().bounds, (WindowBounds{x - 2, y - 3, 8, 8}));
  }
  platform().ReleaseMouse(MouseButton::kLeft);
  EXPECT_FALSE(form_->MoveWorker.Paused());
  EXPECT_EQ(window().bounds, (WindowBounds{98, 17, 8, 8}));
  // Without a button held the window stays where it is.
  platform().MoveMouse(101, 21);
  EXPECT_EQ(window().bounds, (WindowBounds{98, 17, 8, 8}));
}

TEST_F(CharacterWindowTest, StandStillHoldsThroughADrag) {
  StartCentred("Mode=PingPong\r\n");
  form_->MnuZephletMoveSwitch.Click();
  EXPECT_TRUE(form_->MnuZephletMoveSwitch.Checked);
  EXPECT_EQ(form_->MoveWorker.PauseCount(), 1u);
  platform().MoveMouse(510, 383);
  platform().PressMouse(MouseButton::kLeft);
  platform().MoveMouse(520, 393);
  platform().ReleaseMouse(MouseButton::kLeft);
  platform().MoveMouse(0, 0);  // leaving does not unpause either
  EXPECT_EQ(window().bounds, (WindowBounds{518, 390, 8, 8}));
  EXPECT_EQ(form_->MoveWorker.PauseCount(), 2u)
      << "the drag's pause stays with the stand-still one";
  form_->MnuZephletMoveSwitch.Click();
  EXPECT_FALSE(form_->MnuZephletMoveSwitch.Checked);
  EXPECT_EQ(form_->MoveWorker.PauseCount(), 1u);
}

TEST_F(CharacterWindowTest, TheRightButtonOpensTheMenuWithoutPausing) {
  StartCentred();
  platform().MoveMouse(512, 384);
  platform().popup_menu_picks.push_back("Stand still");
  platform().PressMouse(MouseButton::kRight);
  EXPECT_FALSE(form_->MoveWorker.Paused());
  platform().ReleaseMouse(MouseButton::kRight);
  ASSERT_EQ(platform().popup_menus.size(), 1u);
  const headless::PopupMenuRecord& menu = platform().popup_menus[0];
  EXPECT_EQ(menu.screen_x, 512);
  EXPECT_EQ(menu.screen_y, 384);
  ASSERT_EQ(menu.items.size(), 17u);
  EXPECT_EQ(menu.items.front().caption, "About...");
  EXPECT_EQ(menu.items.back().caption, "E&xit");
  EXPECT_TRUE(form_->MnuZephletMoveSwitch.Checked) << "the item picked was clicked";

  // Exit from the menu closes the player and deletes its temporary files.
  platform().popup_menu_picks.push_back("E&xit");
  platform().ClickMouse(MouseButton::kRight);
  EXPECT_TRUE(form_->Closed());
  EXPECT_TRUE(platform().quit_requested);
  EXPECT_TRUE(platform().TempFiles().empty());
}

TEST_F(CharacterWindowTest, ClicksHoverAndLeaveTriggerTheSoundAndTheMovement) {
  Start(StillCharacter(kSoundSettings + "[Move]\r\nStartPosition=Top Left\r\n", ToBytes("RIFF")));
  ASSERT_TRUE(window().visible);
  platform().MoveMouse(3, 3);  // enters: the hover sound
  EXPECT_EQ(platform().waves_played.size(), 1u);
  platform().AdvanceTime(1001);
  platform().DoubleClickMouse();  // one click, then the double click: one click sound
  EXPECT_EQ(platform().waves_played.size(), 2u);
  EXPECT_FALSE(form_->MoveWorker.Paused()) << "each press paused, each release unpaused";
  platform().AdvanceTime(500);
  platform().ClickMouse(MouseButton::kLeft);  // within SndLength of the last: no sound
  EXPECT_EQ(platform().waves_played.size(), 2u);

  form_->MoveWorker.Pause();
  platform().MoveMouse(500, 500);  // leaving unpauses
  EXPECT_FALSE(form_->MoveWorker.Paused());
}

TEST_F(CharacterWindowTest, TheHintShowsWhenThePointerRests) {
  StartCentred("[Messages]\r\nHint=Hello there\r\n");
  EXPECT_EQ(window().hint_text, "Hello there");
  EXPECT_EQ(window().hint_style.font_name, "Comic Sans MS");
  EXPECT_EQ(window().hint_style.font_height, 15);
  EXPECT_TRUE(window().hint_style.font_bold);
  EXPECT_EQ(window().hint_style.pause_ms, 50u);
  platform().MoveMouse(510, 383);
  platform().AdvanceTime(49);
  EXPECT_FALSE(window().hint_showing);
  platform().AdvanceTime(1);
  EXPECT_TRUE(window().hint_showing);
  platform().MoveMouse(0, 0);
  EXPECT_FALSE(window().hint_showing);
}

TEST_F(CharacterWindowTest, ADisplayChangeMovesTheWindowToTheCorner) {
  StartCentred();
  platform().ChangeDisplay(800, 600, 16);
  EXPECT_EQ(window().bounds, (WindowBounds{0, 0, 8, 8}));
}

}  // namespace
}  // namespace zephlet::testing
