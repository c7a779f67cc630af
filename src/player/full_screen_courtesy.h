// The character steps aside for a full-screen program of another kind (a video, a game, a
// presentation): while such a window is active on the character's monitor, the window
// hides and everything that would show, move or sound stops, so that the player costs
// no processor time; when it is gone the character shows again where it was and goes on.
//
// What stops, and comes back as it was:
// - the frame timer of the animation (when it ran);
// - the movement worker, by a hold apart from the counted pause, so a pause the user
//   made (a press, a drag, "Stand still") is neither ended nor undone by it;
// - the background music, paused where it is when it played, and played on from there
//   after; the pause is no end of the music, so ExitAtEnd counts only music that played;
// - the sound timers (the random sound, the once-a-second music check).
// Hover and click sounds need the window and so stay quiet with it.
//
// A hint balloon goes with the window. While a popup menu, or a message box opened from
// one or from a double click, is open, the hide waits until it is closed: the user is in
// the middle of a choice that the character's own windows show.
#pragma once

#include <utility>
#include <vector>

#include "animation/animated_image.h"
#include "movement/movement.h"
#include "platform/platform.h"
#include "platform/timer.h"
#include "sound/background_music.h"

namespace zephlet {

class FullScreenCourtesy {
 public:
  FullScreenCourtesy(Platform& platform, TAnimatedImage& animation, Movement& movement,
                     BackgroundMusic& music, std::vector<TTimer*> timers)
      : platform_(platform),
        animation_(animation),
        movement_(movement),
        music_(music),
        timers_(std::move(timers)) {}
  FullScreenCourtesy(const FullScreenCourtesy&) = delete;
  FullScreenCourtesy& operator=(const FullScreenCourtesy&) = delete;

  // Whether a full-screen window of another program is active on the character's
  // monitor now.
  void CoveredChanged(bool covered);

  // Start-up has started everything it starts (the music, the worker): from now on the
  // character hides. A full-screen window reported before, as for a one-frame character
  // shown during start-up, takes effect here.
  void StartUpDone();

  // A menu or message box of the player's own opens (Begin) and closes (End); the hide
  // waits for the last one to close.
  void BeginModal() { ++modal_depth_; }
  void EndModal();

  // Whether the character is hidden for a full-screen window now.
  bool Hidden() const { return hidden_; }

  // Counts a menu or message box open for as long as it lives.
  class ModalScope {
   public:
    explicit ModalScope(FullScreenCourtesy& courtesy) : courtesy_(courtesy) {
      courtesy_.BeginModal();
    }
    ~ModalScope() { courtesy_.EndModal(); }
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

   private:
    FullScreenCourtesy& courtesy_;
  };

 private:
  void Apply();
  void Hide();
  void Show();

  Platform& platform_;
  TAnimatedImage& animation_;
  Movement& movement_;
  BackgroundMusic& music_;
  std::vector<TTimer*> timers_;

  bool started_ = false;
  bool covered_ = false;
  bool hidden_ = false;
  int modal_depth_ = 0;
  // What the hide stopped, to be started again by the show.
  bool animation_was_active_ = false;
  std::vector<bool> timers_were_enabled_;
};

}  // namespace zephlet
