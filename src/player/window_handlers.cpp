// The character window's handlers: showing, erasing, display changes, the mouse, the
// cursor and the start position.
#include "player/form.h"
#include "player/window_placement.h"
#include "runtime/random.h"

namespace zephlet {

void TFrmMain::FormShow() {
  platform_.HideApplicationWindow();
}

bool TFrmMain::FormEraseBackground() {
  return true;  // the character covers the whole window: nothing to erase
}

void TFrmMain::FormDisplayChange(int32_t, int32_t, int) {
  CheckScreenAreaItem();
  WindowBounds bounds = window_.Bounds();
  bounds.left = 0;
  window_.SetBounds(bounds);
  bounds.top = 0;
  window_.SetBounds(bounds);
}

void TFrmMain::AnimatedImageMouseDown(const MouseEvent& event) {
  if ((event.held & held::kLeft) != 0) MoveWorker.Pause();
  DragOriginX = event.x;
  DragOriginY = event.y;
}

void TFrmMain::AnimatedImageMouseMove(const MouseEvent& event) {
  if ((event.held & held::kLeft) == 0) return;
  // The grip point stays under the pointer: left first, then top.
  WindowBounds bounds = window_.Bounds();
  bounds.left += event.x - DragOriginX;
  window_.SetBounds(bounds);
  bounds.top += event.y - DragOriginY;
  window_.SetBounds(bounds);
}

void TFrmMain::AnimatedImageMouseUp(const MouseEvent&) {
  if (!MnuZephletMoveSwitch.Checked) MoveWorker.Unpause();
}

void TFrmMain::FormMouseEnter() {
  Sound.PlayEffect(PlayerSettings.PlayMoveover);
}

void TFrmMain::FormMouseLeave() {
  try {
    if (!MnuZephletMoveSwitch.Checked) MoveWorker.Unpause();
  } catch (...) {
    // A failing unpause never reaches the user.
  }
}

void TFrmMain::FormFullScreenChange(bool covered) {
  if (!closed_) Courtesy.CoveredChanged(covered);
}

void TFrmMain::AnimatedImageClick() {
  Sound.PlayEffect(PlayerSettings.PlayOnClick);
}

void TFrmMain::AnimatedImageDblClick() {
  // A message of the home page command is not hidden under the user's hand.
  const FullScreenCourtesy::ModalScope modal(Courtesy);
  MnuHomepageClick();
}

void TFrmMain::AnimatedImageContextPopup(int32_t screen_x, int32_t screen_y) {
  // The menu and the messages of its commands are not hidden under the user's hand.
  const FullScreenCourtesy::ModalScope modal(Courtesy);
  PopupMenuAt(platform_, PopupMenu, screen_x, screen_y);
}

void TFrmMain::RegisterHandCursor() {
  AnimatedImage.Cursor = CursorKind::kHand;
  platform_.SetFormCursor(CursorKind::kHand);
}

void TFrmMain::PlaceWindow() {
  const WindowBounds placed =
      PlaceWindowBounds(window_.Bounds(), AnimatedImage.Width(), AnimatedImage.Height(),
                        platform_.PrimaryScreenSize(), PlayerSettings.StartPosition,
                        PlayerSettings.MoveDir, runtime::Random);
  window_.SetBounds(placed);
}

}  // namespace zephlet
