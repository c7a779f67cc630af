// The functions the files of the GTK backend offer each other, by file. The
// Platform subclass in platform.cpp forwards to them.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "graphics/bitmap.h"
#include "platform/gtk/shape_store.h"
#include "platform/platform.h"

namespace zephlet::gtk {

// --- application.cpp ----------------------------------------------------------------
// SIGINT, SIGTERM and SIGHUP close the character window as its Exit command does.
void WatchTerminationSignals();

// --- x11_errors.cpp -----------------------------------------------------------------
// On X11: when the connection is lost, or the server reports an error that GDK did
// not expect, the form's on_abrupt_end runs before GDK ends the program (status 1).
void WatchXConnection();

// --- message_loop.cpp --------------------------------------------------------------
// Attaches the source that serves hand-overs to the main context and installs the
// wake handler that wakes it. Does nothing when it is attached.
void EnsureHandOverSource();
void DestroyHandOverSource();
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
// Gives the window the shape that waits for its next paint, if any.
void ApplyPendingShape();
// Whether the widget is still the character window: an event handler may have
// destroyed it.
bool IsForm(GtkWidget* widget);

// --- paint.cpp --------------------------------------------------------------------
// Gives the window, before it is realised, a visual with an alpha channel where
// the screen is composited and offers one (`cell_alpha`): a compositor may show
// the window whole, shape or not (XWayland does), and then shows the pixels
// outside the shape as transparent. Elsewhere the window keeps the screen's
// visual and the shape alone clips it.
void ChooseFormVisual(GtkWidget* form);
// Chooses the surface of the picture's cell in the window's size
// (`shown_cell`) when the picture, its cell or the size changed, or, with
// `cell_alpha`, the shape.
void RefreshCell();
// The "draw" handler of the character window: paints the picture's cell.
gboolean DrawForm(GtkWidget* widget, cairo_t* cr, gpointer);
// Drops the cells made and the one shown.
void ReleaseCell();

// --- x11_form.cpp -----------------------------------------------------------------
// Whether the character window is a window on an X server.
bool FormOnX11();
// Drops the window's expose events while the server paints it from its
// background: there is nothing left to paint.
void WatchFormExposures();
// Under a Wayland compositor's X server, whose window manager keeps a floating
// window where it placed it and answers each request to move with that place,
// takes the realized, not yet shown window out of the window manager's hands:
// it then shows where it asks to be, above the workspace. Elsewhere nothing
// changes.
void PlaceFormWithoutManager();
// Makes `cell`, a surface like the window's, the window's background; false
// when it cannot be (not on X11, not a pixmap of the window's depth).
bool SetServerBackground(cairo_surface_t* cell);
// Gives the window `shape` as its bounding and its input shape. The server keeps
// the shapes given lately, so that giving one again is two small requests.
void SetServerShape(const ShapeStore::ShapeHandle& shape);
// Moves the shown window straight away, its size unchanged; false when it is not
// shown or not on X11. GTK's move of a shown window asks the same of the server,
// with bookkeeping a window without child windows does not need, at every step
// of a walk.
bool MoveServerWindow(int left, int top);
// Repaints the whole window from its background.
void RepaintFromServerBackground();

// --- input.cpp --------------------------------------------------------------------
// Connects the mouse handlers of the character window.
void ConnectFormInput(GtkWidget* form);
// Gives the realized window its cursor.
void ApplyFormCursor();
void SetFormCursor(CursorKind cursor);
// Whether the pointer is over the character window's shape.
bool PointerOverForm();
// Forgets the mouse state of a window that goes.
void ResetFormInput();

// --- display.cpp ------------------------------------------------------------------
int DisplayBitsPerPixel();
// In GDK's units, and in the screen's pixels.
ScreenSize PrimaryScreenSize();
ScreenSize PrimaryScreenPixels();
// The primary monitor's work area. On X11 it is read again only after the root
// window's properties changed (the window manager publishes it there), the
// screen changed, or ForgetWorkArea.
ScreenRect WorkArea();
void ForgetWorkArea();
ScreenPoint CursorPosition();
// Raises on_display_change when the screen's size changes.
void WatchDisplayChanges();

// --- full_screen_watch.cpp ----------------------------------------------------------
// On X11: raises on_full_screen_change when a full-screen window of another program
// becomes, or stops being, the active window on the character's monitor; `form` is the
// character window, whose first mapping brings the first report.
void WatchFullScreen(GtkWidget* form);
// The character window's place changed: decides again when its centre is now on another
// monitor (it may have walked onto, or off, the monitor of a full-screen window).
void FullScreenFormMoved();

// --- panel_struts.cpp -------------------------------------------------------------
// Hears of panels and bars that come and go, on X11.
void WatchPanelStruts();
// On an X server whose window manager publishes no work area: `monitor` (in
// GDK's units, `scale` screen pixels each) less the bands that panels reserve.
// Nothing where a work area is published, or off X11.
std::optional<ScreenRect> WorkAreaFromStruts(const ScreenRect& monitor, int scale);

// --- display_modes.cpp ------------------------------------------------------------
// Whether XRandR can switch the primary output's mode here: an X display (not a
// Wayland session) with XRandR 1.2 or later and a connected output that shows a mode.
bool DisplayModesSwitchable();
bool EnumDisplayMode(std::int32_t mode_number, DisplayMode& mode);
std::int32_t ChangeDisplayMode(const DisplayMode& mode);

// --- timers.cpp --------------------------------------------------------------------
int StartTimer(std::uint32_t interval_ms, std::function<void()> on_tick);
void StopTimer(int timer);
void StopAllTimers();

// --- menu.cpp ----------------------------------------------------------------------
int TrackFormMenu(const std::vector<PopupMenuItem>& items, std::int32_t screen_x,
                  std::int32_t screen_y);

// --- dialogs.cpp -------------------------------------------------------------------
int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags);

// --- menu.cpp, dialogs.cpp: the program is ending ------------------------------------
// Closes the open popup menu without a choice and every open message box with its
// close answer, so that their nested loops return to the message loop, which ends.
void CloseMenus();
void CloseMessageBoxes();

// --- balloon_hint.cpp ----------------------------------------------------------------
void SetFormHint(const std::string& text, const BalloonHintStyle& style);
// The pointer moved over the character window with no button held: the balloon
// shows once it has rested for the style's pause.
void RestartHintPause();
void HideBalloon();
void DestroyBalloon();

// --- sound.cpp -------------------------------------------------------------------------
int WaveOutDeviceCount();
void PlayWaveFromMemory(std::span<const std::uint8_t> wave);
// Stops the sound that plays, if any; then nothing reads its bytes any more.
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

}  // namespace zephlet::gtk
