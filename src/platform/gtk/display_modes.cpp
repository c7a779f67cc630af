// Display modes through XRandR on the primary output (or the first connected one):
// listing its modes, reading the current one and switching to another, without storing
// anything. The screen grows or shrinks with the output's mode.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/gtk/display_mode_choice.h"
#include "platform/gtk/gtk_backend.h"

namespace zephlet::gtk {
namespace {

// The primary output with its screen resources, its CRTC and its modes, read afresh
// for each call: another program may have changed them.
class PrimaryOutput {
 public:
  PrimaryOutput() = default;
  PrimaryOutput(const PrimaryOutput&) = delete;
  PrimaryOutput& operator=(const PrimaryOutput&) = delete;
  ~PrimaryOutput() {
    if (crtc_info_ != nullptr) XRRFreeCrtcInfo(crtc_info_);
    if (output_info_ != nullptr) XRRFreeOutputInfo(output_info_);
    if (resources_ != nullptr) XRRFreeScreenResources(resources_);
  }

  // False where XRandR cannot switch this display's modes.
  bool Open();

  Display* display() const { return display_; }
  Window root() const { return root_; }
  XRRScreenResources* resources() const { return resources_; }
  RRCrtc crtc() const { return crtc_; }
  const XRRCrtcInfo& crtc_info() const { return *crtc_info_; }
  const std::vector<OutputMode>& modes() const { return modes_; }
  // The output's current mode; a zero id when its CRTC shows one it does not list.
  OutputMode Current() const;

 private:
  // Takes `output` when it is connected and shown on a CRTC.
  bool Take(RROutput output);
  void ListModes();

  Display* display_ = nullptr;
  Window root_ = 0;
  XRRScreenResources* resources_ = nullptr;
  XRROutputInfo* output_info_ = nullptr;
  RRCrtc crtc_ = 0;
  XRRCrtcInfo* crtc_info_ = nullptr;
  std::vector<OutputMode> modes_;
};

Display* XDisplayOf(GdkDisplay* display) {
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return nullptr;
  return GDK_DISPLAY_XDISPLAY(display);
}

bool PrimaryOutput::Open() {
  if (WaylandSession(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE"))) return false;
  display_ = XDisplayOf(gdk_display_get_default());
  if (display_ == nullptr) return false;
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (!XRRQueryExtension(display_, &event_base, &error_base) ||
      !XRRQueryVersion(display_, &major, &minor) || !RandrSwitchesModes(major, minor))
    return false;
  root_ = DefaultRootWindow(display_);
  const bool current_calls = major > 1 || minor >= 3;
  resources_ = current_calls ? XRRGetScreenResourcesCurrent(display_, root_)
                             : XRRGetScreenResources(display_, root_);
  if (resources_ == nullptr) return false;
  if (!(current_calls && Take(XRRGetOutputPrimary(display_, root_)))) {
    for (int i = 0; i < resources_->noutput && output_info_ == nullptr; ++i)
      Take(resources_->outputs[i]);
  }
  if (output_info_ == nullptr) return false;
  ListModes();
  return !modes_.empty();
}

bool PrimaryOutput::Take(RROutput output) {
  if (output == None) return false;
  XRROutputInfo* info = XRRGetOutputInfo(display_, resources_, output);
  if (info == nullptr) return false;
  const std::string_view name(info->name, static_cast<std::size_t>(std::max(info->nameLen, 0)));
  XRRCrtcInfo* crtc_info = nullptr;
  if (info->connection == RR_Connected && info->crtc != None && !XWaylandOutput(name))
    crtc_info = XRRGetCrtcInfo(display_, resources_, info->crtc);
  if (crtc_info == nullptr || crtc_info->mode == None) {
    if (crtc_info != nullptr) XRRFreeCrtcInfo(crtc_info);
    XRRFreeOutputInfo(info);
    return false;
  }
  output_info_ = info;
  crtc_ = info->crtc;
  crtc_info_ = crtc_info;
  return true;
}

void PrimaryOutput::ListModes() {
  // A turned output shows a mode's width as the screen's height.
  const bool sideways = (crtc_info_->rotation & (RR_Rotate_90 | RR_Rotate_270)) != 0;
  for (int i = 0; i < output_info_->nmode; ++i) {
    const RRMode id = output_info_->modes[i];
    for (int j = 0; j < resources_->nmode; ++j) {
      const XRRModeInfo& info = resources_->modes[j];
      if (info.id != id) continue;
      OutputMode mode;
      mode.id = id;
      mode.width = sideways ? info.height : info.width;
      mode.height = sideways ? info.width : info.height;
      mode.frequency =
          RefreshRate(info.dotClock, info.hTotal, info.vTotal, (info.modeFlags & RR_Interlace) != 0,
                      (info.modeFlags & RR_DoubleScan) != 0);
      modes_.push_back(mode);
      break;
    }
  }
}

OutputMode PrimaryOutput::Current() const {
  for (const OutputMode& mode : modes_)
    if (mode.id == crtc_info_->mode) return mode;
  return {0, crtc_info_->width, crtc_info_->height, 0};
}

struct PixelSize {
  int width = 0;
  int height = 0;
};

// The screen that holds every shown CRTC, the primary one at its place in `mode`.
PixelSize ScreenFor(const PrimaryOutput& primary, const OutputMode& mode) {
  PixelSize size;
  XRRScreenResources* resources = primary.resources();
  for (int i = 0; i < resources->ncrtc; ++i) {
    const RRCrtc crtc = resources->crtcs[i];
    int right = 0;
    int bottom = 0;
    if (crtc == primary.crtc()) {
      right = primary.crtc_info().x + static_cast<int>(mode.width);
      bottom = primary.crtc_info().y + static_cast<int>(mode.height);
    } else {
      XRRCrtcInfo* info = XRRGetCrtcInfo(primary.display(), resources, crtc);
      if (info == nullptr) continue;
      if (info->mode != None) {
        right = info->x + static_cast<int>(info->width);
        bottom = info->y + static_cast<int>(info->height);
      }
      XRRFreeCrtcInfo(info);
    }
    size.width = std::max(size.width, right);
    size.height = std::max(size.height, bottom);
  }
  return size;
}

// Gives the screen `size` (from `before`), keeping its pixels' physical size.
void SetScreenSize(Display* display, PixelSize before, PixelSize size) {
  const int screen = DefaultScreen(display);
  const auto millimetres = [](int pixels, int old_pixels, int old_mm) {
    if (old_pixels <= 0 || old_mm <= 0) return std::max(1, pixels * 254 / 960);  // 96 dpi
    return std::max(1, static_cast<int>(static_cast<long long>(pixels) * old_mm / old_pixels));
  };
  XRRSetScreenSize(display, DefaultRootWindow(display), size.width, size.height,
                   millimetres(size.width, before.width, DisplayWidthMM(display, screen)),
                   millimetres(size.height, before.height, DisplayHeightMM(display, screen)));
}

// Shows `mode` on the primary output's CRTC, resizing the screen around it: grown
// before the CRTC takes a larger mode, shrunk after it takes a smaller one.
bool SwitchTo(const PrimaryOutput& primary, const OutputMode& mode) {
  Display* display = primary.display();
  // Asked of the server: Xlib's copy of the screen's size follows only the events read.
  Window root = 0;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  if (!XGetGeometry(display, primary.root(), &root, &x, &y, &width, &height, &border, &depth))
    return false;
  const PixelSize before = {static_cast<int>(width), static_cast<int>(height)};
  const PixelSize after = ScreenFor(primary, mode);
  int min_width = 0;
  int min_height = 0;
  int max_width = 0;
  int max_height = 0;
  XRRGetScreenSizeRange(display, primary.root(), &min_width, &min_height, &max_width, &max_height);
  if (after.width > max_width || after.height > max_height) return false;
  const PixelSize final_size = {std::max(after.width, min_width),
                                std::max(after.height, min_height)};
  const PixelSize during = {std::max(before.width, final_size.width),
                            std::max(before.height, final_size.height)};

  GdkDisplay* gdk_display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(gdk_display);
  XGrabServer(display);
  if (during.width != before.width || during.height != before.height)
    SetScreenSize(display, before, during);
  const XRRCrtcInfo& crtc = primary.crtc_info();
  const Status status =
      XRRSetCrtcConfig(display, primary.resources(), primary.crtc(), CurrentTime, crtc.x, crtc.y,
                       static_cast<RRMode>(mode.id), crtc.rotation, crtc.outputs, crtc.noutput);
  const bool switched = status == RRSetConfigSuccess;
  const PixelSize last = switched ? final_size : before;
  if (last.width != during.width || last.height != during.height)
    SetScreenSize(display, during, last);
  XUngrabServer(display);
  XSync(display, False);
  const int error = gdk_x11_display_error_trap_pop(gdk_display);
  return switched && error == 0;
}

}  // namespace

bool DisplayModesSwitchable() {
  PrimaryOutput primary;
  return primary.Open();
}

bool EnumDisplayMode(std::int32_t mode_number, DisplayMode& mode) {
  PrimaryOutput primary;
  if (!primary.Open()) return false;
  const auto bits = static_cast<std::uint32_t>(DisplayBitsPerPixel());
  if (mode_number == kCurrentDisplayMode) {
    mode = DescribeMode(primary.Current(), bits);
    return true;
  }
  if (mode_number < 0 || static_cast<std::size_t>(mode_number) >= primary.modes().size())
    return false;
  mode = DescribeMode(primary.modes()[static_cast<std::size_t>(mode_number)], bits);
  return true;
}

std::int32_t ChangeDisplayMode(const DisplayMode& mode) {
  PrimaryOutput primary;
  if (!primary.Open()) return disp_change::kFailed;
  const ModeChoice choice = ChooseMode(primary.modes(), mode, primary.Current(),
                                       static_cast<std::uint32_t>(DisplayBitsPerPixel()));
  if (choice.answer != disp_change::kSuccessful) return choice.answer;
  const bool switched = SwitchTo(primary, primary.modes()[choice.index]);
  ForgetWorkArea();
  return switched ? disp_change::kSuccessful : disp_change::kFailed;
}

}  // namespace zephlet::gtk
