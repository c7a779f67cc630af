// The balloon hint. C2 fills this: until then the hint is kept and never shown.
#include "platform/gtk/gtk_backend.h"
#include "platform/gtk/gtk_state.h"

namespace zephlet::gtk {

void SetFormHint(const std::string& text, const BalloonHintStyle& style) {
  State().hint_text = text;
  State().hint_style = style;
}

void RestartHintPause() {}

void HideBalloon() {}

void DestroyBalloon() {}

}  // namespace zephlet::gtk
