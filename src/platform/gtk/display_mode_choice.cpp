/*
 * Works out display modes from plain data, without a display server. It checks the session and the
 * XRandR version, computes a refresh rate from a mode's timings, packs a mode's id, size and rate
 * into a fixed 24-byte record, and picks a listed mode for a requested one. DescribeMode stores
 * ModeRecord's bytes in each mode it reports, and ChooseMode reads them back through
 * ReadModeRecord, so a request copied from a listed mode finds that same mode again.
 */
#include "platform/gtk/display_mode_choice.h"

#include <array>
#include <cstring>

#include "runtime/little_endian.h"

namespace zephlet::gtk {
namespace {

// "ZXRM", then the id (8 bytes), width, height and refresh rate (4 bytes each), all
// little-endian.
constexpr std::array<std::uint8_t, 4> kRecordTag = {'Z', 'X', 'R', 'M'};
// 4 tag bytes, 8 for the id and 3 × 4 for size and rate make 24; ReadModeRecord accepts exactly
// this length.
constexpr std::size_t kRecordSize = 4 + 8 + 3 * 4;

// Orders the operands so the unsigned subtraction never wraps: Distance(50, 60) is 10, not 2^32 −
// 10.
std::uint32_t Distance(std::uint32_t a, std::uint32_t b) {
  return a > b ? a - b : b - a;
}

}  // namespace

// A non-empty WAYLAND_DISPLAY alone decides; an empty one counts as unset, and then only an
// XDG_SESSION_TYPE of "wayland" makes it true.
bool WaylandSession(const char* wayland_display, const char* session_type) {
  return (wayland_display != nullptr && *wayland_display != '\0') ||
         (session_type != nullptr && std::string_view(session_type) == "wayland");
}

bool XWaylandOutput(std::string_view name) {
  return name.starts_with("XWAYLAND");
}

// Version 1.1 fails and 1.2 passes; any major above 1 passes whatever its minor.
bool RandrSwitchesModes(int major, int minor) {
  return major > 1 || (major == 1 && minor >= 2);
}

std::uint32_t RefreshRate(std::uint64_t dot_clock, std::uint32_t h_total, std::uint32_t v_total,
                          bool interlaced, bool double_scan) {
  // Lines shown a second per frame line: two fields make one interlaced frame.
  std::uint64_t pixels = std::uint64_t{h_total} * v_total;
  // Example: a dot clock of 148500000 Hz with totals 2200 × 1125 gives 2475000 pixels a frame, and
  // (148500000 + 1237500) / 2475000 = 60 Hz. Adding half the divisor rounds to the nearest hertz.
  if (double_scan) pixels *= 2;
  if (interlaced) dot_clock *= 2;
  // Checked after the doubling, so a zero total never reaches the division.
  if (pixels == 0) return 0;
  return static_cast<std::uint32_t>((dot_clock + pixels / 2) / pixels);
}

std::vector<std::uint8_t> ModeRecord(const OutputMode& mode) {
  // The tag comes first, then the fields in the order ReadModeRecord reads them back.
  std::vector<std::uint8_t> record(kRecordTag.begin(), kRecordTag.end());
  runtime::AppendU64(record, mode.id);
  runtime::AppendU32(record, mode.width);
  runtime::AppendU32(record, mode.height);
  runtime::AppendU32(record, mode.frequency);
  return record;
}

std::optional<OutputMode> ReadModeRecord(std::span<const std::uint8_t> record) {
  // Any other length or tag, an empty record included, is not one of ModeRecord's.
  if (record.size() != kRecordSize ||
      std::memcmp(record.data(), kRecordTag.data(), kRecordTag.size()) != 0)
    return std::nullopt;
  // Reading starts just past the 4-byte tag.
  runtime::LittleEndianReader fields(record, kRecordTag.size());
  OutputMode mode;
  mode.id = fields.U64();
  mode.width = fields.U32();
  mode.height = fields.U32();
  mode.frequency = fields.U32();
  return mode;
}

DisplayMode DescribeMode(const OutputMode& output_mode, std::uint32_t bits_per_pixel) {
  DisplayMode mode;
  mode.fields = dm::kPelsWidth | dm::kPelsHeight | dm::kDisplayFrequency | dm::kBitsPerPel;
  mode.width = output_mode.width;
  mode.height = output_mode.height;
  mode.frequency = output_mode.frequency;
  mode.bits_per_pixel = bits_per_pixel;
  mode.record = ModeRecord(output_mode);
  return mode;
}

ModeChoice ChooseMode(std::span<const OutputMode> modes, const DisplayMode& request,
                      const OutputMode& current, std::uint32_t bits_per_pixel) {
  // Without a readable record, fields the request leaves out come from the current mode, and there
  // is no id to match.
  const std::optional<OutputMode> recorded = ReadModeRecord(request.record);
  const OutputMode& base = recorded ? *recorded : current;
  const std::uint32_t width = (request.fields & dm::kPelsWidth) != 0 ? request.width : base.width;
  const std::uint32_t height =
      (request.fields & dm::kPelsHeight) != 0 ? request.height : base.height;
  // A rate of 0 or 1 asks for the display's default one, as on Windows.
  std::uint32_t frequency = recorded ? recorded->frequency : 0;
  if ((request.fields & dm::kDisplayFrequency) != 0) frequency = request.frequency;
  if (frequency <= 1) frequency = 0;

  // A depth other than the display's cannot be met: the default ModeChoice answers kBadMode.
  if ((request.fields & dm::kBitsPerPel) != 0 && request.bits_per_pixel != bits_per_pixel)
    return {};

  // Indices among the modes of the wanted size: the first, the one with the rate nearest the
  // wanted one, and the one the record names.
  std::optional<std::size_t> first;
  std::optional<std::size_t> nearest;
  std::optional<std::size_t> named;
  for (std::size_t i = 0; i < modes.size(); ++i) {
    const OutputMode& mode = modes[i];
    if (mode.width != width || mode.height != height) continue;
    if (!first) first = i;
    // The record's mode counts only when it also has the wanted rate, or when no rate is wanted.
    if (recorded && mode.id == recorded->id && (frequency == 0 || mode.frequency == frequency))
      named = i;
    // Strict < keeps the earlier mode on a tie, so the first mode with an exact rate wins.
    if (frequency != 0 && (!nearest || Distance(mode.frequency, frequency) <
                                           Distance(modes[*nearest].frequency, frequency)))
      nearest = i;
  }
  // No mode of that size gives kBadMode. Otherwise the named mode beats the nearest, which beats
  // the first; with rate 0, nearest is never set.
  if (!first) return {};
  if (named) return {disp_change::kSuccessful, *named};
  return {disp_change::kSuccessful, nearest ? *nearest : *first};
}

}  // namespace zephlet::gtk
