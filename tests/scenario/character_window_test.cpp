// The character window on the headless desktop: start position, dragging, clicks, the
// menu, hover, the hint, the cursor and display changes.
#include <gtest/gtest.h>

#include "scenario_fixture.h"

namespace zephlet::testing {
namespace {

// Settings for a 4-byte sound effect that plays on hover and on click. SndLength=1000 is the
// period, in milliseconds, within which a new click gives no sound.
const std::string kSoundSettings =
    "[Sound]\r\nOtherSnd=1\r\nSndSize=4\r\nSndLength=1000\r\nPlayMoveover=1\r\nPlayOnClick=1\r\n";

// Scenario tests of the started character window, driven through the headless platform's mouse,
// time and display.
class CharacterWindowTest : public ScenarioTest {
 protected:
  // Starts a still character centred on the 1024 x 768 screen: at (508, 380).
  void StartCentred(const std::string& settings = "") {
    // An 8 x 8 still character centred on 1024 x 768 sits at (1024 - 8) / 2 = 508 and (768 - 8) /
    // 2 = 380.
    Start(StillCharacter("[Move]\r\nStartPosition=Center\r\n" + settings));
    ASSERT_TRUE(Window().visible);
    ASSERT_EQ(Window().bounds, (WindowBounds{508, 380, 8, 8}));
  }
};

TEST_F(CharacterWindowTest, TheWindowIsATopmostToolWindowWithTheHandCursor) {
  StartCentred();
  EXPECT_EQ(Window().caption, "Zephlet");
  EXPECT_EQ(Window().cursor, CursorKind::kHand);
  EXPECT_TRUE(GetPlatform().application_window_hidden);

  // Reset clears the platform, so own_path must be set again before the next start.
  // has_hand_cursor is changed after Reset so that Reset does not undo it.
  Stop();
  GetPlatform().Reset();
  GetPlatform().own_path = program_dir_ + "/character.exe";
  GetPlatform().has_hand_cursor = false;
  StartCentred();
  EXPECT_EQ(Window().cursor, CursorKind::kArrow);
}

TEST_F(CharacterWindowTest, DraggingKeepsTheGripPointUnderThePointer) {
  StartCentred();
  // The pointer is 2 right of and 3 below the window's corner at (508, 380).
  GetPlatform().MoveMouse(510, 383);  // grip point (2, 3)
  GetPlatform().PressMouse(MouseButton::kLeft);
  EXPECT_TRUE(form_->MoveWorker.Paused());
  // Each move puts the window at the pointer minus the grip point, even far off: (100, 20) gives
  // (98, 17).
  for (const auto& [x, y] : {std::pair{530, 390}, {600, 450}, {100, 20}}) {
    GetPlatform().MoveMouse(x, y);
    EXPECT_EQ(Window().bounds, (WindowBounds{x - 2, y - 3, 8, 8}));
  }
  GetPlatform().ReleaseMouse(MouseButton::kLeft);
  EXPECT_FALSE(form_->MoveWorker.Paused());
  EXPECT_EQ(Window().bounds, (WindowBounds{98, 17, 8, 8}));
  // Without a button held the window stays where it is.
  GetPlatform().MoveMouse(101, 21);
  EXPECT_EQ(Window().bounds, (WindowBounds{98, 17, 8, 8}));
}

// The stand-still item adds one pause. The drag's press adds another, which here outlasts both the
// release and the leave. Unchecking the item removes only its own pause.
TEST_F(CharacterWindowTest, StandStillHoldsThroughADrag) {
  StartCentred("Mode=PingPong\r\n");
  form_->MnuZephletMoveSwitch.Click();
  EXPECT_TRUE(form_->MnuZephletMoveSwitch.Checked);
  EXPECT_EQ(form_->MoveWorker.PauseCount(), 1u);
  GetPlatform().MoveMouse(510, 383);
  GetPlatform().PressMouse(MouseButton::kLeft);
  GetPlatform().MoveMouse(520, 393);
  GetPlatform().ReleaseMouse(MouseButton::kLeft);
  GetPlatform().MoveMouse(0, 0);  // leaving does not unpause either
  // 520 - 2 = 518 and 393 - 3 = 390, which is where the drag left the window.
  EXPECT_EQ(Window().bounds, (WindowBounds{518, 390, 8, 8}));
  EXPECT_EQ(form_->MoveWorker.PauseCount(), 2u)
      << "the drag's pause stays with the stand-still one";
  form_->MnuZephletMoveSwitch.Click();
  EXPECT_FALSE(form_->MnuZephletMoveSwitch.Checked);
  EXPECT_EQ(form_->MoveWorker.PauseCount(), 1u);
}

// A right press does not pause the movement. The release opens the menu at the pointer and clicks
// the queued pick, "Stand still".
TEST_F(CharacterWindowTest, TheRightButtonOpensTheMenuWithoutPausing) {
  StartCentred();
  GetPlatform().MoveMouse(512, 384);
  GetPlatform().popup_menu_picks.push_back("Stand still");
  GetPlatform().PressMouse(MouseButton::kRight);
  EXPECT_FALSE(form_->MoveWorker.Paused());
  GetPlatform().ReleaseMouse(MouseButton::kRight);
  ASSERT_EQ(GetPlatform().popup_menus.size(), 1u);
  const headless::PopupMenuRecord& menu = GetPlatform().popup_menus[0];
  EXPECT_EQ(menu.screen_x, 512);
  EXPECT_EQ(menu.screen_y, 384);
  ASSERT_EQ(menu.items.size(), 17u);
  EXPECT_EQ(menu.items.front().caption, "About...");
  EXPECT_EQ(menu.items.back().caption, "E&xit");
  EXPECT_TRUE(form_->MnuZephletMoveSwitch.Checked) << "the item picked was clicked";

  // Exit from the menu closes the player and deletes its temporary files.
  GetPlatform().popup_menu_picks.push_back("E&xit");
  // A right click opens the menu a second time, and this time it picks the queued Exit.
  GetPlatform().ClickMouse(MouseButton::kRight);
  EXPECT_TRUE(form_->Closed());
  EXPECT_TRUE(GetPlatform().quit_requested);
  EXPECT_TRUE(GetPlatform().TempFiles().empty());
}

TEST_F(CharacterWindowTest, ClicksHoverAndLeaveTriggerTheSoundAndTheMovement) {
  // A Top Left start puts the window at (0, 0), so (3, 3) lies inside it.
  Start(StillCharacter(kSoundSettings + "[Move]\r\nStartPosition=Top Left\r\n", ToBytes("RIFF")));
  ASSERT_TRUE(Window().visible);
  GetPlatform().MoveMouse(3, 3);  // enters: the hover sound
  EXPECT_EQ(GetPlatform().waves_played.size(), 1u);
  // 1001 ms passes the 1000 ms SndLength since the hover sound, so the next click may sound.
  GetPlatform().AdvanceTime(1001);
  GetPlatform().DoubleClickMouse();  // one click, then the double click: one click sound
  EXPECT_EQ(GetPlatform().waves_played.size(), 2u);
  EXPECT_FALSE(form_->MoveWorker.Paused()) << "each press paused, each release unpaused";
  GetPlatform().AdvanceTime(500);
  // Only 500 ms have passed since the click sound.
  GetPlatform().ClickMouse(MouseButton::kLeft);  // within SndLength of the last: no sound
  EXPECT_EQ(GetPlatform().waves_played.size(), 2u);

  // A pause set directly is also undone when the pointer leaves.
  form_->MoveWorker.Pause();
  GetPlatform().MoveMouse(500, 500);  // leaving unpauses
  EXPECT_FALSE(form_->MoveWorker.Paused());
}

TEST_F(CharacterWindowTest, TheHintShowsWhenThePointerRests) {
  StartCentred("[Messages]\r\nHint=Hello there\r\n");
  EXPECT_EQ(Window().hint_text, "Hello there");
  EXPECT_EQ(Window().hint_style.font_name, "Comic Sans MS");
  EXPECT_EQ(Window().hint_style.font_height, 15);
  EXPECT_TRUE(Window().hint_style.font_bold);
  EXPECT_EQ(Window().hint_style.pause_ms, 50u);
  GetPlatform().MoveMouse(510, 383);
  // The hint waits pause_ms, which is 50: at 49 ms it is not showing yet, and one more millisecond
  // shows it.
  GetPlatform().AdvanceTime(49);
  EXPECT_FALSE(Window().hint_showing);
  GetPlatform().AdvanceTime(1);
  EXPECT_TRUE(Window().hint_showing);
  GetPlatform().MoveMouse(0, 0);
  EXPECT_FALSE(Window().hint_showing);
}

TEST_F(CharacterWindowTest, ADisplayChangeMovesTheWindowToTheCorner) {
  StartCentred();
  // The window is moved to (0, 0), whatever the new screen size.
  GetPlatform().ChangeDisplay(800, 600, 16);
  EXPECT_EQ(Window().bounds, (WindowBounds{0, 0, 8, 8}));
}

}  // namespace
}  // namespace zephlet::testing
