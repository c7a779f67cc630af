// The display modes of the primary output as the player sees them, worked out without
// a display: the refresh rate of a mode's timings, the record that names a mode again,
// and the choice of the output's mode for a requested display mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace zephlet::gtk {

// The answers of a display mode change, in the Windows numbering.
namespace disp_change {
constexpr std::int32_t kSuccessful = 0;
constexpr std::int32_t kFailed = -1;
constexpr std::int32_t kBadMode = -2;
}  // namespace disp_change

// Whether the session is a Wayland one, from WAYLAND_DISPLAY and XDG_SESSION_TYPE (null
// when unset). Its X server (XWayland) gives an output a mode only for one fullscreen
// window, never for the desktop.
bool WaylandSession(const char* wayland_display, const char* session_type);
// Whether an output of this name is one of XWayland's.
bool XWaylandOutput(std::string_view name);
// Whether this version of XRandR can set an output's mode (1.2 and later).
bool RandrSwitchesModes(int major, int minor);

// One mode of the output: its XRandR id, its size as the screen shows it, and its
// refresh rate in whole hertz.
struct OutputMode {
  std::uint64_t id = 0;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::uint32_t frequency = 0;
  friend bool operator==(const OutputMode&, const OutputMode&) = default;
};

// The refresh rate in whole hertz (rounded) of a mode's timings: the dot clock over the
// pixels of one frame; an interlaced mode shows two fields a frame, a double-scan mode
// each line twice. 0 for timings without a frame size.
std::uint32_t RefreshRate(std::uint64_t dot_clock, std::uint32_t h_total, std::uint32_t v_total,
                          bool interlaced, bool double_scan);

// The record of `mode`: enough to request it again whole (id, size and refresh rate).
std::vector<std::uint8_t> ModeRecord(const OutputMode& mode);
// The mode a record names; none for a record that is not one of ModeRecord's.
std::optional<OutputMode> ReadModeRecord(std::span<const std::uint8_t> record);

// `output_mode` as a display mode: size, refresh rate and colour depth, the record, and
// the fields it reports (every one of the four).
DisplayMode DescribeMode(const OutputMode& output_mode, std::uint32_t bits_per_pixel);

struct ModeChoice {
  std::int32_t answer = disp_change::kBadMode;  // disp_change::k...
  std::size_t index = 0;                        // into the modes, when the answer is 0
};

// The output's mode for `request`. A value the request's fields do not name comes from
// its record, else from the current mode. The mode must have the size asked for (else
// kBadMode), and the display's colour depth when one is asked for; among the modes of
// that size, the one the record names when it has the refresh rate asked for, else the
// first with that rate, else the one nearest to it; without a rate asked for, the
// record's mode, else the first of that size.
ModeChoice ChooseMode(std::span<const OutputMode> modes, const DisplayMode& request,
                      const OutputMode& current, std::uint32_t bits_per_pixel);

}  // namespace zephlet::gtk
