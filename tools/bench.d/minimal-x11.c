/* The yardstick of tools/bench --linux: an Xlib program that opens one window, fills it and
 * otherwise sleeps in poll(). Its window has the main window's size and kind (268 x 161 at the
 * centre of the screen, no decorations, no background, so that nothing shows before it draws)
 * and is filled in one solid colour.
 *
 *   minimal-x11             idles, as the main window does while its countdown is stopped
 *   minimal-x11 --counting  also runs a 1 s timer (on CLOCK_MONOTONIC, as poll()'s deadline)
 *                           whose every tick fills a small rectangle (where the main window
 *                           shows its seconds) in the next of two colours, as the main window
 *                           does while it counts
 *
 *   cc -O2 -o minimal-x11 minimal-x11.c -lX11
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <string.h>
#include <time.h>

#include "x11-basics.h"

#define BENCH_TITLE "Quiletta bench minimal"
#define BENCH_WIDTH 268
#define BENCH_HEIGHT 161

int main(int argc, char** argv) {
  /* _MOTIF_WM_HINTS: the decorations field only, and no decorations. */
  long motif[5] = {2, 0, 0, 0, 0};
  int counting = argc == 2 && strcmp(argv[1], "--counting") == 0;
  unsigned ticks = 0;
  long long next_tick;
  Display* display = XOpenDisplay(NULL);
  XSetWindowAttributes attributes;
  unsigned long fill, tick_fill;
  Window window;
  GC gc;
  int screen;
  Atom hints;
  if (display == NULL)
    return 1;
  screen = DefaultScreen(display);
  attributes.background_pixmap = None;
  attributes.event_mask = ExposureMask;
  window = XCreateWindow(
      display, RootWindow(display, screen), (DisplayWidth(display, screen) - BENCH_WIDTH) / 2,
      (DisplayHeight(display, screen) - BENCH_HEIGHT) / 2, BENCH_WIDTH, BENCH_HEIGHT, 0,
      CopyFromParent, InputOutput, CopyFromParent, CWBackPixmap | CWEventMask, &attributes);
  XStoreName(display, window, BENCH_TITLE);
  hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, window, hints, hints, 32, PropModeReplace, (unsigned char*)motif, 5);
  fill = colour(display, 0x2e, 0x8b, 0x57);
  tick_fill = colour(display, 0x8b, 0x2e, 0x57);
  gc = XCreateGC(display, window, 0, NULL);
  XMapWindow(display, window);
  next_tick = now_ms() + 1000;

  for (;;) {
    struct pollfd wait = {ConnectionNumber(display), POLLIN, 0};
    int timeout = -1;
    XFlush(display);
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == Expose) {
        XSetForeground(display, gc, fill);
        XFillRectangle(display, window, gc, event.xexpose.x, event.xexpose.y,
                       (unsigned)event.xexpose.width, (unsigned)event.xexpose.height);
      }
    }
    XFlush(display);
    if (counting) {
      long long left = next_tick - now_ms();
      timeout = left > 0 ? (int)left : 0;
    }
    if (poll(&wait, 1, timeout) == 0 && counting) {
      ticks++;
      XSetForeground(display, gc, ticks % 2 ? tick_fill : fill);
      XFillRectangle(display, window, gc, 122, 70, 21, 19);
      next_tick += 1000;
    }
  }
}
