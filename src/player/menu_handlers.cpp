// The popup menu's handlers. Each delegates to the menu library; a failure of a command
// never reaches the user.
#include "menu/run_on_startup.h"
#include "player/form.h"

namespace zephlet {
namespace {

// Runs the command and swallows an exception of any type, so a menu click never passes a failure
// on to its caller.
template <typename Command>
void IgnoringFailures(Command command) {
  try {
    command();
  } catch (...) {
    // A menu command that fails leaves the character running as it was.
  }
}

}  // namespace

void TFrmMain::MnuAboutClick() {
  IgnoringFailures([this] { Commands.About(); });
}

void TFrmMain::MnuHomepageClick() {
  // The URL and the e-mail address come from PlayerSettings, which ReadSettings fills during
  // start-up.
  IgnoringFailures([this] { Commands.Homepage(PlayerSettings.Url); });
}

void TFrmMain::MnuEmailauthorClick() {
  IgnoringFailures([this] { Commands.EmailAuthor(PlayerSettings.Email); });
}

void TFrmMain::MnuLaunchScrClick() {
  IgnoringFailures([this] { Commands.LaunchScreenSaver(); });
}

void TFrmMain::MnuChgScrClick() {
  IgnoringFailures([this] { Commands.ChangeScreenSaver(); });
}

void TFrmMain::mnuWallpaperClick() {
  IgnoringFailures([this] { Commands.Wallpaper(); });
}

void TFrmMain::MnuCloneClick() {
  IgnoringFailures([this] { Commands.Clone(); });
}

void TFrmMain::CheckRunOnStartupItem() {
  const std::string path = platform_.OwnPath();
  // The run-on-startup entry is keyed by the program file's own name, with its full path as the
  // target; the click handler below passes the same pair.
  MnuRunonStartup.Checked =
      IsRunOnStartup(platform_, FileNameOf(path, platform_.PathSeparators()), path);
}

void TFrmMain::MnuRunonStartupClick() {
  // The check mark flips before the command runs, and the flipped value is what SetRunOnStartup
  // receives; a failure leaves the mark flipped.
  MnuRunonStartup.Checked = !MnuRunonStartup.Checked;
  IgnoringFailures([this] {
    const std::string path = platform_.OwnPath();
    SetRunOnStartup(platform_, FileNameOf(path, platform_.PathSeparators()), path,
                    MnuRunonStartup.Checked);
  });
}

void TFrmMain::MnuSavetoDesktopClick() {
  IgnoringFailures([this] { Commands.SaveToDesktop(platform_.OwnPath()); });
}

void TFrmMain::MnuZephletMoveSwitchClick() {
  // MoveEnabled is flipped first, so ZephletMoveSwitch unpauses when movement was off and pauses
  // when it was on.
  MoveWorker.MoveEnabled = !MoveWorker.MoveEnabled;
  ZephletMoveSwitch(MoveWorker.MoveEnabled, MnuZephletMoveSwitch);
}

void TFrmMain::ZephletMoveSwitch(bool value, TMenuItem& sender) {
  IgnoringFailures([&] {
    if (value)
      MoveWorker.Unpause();
    else
      MoveWorker.Pause();
    // The check mark is inverted only when Pause or Unpause returned without throwing.
    sender.Checked = !sender.Checked;
  });
}

void TFrmMain::MnuExitClick() {
  Close();
}

}  // namespace zephlet
