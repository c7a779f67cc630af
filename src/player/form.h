// The character's form: its components, its start-up and shutdown, and every handler
// of its window and components. Each handler is a short delegate to the subsystem that
// does the work; each group of handlers lives in a file named for what it handles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "animation/character_animation.h"
#include "animation/image_control.h"
#include "character/player_settings.h"
#include "menu/desktop_commands.h"
#include "menu/menu_item.h"
#include "menu/screen_area.h"
#include "movement/move_geometry.h"
#include "movement/movement.h"
#include "platform/character_window.h"
#include "platform/platform.h"
#include "platform/timer.h"
#include "player/full_screen_courtesy.h"
#include "sound/background_music.h"
#include "sound/sound_effect.h"

namespace zephlet {

class TFrmMain {
  // First, so that the components made below can be handed the window.
  Platform& platform_;
  PlatformCharacterWindow window_;
  PlatformMoveGeometry move_geometry_;

 public:
  explicit TFrmMain(Platform& platform);
  TFrmMain(const TFrmMain&) = delete;
  TFrmMain& operator=(const TFrmMain&) = delete;

  // The events of the character window, bound to this form's handlers.
  FormWindowEvents WindowEvents();

  // --- Form events (form_create.cpp, form_close.cpp, window_handlers.cpp) ------------
  void FormCreate();   // the start-up sequence
  void FormClose();    // releases the image, deletes the temporary files
  void FormDestroy();  // releases what the form still holds
  void FormShow();
  bool FormEraseBackground();
  void FormDisplayChange(int32_t width, int32_t height, int bits_per_pixel);
  void FormMouseEnter();
  void FormMouseLeave();
  // A full-screen window of another program became active on the character's monitor
  // (covered), or is no longer.
  void FormFullScreenChange(bool covered);

  // Closes the window: runs FormClose once and ends the message loop.
  void Close();
  // Deletes the temporary files by name and nothing else: for an end of the program
  // that cannot run FormClose (temp_files_cleanup.cpp).
  void DeleteTempFiles();
  bool Closed() const { return closed_; }

  // --- The character control's handlers (window_handlers.cpp) ------------------------
  void AnimatedImageMouseDown(const MouseEvent& event);
  void AnimatedImageMouseMove(const MouseEvent& event);
  void AnimatedImageMouseUp(const MouseEvent& event);
  void AnimatedImageClick();
  void AnimatedImageDblClick();
  void AnimatedImageContextPopup(int32_t screen_x, int32_t screen_y);

  // --- Animation handlers (animation_handlers.cpp) -----------------------------------
  void CaptureBitmapChange();
  void AnimatedImageFrameChanged();

  // --- Menu handlers (menu_handlers.cpp, screen_area_handlers.cpp) -------------------
  void MnuAboutClick();
  void MnuHomepageClick();
  void MnuEmailauthorClick();
  void MnuLaunchScrClick();
  void MnuChgScrClick();
  void mnuWallpaperClick();
  void MnuCloneClick();
  void MnuRunonStartupClick();
  void MnuSavetoDesktopClick();
  void MnuExitClick();
  void ScreenAreaClick(TMenuItem& sender);
  void MnuRestoreScrSettingClick();
  void MnuZephletMoveSwitchClick();
  // Unpauses (true) or pauses (false) the movement, then inverts `sender`'s check mark.
  void ZephletMoveSwitch(bool value, TMenuItem& sender);

  // --- Sound handlers (sound_handlers.cpp) ---------------------------------------------
  void MediaPlayerMidNotify();
  void MnuBGMSwitchClick();
  void TimerPlayMusicTimer();
  void TimerRPlayTimer();

  // --- Components ---------------------------------------------------------------------
  TImageControl ImageGIF;
  CharacterAnimation Animation;   // region table, frame strip, AnimatedImage
  TAnimatedImage& AnimatedImage;  // Animation's control
  BalloonHintStyle DanHint;       // the look of every hint
  SoundEffect Sound;
  BackgroundMusic Music;
  TMediaPlayer& MediaPlayerMid;  // Music's player
  DesktopCommands Commands;      // about, home page, e-mail, screen saver, clone, ...
  ScreenArea ScreenAreaSwitch;   // the display sizes and the saved mode
  Movement MoveWorker;           // the current worker and the stand-still flag
  TTimer TimerRPlay;
  TTimer TimerPlayMusic;
  FullScreenCourtesy Courtesy;  // hides the character for a full-screen program

  TMenuItem MnuAbout, N2, MnuHomepage, MnuEmailauthor, MnuNemail, Screen1, Mnu640x480, Mnu800x600,
      Mnu1024x768, Mnu1280x960, Mnu1600x1200, N3, MnuRestoreScrSetting, mnuScreenSaver,
      MnuLaunchScr, MnuChgScr, mnuWallpaper, N1, MnuClone, MnuBGMSwitch, MnuZephletMoveSwitch, N5,
      MnuRunonStartup, MnuSavetoDesktop, N4, MnuExit;
  TMenuItem PopupMenu;  // the root: its Items are the top level of the popup menu

  // Every menu item of the form, submenus included, in menu order.
  std::vector<TMenuItem*> MenuItems() { return AllMenuItems(PopupMenu); }

  // --- State of the running player -------------------------------------------------------
  TPlayerSettings PlayerSettings;  // written once by ReadSettings
  int32_t SettingsLength = 0;
  std::string SettingsFileName;
  std::string GifFileName;
  std::string MusicFileName;
  // Where the last mouse button went down, relative to the character's corner.
  int32_t DragOriginX = 0;
  int32_t DragOriginY = 0;

  // --- Start-up steps, in the order FormCreate runs them --------------------------
  void CreateMoveWorker();
  void RegisterHandCursor();
  void HookScreenAreaItems();
  void CheckScreenAreaItem();
  void CheckRunOnStartupItem();
  void AddDirectPaintOption();
  void PrepareCapture();
  void ReadPayload();
  void StartMusic();
  void PlaceWindow();
  void StartMoving();

  // Reads the settings file at `path` into PlayerSettings and applies their
  // effects on the form (menu items, random-sound timer, region table, hint).
  void ReadSettings(const std::string& path);

  // Loads the GIF file into the image control; throws when it cannot.
  void LoadCharacterGif(const std::string& path);
  // Starts the frame capture; throws when it cannot.
  void StartCapture();

  // --- Shutdown steps -------------------------------------------------------------
  void ReleaseCharacterGif();
  void CloseMusic();
  void StopAnimation();
  void StopImagePainters();
  void ReleaseCaptureBitmaps();
  void ReleaseMoveWorker();

  Platform& GetPlatform() { return platform_; }
  CharacterWindow& Window() { return window_; }

 private:
  void BuildMenu();

  bool closed_ = false;
  bool destroyed_ = false;
};

// The one form of the running player.
extern TFrmMain* FrmMain;

// The application's report of a failure (a start-up error, a failed music switch): the
// message, followed by a full stop when its last character sorts after the full stop,
// captioned with the application title.
void ShowApplicationError(const std::string& message);

// The application title, also the caption of the player's messages.
inline constexpr const char* kApplicationTitle = "Zephlet";

}  // namespace zephlet
