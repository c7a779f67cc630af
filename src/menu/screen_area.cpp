/*
 * Implements the screen-size menu. Tags 1010 to 1050 map to five fixed sizes, and
 * CompareScreenArea tells whether a size is larger than, equal to or not larger than the primary
 * screen; ScreenAreaClick uses that answer to decide whether to ask first. ChangeScreenArea saves
 * the current mode in SavedDisplayMode before searching the display's modes for the size, and
 * RestoreScreenArea returns to that saved mode.
 */
#include "menu/screen_area.h"

#include <string>

namespace zephlet {
namespace {

struct SizeItem {
  int tag;
  ScreenSize size;
};
constexpr SizeItem kSizeItems[] = {{1010, {640, 480}},
                                   {1020, {800, 600}},
                                   {1030, {1024, 768}},
                                   {1040, {1280, 960}},
                                   {1050, {1600, 1200}}};

// A display never offers anywhere near this many modes; the search ends there even when
// the platform keeps answering.
constexpr int32_t kMaxModeNumber = 100000;

constexpr const char* kResizeWarning =
    "Zephlet will now resize your desktop. This could take a few seconds, during which your "
    "screen might flicker. If Windows does not reappear correctly, press ENTER to restore your "
    "original settings.";
constexpr const char* kKeepQuestion =
    "You have resized your desktop. Do you want to keep this setting?";
constexpr const char* kNoSuchMode = "Your Screen dones't support this Resolution.";

}  // namespace

std::optional<ScreenSize> ScreenAreaSize(int tag) {
  for (const SizeItem& item : kSizeItems)
    if (item.tag == tag) return item.size;
  return std::nullopt;
}

int CompareScreenArea(int tag, ScreenSize screen) {
  const std::optional<ScreenSize> size = ScreenAreaSize(tag);
  if (!size) return -1;
  // Larger in either direction counts: 1024x768 on a 1280x720 screen answers 1 because 768 exceeds
  // 720.
  if (size->width > screen.width || size->height > screen.height) return 1;
  if (*size == screen) return 0;
  // Smaller in at least one direction and larger in neither: 800x600 on a 1024x768 screen answers
  // -1.
  return -1;
}

void CheckScreenAreaItem(const std::vector<TMenuItem*>& items, ScreenSize screen) {
  // Marks go by Name, not Tag, so a screen with no matching item, such as 1366x768, leaves every
  // size item cleared.
  const std::string name =
      "Mnu" + std::to_string(screen.width) + "x" + std::to_string(screen.height);
  for (TMenuItem* item : items) {
    if (item->Tag <= 1000 || item->Tag >= 1100) continue;
    item->Checked = item->Name == name;
  }
}

int ScreenArea::CompareScreenArea(int tag) {
  return zephlet::CompareScreenArea(tag, platform_.PrimaryScreenPixels());
}

bool ScreenArea::ChangeScreenArea(int tag) {
  const std::optional<ScreenSize> size = ScreenAreaSize(tag);
  const uint32_t all_fields = dm::kPelsWidth | dm::kPelsHeight | dm::kDisplayFrequency;

  SavedDisplayMode = DisplayMode{};
  SavedDisplayMode.fields = all_fields;
  // All three fields are requested so the current refresh rate is read and can be carried over to
  // the new mode.
  if (!platform_.EnumDisplayMode(kCurrentDisplayMode, SavedDisplayMode)) {
    // Nothing was read: a later restore must not request a half-filled mode.
    SavedDisplayMode = DisplayMode{};
  }

  DisplayMode candidate;
  bool found = false;
  // With no size (an unknown tag) the loop never runs, found stays false and the message is shown.
  for (int32_t number = 0; size && number < kMaxModeNumber; ++number) {
    candidate = DisplayMode{};
    candidate.fields = dm::kPelsWidth | dm::kPelsHeight;
    // Modes are numbered from 0, and the first number the platform rejects ends the list.
    if (!platform_.EnumDisplayMode(number, candidate)) break;
    if (candidate.width == static_cast<uint32_t>(size->width) &&
        candidate.height == static_cast<uint32_t>(size->height)) {
      found = true;
      break;
    }
  }
  if (!found) {
    platform_.ShowMessageBox(kNoSuchMode, "Zephlet", mb::kOk);
    return false;
  }
  // The found mode takes the refresh rate saved above, and all three fields are set so the
  // platform applies width, height and rate together.
  candidate.frequency = SavedDisplayMode.frequency;
  candidate.fields = all_fields;
  platform_.ChangeDisplayMode(candidate);
  return true;
}

void ScreenArea::RestoreScreenArea() {
  if (SavedDisplayMode.fields == 0) return;
  platform_.ChangeDisplayMode(SavedDisplayMode);
}

bool ScreenArea::ScreenAreaClick(int tag) {
  switch (CompareScreenArea(tag)) {
    case 1: {
      constexpr unsigned kAsk = mb::kIconQuestion | mb::kSetForeground | mb::kTopmost;
      // Any answer but Yes to the warning leaves the display untouched and the item unchecked.
      if (platform_.ShowMessageBox(kResizeWarning, "Zephlet", mb::kYesNo | kAsk) != answer::kYes)
        return false;
      if (!ChangeScreenArea(tag)) return false;
      // No is the default button; any answer but Yes restores the mode that ChangeScreenArea
      // saved.
      if (platform_.ShowMessageBox(kKeepQuestion, "Zephlet",
                                   mb::kYesNoCancel | mb::kDefButton2 | kAsk) == answer::kYes)
        return true;
      RestoreScreenArea();
      return false;
    }
    case -1:
      return ChangeScreenArea(tag);
    // 0, the current size: nothing changes and the item stays checked.
    default:
      return true;
  }
}

}  // namespace zephlet
