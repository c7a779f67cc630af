// A desktop that lacks a service: the popup menu shows the items that need it
// disabled, and picking them does nothing.
#include <gtest/gtest.h>

#include <set>

#include "scenario_fixture.h"

namespace zephlet::testing {
namespace {

// The character starts with some platform services marked as lacking, and the menu items that
// depend on them are checked.
class PlatformServicesTest : public ScenarioTest {
 protected:
  void StartWith(std::set<PlatformService> lacking) {
    // The lacking services and the standard display modes are set before the start, so the menu
    // built at start sees them. The mode items come from those display modes.
    GetPlatform().services_lacking = std::move(lacking);
    GetPlatform().SetStandardDisplayModes();
    Start(
        StillCharacter("[Move]\r\nStartPosition=Center\r\n"
                       "[Menu]\r\nUrl=http://example.org/\r\nEmail=me@example.org\r\n"
                       // The music switch is enabled by the settings alone.
                       "[Sound]\r\nBGMusic=1\r\n"));
    ASSERT_TRUE(Window().visible);
  }
  void Pick(const std::string& caption) {
    GetPlatform().MoveMouse(512, 384);
    GetPlatform().popup_menu_picks.push_back(caption);
    GetPlatform().ClickMouse(MouseButton::kRight);
  }
  // The captions of the disabled items of the last menu shown, submenus included.
  std::set<std::string> DisabledCaptions() {
    std::set<std::string> disabled;
    // The walk is depth first and uses a stack of pointers into the last recorded menu. That menu
    // is not changed while the walk runs. A set keeps each disabled caption once.
    std::vector<const PopupMenuItem*> pending;
    for (const PopupMenuItem& item : GetPlatform().popup_menus.back().items)
      pending.push_back(&item);
    while (!pending.empty()) {
      const PopupMenuItem* item = pending.back();
      pending.pop_back();
      if (!item->enabled) disabled.insert(item->caption);
      for (const PopupMenuItem& child : item->items) pending.push_back(&child);
    }
    return disabled;
  }
};

// Each case lacks a single service. kOpenDocument disables both addresses, and kDisplayModes
// disables every mode and Restore last setting.
TEST_F(PlatformServicesTest, EachServiceTheDesktopLacksDisablesItsItems) {
  const struct {
    PlatformService service;
    std::set<std::string> disabled;
  } cases[] = {
      {PlatformService::kOpenDocument, {"Homepage", "Email author"}},
      {PlatformService::kStartScreenSaver, {"Launch"}},
      {PlatformService::kScreenSaverSettings, {"Change Screen Saver"}},
      {PlatformService::kWallpaperSettings, {"Wallpaper"}},
      {PlatformService::kDisplayModes,
       {"640 x 480", "800 x 600", "1024 x 768", "1280 x 960", "1600 x 1200",
        "Restore last setting"}},
      {PlatformService::kMusic, {"Background Music"}},
      {PlatformService::kRunOnStartup, {"Run on startup"}},
      {PlatformService::kDesktopCopy, {"Save to desktop"}},
      {PlatformService::kPlayerCopy, {"Clone"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.service));
    Stop();
    // Reset clears the previous case's lacking services and records, and own_path is then set
    // again.
    GetPlatform().Reset();
    GetPlatform().own_path = program_dir_ + "/character.exe";
    StartWith({c.service});
    Pick("");
    EXPECT_EQ(DisabledCaptions(), c.disabled);
  }
}

TEST_F(PlatformServicesTest, AllOfferedLeavesEveryItemAsTheFormSetsIt) {
  StartWith({});
  Pick("");
  // When nothing is lacking, no item is disabled.
  EXPECT_EQ(DisabledCaptions(), std::set<std::string>{});
}

TEST_F(PlatformServicesTest, APickOfADisabledItemRunsNothingAndTheOthersStillWork) {
  StartWith({PlatformService::kPlayerCopy, PlatformService::kOpenDocument});
  Pick("Clone");
  Pick("Homepage");
  // Picks of the disabled Clone and Homepage record no start and no opened document.
  EXPECT_TRUE(GetPlatform().programs_started.empty());
  EXPECT_TRUE(GetPlatform().shell_opened.empty());
  // Items that need neither service still work.
  Pick("Stand still");
  EXPECT_TRUE(form_->MnuZephletMoveSwitch.Checked);
  Pick("About...");
  EXPECT_EQ(GetPlatform().message_boxes.size(), 1u);
}

}  // namespace
}  // namespace zephlet::testing
