#include "player/full_screen_courtesy.h"

#include <exception>

namespace zephlet {

void FullScreenCourtesy::CoveredChanged(bool covered) {
  covered_ = covered;
  Apply();
}

void FullScreenCourtesy::StartUpDone() {
  started_ = true;
  Apply();
}

void FullScreenCourtesy::EndModal() {
  if (modal_depth_ > 0) --modal_depth_;
  Apply();
}

void FullScreenCourtesy::Apply() {
  if (!started_) return;
  if (covered_ && !hidden_ && modal_depth_ == 0)
    Hide();
  else if (!covered_ && hidden_)
    Show();
}

void FullScreenCourtesy::Hide() {
  hidden_ = true;
  // The window first, so that nothing of the character shows while the rest stops.
  platform_.HideForm();
  animation_was_active_ = animation_.Active();
  animation_.SetActive(false);
  movement_.SetHeld(true);
  timers_were_enabled_.clear();
  for (TTimer* timer : timers_) {
    timers_were_enabled_.push_back(timer->Enabled());
    timer->SetEnabled(false);
  }
  try {
    music_.Pause();
  } catch (const std::exception&) {
    // Music that cannot be stopped plays on; the character hides all the same.
  }
}

void FullScreenCourtesy::Show() {
  hidden_ = false;
  try {
    music_.Resume();
  } catch (const std::exception&) {
    // The character comes back without its music.
  }
  for (size_t i = 0; i < timers_.size() && i < timers_were_enabled_.size(); ++i)
    timers_[i]->SetEnabled(timers_were_enabled_[i]);
  movement_.SetHeld(false);
  platform_.ShowForm();
  animation_.SetActive(animation_was_active_);
}

}  // namespace zephlet
