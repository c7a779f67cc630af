/*
 * Builds the character's form. The constructor wires the components together and binds their
 * callbacks to the form's handlers. WindowEvents hands the window its events, bound the same way.
 * BuildMenu gives the popup menu its names, captions, tags, nesting and click handlers. Close ends
 * the form at most once, running FormClose before the platform's message loop stops, and
 * ShowApplicationError reports a failure in a message box captioned with the application title.
 */
#include "player/form.h"

#include "platform/platform.h"

namespace zephlet {

// Starts null; nothing in this file assigns it.
TFrmMain* FrmMain = nullptr;

namespace {

// Tag defaults to 0; only the five display sizes get a nonzero tag below.
void Init(TMenuItem& item, const char* name, const char* caption, int tag = 0) {
  item.Name = name;
  item.Caption = caption;
  item.Tag = tag;
}

}  // namespace

// Members are initialized in declaration order, not in the order written here. The references
// AnimatedImage and MediaPlayerMid bind to members of Animation and Music, which are declared
// before them. Courtesy is declared last, so the components and timers it holds references to
// already exist when it is made.
TFrmMain::TFrmMain(Platform& platform)
    : platform_(platform),
      window_(platform),
      move_geometry_(platform, window_),
      Animation(platform, window_),
      AnimatedImage(Animation.AnimatedImage),
      Sound(platform),
      Music(platform),
      MediaPlayerMid(Music.MediaPlayerMid),
      Commands(platform),
      ScreenAreaSwitch(platform),
      MoveWorker(move_geometry_),
      TimerRPlay(platform),
      TimerPlayMusic(platform),
      Courtesy(platform, AnimatedImage, MoveWorker, Music, {&TimerRPlay, &TimerPlayMusic}) {
  // Each lambda captures this, so the form must outlive the components that hold them; copying the
  // form is deleted, so no copy can leave these pointers aimed at the wrong object.
  AnimatedImage.OnFrameChanged = [this] { AnimatedImageFrameChanged(); };
  Animation.OnStartSound = [this] { Sound.PlayStartSound(); };
  MediaPlayerMid.OnNotify = [this] { MediaPlayerMidNotify(); };
  Music.OnCloseWindow = [this] { Close(); };
  TimerRPlay.OnTimer = [this] { TimerRPlayTimer(); };
  TimerPlayMusic.OnTimer = [this] { TimerPlayMusicTimer(); };
  // The music's check runs for the whole run; the random sound's timer only when the
  // settings ask for it.
  TimerPlayMusic.SetEnabled(true);
  BuildMenu();
}

// Returns a new set of callbacks on each call. on_erase_background passes FormEraseBackground's
// result back to the window, and on_abrupt_end only deletes the temporary files instead of running
// FormClose.
FormWindowEvents TFrmMain::WindowEvents() {
  FormWindowEvents events;
  events.on_close = [this] { Close(); };
  events.on_show = [this] { FormShow(); };
  events.on_erase_background = [this] { return FormEraseBackground(); };
  events.on_mouse_down = [this](const MouseEvent& e) { AnimatedImageMouseDown(e); };
  events.on_mouse_move = [this](const MouseEvent& e) { AnimatedImageMouseMove(e); };
  events.on_mouse_up = [this](const MouseEvent& e) { AnimatedImageMouseUp(e); };
  events.on_click = [this] { AnimatedImageClick(); };
  events.on_double_click = [this] { AnimatedImageDblClick(); };
  events.on_context_menu = [this](int32_t x, int32_t y) { AnimatedImageContextPopup(x, y); };
  events.on_mouse_enter = [this] { FormMouseEnter(); };
  events.on_mouse_leave = [this] { FormMouseLeave(); };
  events.on_display_change = [this](int32_t w, int32_t h, int bits) {
    FormDisplayChange(w, h, bits);
  };
  events.on_abrupt_end = [this] { DeleteTempFiles(); };
  events.on_full_screen_change = [this](bool covered) { FormFullScreenChange(covered); };
  return events;
}

void TFrmMain::BuildMenu() {
  Init(PopupMenu, "PopupMenu", "");
  Init(MnuAbout, "MnuAbout", "About...");
  Init(N2, "N2", "-");
  Init(MnuHomepage, "MnuHomepage", "Homepage");
  Init(MnuEmailauthor, "MnuEmailauthor", "Email author");
  Init(MnuNemail, "MnuNemail", "-");
  Init(Screen1, "Screen1", "Screen Area");
  Init(Mnu640x480, "Mnu640x480", "640 x 480", 1010);
  Init(Mnu800x600, "Mnu800x600", "800 x 600", 1020);
  Init(Mnu1024x768, "Mnu1024x768", "1024 x 768", 1030);
  Init(Mnu1280x960, "Mnu1280x960", "1280 x 960", 1040);
  Init(Mnu1600x1200, "Mnu1600x1200", "1600 x 1200", 1050);
  Init(N3, "N3", "-");
  Init(MnuRestoreScrSetting, "MnuRestoreScrSetting", "Restore last setting");
  Init(mnuScreenSaver, "mnuScreenSaver", "Screen Saver");
  Init(MnuLaunchScr, "MnuLaunchScr", "Launch");
  Init(MnuChgScr, "MnuChgScr", "Change Screen Saver");
  Init(mnuWallpaper, "mnuWallpaper", "Wallpaper");
  Init(N1, "N1", "-");
  Init(MnuClone, "MnuClone", "Clone");
  Init(MnuBGMSwitch, "MnuBGMSwitch", "Background Music");
  Init(MnuZephletMoveSwitch, "MnuZephletMoveSwitch", "Stand still");
  Init(N5, "N5", "-");
  Init(MnuRunonStartup, "MnuRunonStartup", "Run on startup");
  Init(MnuSavetoDesktop, "MnuSavetoDesktop", "Save to desktop");
  Init(N4, "N4", "-");
  Init(MnuExit, "MnuExit", "E&xit");

  // The separators and the restore item in the same submenu stay ordinary items.
  for (TMenuItem* item : {&Mnu640x480, &Mnu800x600, &Mnu1024x768, &Mnu1280x960, &Mnu1600x1200})
    item->RadioItem = true;
  // Screen1 and mnuScreenSaver are submenus; PopupMenu is the root that MenuItems() reads from.
  Screen1.Items = {&Mnu640x480,   &Mnu800x600, &Mnu1024x768,         &Mnu1280x960,
                   &Mnu1600x1200, &N3,         &MnuRestoreScrSetting};
  mnuScreenSaver.Items = {&MnuLaunchScr, &MnuChgScr};
  PopupMenu.Items = {&MnuAbout,
                     &N2,
                     &MnuHomepage,
                     &MnuEmailauthor,
                     &MnuNemail,
                     &Screen1,
                     &mnuScreenSaver,
                     &mnuWallpaper,
                     &N1,
                     &MnuClone,
                     &MnuBGMSwitch,
                     &MnuZephletMoveSwitch,
                     &N5,
                     &MnuRunonStartup,
                     &MnuSavetoDesktop,
                     &N4,
                     &MnuExit};
  // Turns a member-function pointer into an OnClick callback that ignores the clicked item. The
  // five size items, the separators, the submenus and PopupMenu get no handler here.
  const auto on_click = [this](void (TFrmMain::*handler)()) {
    return [this, handler](TMenuItem&) { (this->*handler)(); };
  };
  MnuAbout.OnClick = on_click(&TFrmMain::MnuAboutClick);
  MnuHomepage.OnClick = on_click(&TFrmMain::MnuHomepageClick);
  MnuEmailauthor.OnClick = on_click(&TFrmMain::MnuEmailauthorClick);
  MnuRestoreScrSetting.OnClick = on_click(&TFrmMain::MnuRestoreScrSettingClick);
  MnuLaunchScr.OnClick = on_click(&TFrmMain::MnuLaunchScrClick);
  MnuChgScr.OnClick = on_click(&TFrmMain::MnuChgScrClick);
  mnuWallpaper.OnClick = on_click(&TFrmMain::mnuWallpaperClick);
  MnuClone.OnClick = on_click(&TFrmMain::MnuCloneClick);
  MnuBGMSwitch.OnClick = on_click(&TFrmMain::MnuBGMSwitchClick);
  MnuZephletMoveSwitch.OnClick = on_click(&TFrmMain::MnuZephletMoveSwitchClick);
  MnuRunonStartup.OnClick = on_click(&TFrmMain::MnuRunonStartupClick);
  MnuSavetoDesktop.OnClick = on_click(&TFrmMain::MnuSavetoDesktopClick);
  MnuExit.OnClick = on_click(&TFrmMain::MnuExitClick);
}

// closed_ is set before FormClose runs, so a second call returns at once without running FormClose
// or Quit again. This holds whether that call comes later from the window's close event after
// MnuExitClick, or from inside FormClose itself.
void TFrmMain::Close() {
  if (closed_) return;
  closed_ = true;
  FormClose();
  platform_.Quit();
}

void ShowApplicationError(const std::string& message) {
  std::string text = message;
  // A full stop is added only when the last byte, read as unsigned, sorts above '.'. So "Failed"
  // becomes "Failed.", while "Done." and "Done!" stay as they are, because '!' sorts below '.'.
  // "Why?" becomes "Why?." because '?' sorts above it, and an empty message stays empty.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  ThePlatform().ShowMessageBox(text, kApplicationTitle, mb::kOk | mb::kIconError);
}

}  // namespace zephlet
