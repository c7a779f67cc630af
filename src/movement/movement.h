// The character's movement as the window's handlers see it: a counted pause. The
// movement worker moves again only after as many unpauses as pauses; an unpause of a
// running worker does nothing.
#pragma once

namespace zephlet {

class Movement {
 public:
  void Pause() { ++pauses_; }
  void Unpause() {
    if (pauses_ > 0) --pauses_;
  }
  bool Paused() const { return pauses_ > 0; }
  int Pauses() const { return pauses_; }

  // The stand-still flag: off while the character is told to stand still.
  bool MoveEnabled = true;

 private:
  int pauses_ = 0;
};

}  // namespace zephlet
