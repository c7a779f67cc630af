// Where the character window is: the window manager, not the player, decides,
// and reports each place it gives the window later, in a configure event. Until
// the answers to the player's own requests are in, the window counts as where it
// was asked to be, so that movement steps and drags build on their own last
// step; once they are in, it is where it was reported. Needs no display, and
// asks the server nothing: it is read at every movement step.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>

#include "platform/platform.h"

namespace zephlet::gtk {

class FormPosition {
 public:
  // Forgets everything: the window is at `at`, with no request outstanding.
  void Reset(ScreenPoint at) {
    pending_.clear();
    reported_ = at;
  }

  // The window was asked to move to `at`.
  void Requested(ScreenPoint at) {
    if (pending_.empty() && at == reported_) return;           // there already: nothing to answer
    if (pending_.size() == kMaxPending) pending_.pop_front();  // one never answered
    pending_.push_back(at);
  }

  // The window manager reports the window at `at`. A report of a place asked for
  // answers that request and the ones before it; any other place answers the
  // oldest request, as the window manager changed it, or is a move of its own.
  void Reported(ScreenPoint at) {
    const auto asked = std::find(pending_.begin(), pending_.end(), at);
    if (asked != pending_.end())
      pending_.erase(pending_.begin(), asked + 1);
    else if (!pending_.empty())
      pending_.pop_front();
    reported_ = at;
  }

  // Where the window counts as being.
  ScreenPoint Current() const { return pending_.empty() ? reported_ : pending_.back(); }

 private:
  // More requests than this unanswered: the oldest was never going to be.
  static constexpr std::size_t kMaxPending = 64;

  std::deque<ScreenPoint> pending_;
  ScreenPoint reported_;
};

}  // namespace zephlet::gtk
