// The functions the files of the Win32 backend offer each other, by file. The
// Platform subclass in platform.cpp forwards to them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "platform/platform.h"

namespace zephlet::win32 {

// --- files.cpp ------------------------------------------------------------------
// The played file (SetPlayedFile), else the program's own file.
std::string OwnPath();
std::string ProgramFile();
void SetPlayedFile(const std::string& path);
std::string TempDirectory();
std::FILE* CreateTempFile(const std::string& dir, const std::string& prefix,
                          const std::string& extension, std::string& path);
std::FILE* OpenSharedRead(const std::string& path);

// --- message_loop.cpp --------------------------------------------------------------
// Makes the message-only window that runs hand-overs and timers, and installs
// the wake handler that posts to it. Does nothing when it exists.
void EnsureHandOverWindow();
void DestroyHandOverWindow();
void RunMessageLoop();
void Quit();

// --- window.cpp ------------------------------------------------------------------
void CreateFormWindow(const FormWindowEvents& events);
void DestroyFormWindow();
WindowBounds FormBounds();
void SetFormBounds(const WindowBounds& bounds);
void ShowForm();
bool FormVisible();
void HideForm();
int MakeFormRegion(std::span<const std::uint8_t> region_data);
bool SetFormRegion(int region);
void FreeFormRegion(int region);
void SetFormPicture(const graphics::Bitmap* picture, std::int32_t source_x, std::int32_t source_y);
// Whether the window is still the character window: an event handler may have
// destroyed it.
bool IsForm(HWND hwnd);

// --- full_screen_watch.cpp -------------------------------------------------------------
// Follows the foreground window from the character's first show on, and raises
// on_full_screen_change when whether it covers the character's monitor changes.
// Nothing when it runs already.
void StartFullScreenWatch();
// Ends the watch and its hooks: the window goes.
void StopFullScreenWatch();
// Decides again: the display changed, or the character moved (with `only_when_full_screen`,
// nothing unless the foreground window is full screen somewhere).
void RecheckFullScreen(bool only_when_full_screen);

// --- paint.cpp --------------------------------------------------------------------
// WM_PAINT of the character window.
void PaintForm(HWND hwnd);
// Paints all of the character window at once, outside WM_PAINT, and validates it.
void PaintFormNow(HWND hwnd);

// --- input.cpp --------------------------------------------------------------------
// Handles the mouse messages of the character window; false for other messages.
bool HandleFormMouse(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam);
// WM_SETCURSOR over the client area; false when the default applies.
bool ApplyFormCursor();
void SetFormCursor(CursorKind cursor);
// Whether the pointer is over the character window (or its balloon hint).
bool PointerOverForm();

// --- display.cpp ------------------------------------------------------------------
int DisplayBitsPerPixel();
ScreenSize PrimaryScreenSize();
ScreenRect WorkArea();
ScreenPoint CursorPosition();
bool EnumDisplayMode(std::int32_t mode_number, DisplayMode& mode);
std::int32_t ChangeDisplayMode(const DisplayMode& mode);
// WM_DISPLAYCHANGE of the character window.
void OnDisplayChange(WPARAM wparam, LPARAM lparam);
// WM_SETTINGCHANGE of the character window.
void OnSettingChange(WPARAM wparam);
// Drops what is known of the display: it is asked again at its next use.
void ForgetDisplay();

// --- timers.cpp --------------------------------------------------------------------
int StartTimer(std::uint32_t interval_ms, std::function<void()> on_tick);
void StopTimer(int timer);
void StopAllTimers();
// WM_TIMER of the hand-over window.
void OnTimer(UINT_PTR id);

// --- menu.cpp ----------------------------------------------------------------------
int TrackFormMenu(const std::vector<PopupMenuItem>& items, std::int32_t screen_x,
                  std::int32_t screen_y);
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags);

// --- balloon_hint.cpp ----------------------------------------------------------------
void SetFormHint(const std::string& text, const BalloonHintStyle& style);
// The pointer moved over the character window with no button held: the balloon
// shows once it has rested for the style's pause.
void RestartHintPause();
// WM_TIMER of the character window for the hint pause; false for other timers.
bool OnHintTimer(UINT_PTR id);
void HideBalloon();
void DestroyBalloon();

// --- sound.cpp -------------------------------------------------------------------------
int WaveOutDeviceCount();
void PlayWaveFromMemory(std::span<const std::uint8_t> wave);
void StopWaveSound();

// --- media.cpp ---------------------------------------------------------------------------
int MidiOutDeviceCount();
std::uint32_t MediaOpen(const std::string& file_name, std::uint32_t& device);
std::uint32_t MediaPlay(std::uint32_t device, std::function<void(unsigned)> on_notify);
std::uint32_t MediaSeekToStart(std::uint32_t device);
std::uint32_t MediaStop(std::uint32_t device);
std::uint32_t MediaClose(std::uint32_t device);
std::uint32_t MediaMode(std::uint32_t device, std::uint32_t& mode);
std::string MediaErrorText(std::uint32_t error);
// MM_MCINOTIFY of the hand-over window: a play's completion notice.
void OnMediaNotify(WPARAM wparam, LPARAM lparam);

// --- registry.cpp ------------------------------------------------------------------------
bool ReadRunValue(const std::string& name, RunValue& value);
bool WriteRunValue(const std::string& name, const std::string& text);
bool DeleteRunValue(const std::string& name);

// --- shell.cpp ---------------------------------------------------------------------------
void ShellOpen(const std::string& file);
std::uint32_t StartProgram(const std::string& command_line, int show_state);
void StartScreenSaver();
int ShellCopyFile(const std::string& from, const std::string& to);
std::string DesktopFolder();

}  // namespace zephlet::win32
