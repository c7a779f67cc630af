/* Windows of another program for the panel-band benchmark and its end-to-end case.
 *
 *   struts_windows idle COUNT CHANGES   makes COUNT plain 1 x 1 windows, every other one
 *                                       mapped, says "ready", then maps or unmaps one of
 *                                       them CHANGES times a second until it is ended
 *   struts_windows flood PAIRS          maps and unmaps one window PAIRS times as fast as
 *                                       the X server takes it, then says "done"
 *   struts_windows panel HEIGHT         maps a panel along the bottom edge that reserves
 *                                       HEIGHT rows there (_NET_WM_STRUT_PARTIAL), says
 *                                       "ready", and keeps it until it is ended
 *
 * The idle and flooding windows reserve no band: they only make the X server report windows
 * coming and going to every program that listens on the root window. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static Window Make(Display* display) {
  XSetWindowAttributes attributes;
  memset(&attributes, 0, sizeof attributes);
  attributes.override_redirect = True;
  return XCreateWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, CopyFromParent,
                       InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
}

int main(int argc, char** argv) {
  if (argc != 4 && argc != 3) {
    fprintf(stderr, "usage: %s idle COUNT CHANGES | flood PAIRS | panel HEIGHT\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "%s: no display\n", argv[0]);
    return 1;
  }
  if (strcmp(argv[1], "idle") == 0 && argc == 4) {
    const long count = atol(argv[2]);
    const double changes = atof(argv[3]);
    if (count < 1 || changes <= 0) return 2;
    Window* windows = calloc((size_t)count, sizeof *windows);
    char* mapped = calloc((size_t)count, 1);
    if (windows == NULL || mapped == NULL) return 1;
    for (long i = 0; i < count; ++i) {
      windows[i] = Make(display);
      if (i % 2 == 0) {
        XMapWindow(display, windows[i]);
        mapped[i] = 1;
      }
    }
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);
    const long pause_ns = (long)(1e9 / changes);
    for (long i = 0;; i = (i + 1) % count) {
      struct timespec pause = {pause_ns / 1000000000L, pause_ns % 1000000000L};
      nanosleep(&pause, NULL);
      if (mapped[i])
        XUnmapWindow(display, windows[i]);
      else
        XMapWindow(display, windows[i]);
      mapped[i] = !mapped[i];
      XFlush(display);
    }
  }
  if (strcmp(argv[1], "flood") == 0 && argc == 3) {
    const long pairs = atol(argv[2]);
    const Window window = Make(display);
    for (long i = 0; i < pairs; ++i) {
      XMapWindow(display, window);
      XUnmapWindow(display, window);
      if (i % 1000 == 999) XFlush(display);
    }
    XSync(display, False);
    printf("done\n");
    fflush(stdout);
    XCloseDisplay(display);
    return 0;
  }
  if (strcmp(argv[1], "panel") == 0 && argc == 3) {
    const long height = atol(argv[2]);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int bottom = DisplayHeight(display, DefaultScreen(display));
    if (height < 1 || height >= bottom) return 2;
    const Window window = Make(display);
    XMoveResizeWindow(display, window, 0, bottom - (int)height, (unsigned)width, (unsigned)height);
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, width - 1};
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False),
                    XA_CARDINAL, 32, PropModeReplace, (const unsigned char*)strut, 12);
    XMapWindow(display, window);
    XSync(display, False);
    printf("ready\n");
    fflush(stdout);
    for (;;) pause();
  }
  fprintf(stderr, "usage: %s idle COUNT CHANGES | flood PAIRS | panel HEIGHT\n", argv[0]);
  return 2;
}
