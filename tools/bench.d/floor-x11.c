/* The like-for-like floor of tools/bench --linux: what the program visibly does, done the
 * simplest way. Before its window shows it registers one StatusNotifierItem with the watcher on
 * the session bus (sd-bus, asked without waiting, the answers taken in its poll()); its window
 * has the main window's size, kind and shape (268 x 161 at the centre of the screen, no
 * decorations, above the others, no background, floor-shape.h through XShape) and is filled in
 * one solid colour, with three numbers drawn on it through Xft in the program's two fonts, where
 * the program draws its hours, minutes and seconds. It leaves out the item's properties and
 * methods (no tray host reads them in the bench), the sleep lock and everything the program
 * does on input.
 *
 *   floor-x11             idles, as the main window does while its countdown is stopped
 *   floor-x11 --counting  also runs a 1 s timer (on CLOCK_MONOTONIC, as poll()'s deadline)
 *                         whose every tick counts down and draws the three numbers again, as
 *                         the main window does while it counts
 *   floor-x11 ... --low   stands at the bottom of the screen instead (the bench's intervals)
 *
 *   cc -O2 -o floor-x11 floor-x11.c $(pkg-config --cflags --libs x11 xft xext libsystemd)
 */
#include <X11/Xatom.h>
#include <X11/Xft/Xft.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <poll.h>
#include <stdio.h>
#include <string.h>
#include <systemd/sd-bus.h>
#include <time.h>

#include "x11-basics.h"
#include <unistd.h>

#include "floor-shape.h"

#define BENCH_TITLE "Quiletta bench floor"
#define BENCH_WIDTH 268
#define BENCH_HEIGHT 161
/* What DejaVu Sans, the face the program ends with here, is called. */
#define FLOOR_FACE "DejaVu Sans"

struct label {
  int x, y, width, height; /* the program's digits' places; text at the bottom left */
  XftFont* font;
};

static void draw_labels(Display* display, Window window, GC gc, XftDraw* draw,
                        const XftColor* cream, const struct label* labels, unsigned left) {
  unsigned values[3];
  int i;
  values[0] = left / 3600;
  values[1] = left / 60 % 60;
  values[2] = left % 60;
  for (i = 0; i < 3; i++) {
    const struct label* label = &labels[i];
    char text[3];
    snprintf(text, sizeof text, "%02u", values[i] % 100);
    XFillRectangle(display, window, gc, label->x, label->y, (unsigned)label->width,
                   (unsigned)label->height);
    XftDrawString8(draw, cream, label->font, label->x,
                   label->y + label->height - label->font->descent, (const FcChar8*)text, 2);
  }
}

/* Asks for the item's name and its registration, neither waited for. */
static sd_bus* register_item(void) {
  char name[64];
  sd_bus* bus = NULL;
  if (sd_bus_open_user(&bus) < 0)
    return NULL;
  snprintf(name, sizeof name, "org.kde.StatusNotifierItem-%d-1", (int)getpid());
  if (sd_bus_request_name_async(bus, NULL, name, 0, NULL, NULL) < 0 ||
      sd_bus_call_method_async(bus, NULL, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                               "org.kde.StatusNotifierWatcher", "RegisterStatusNotifierItem", NULL,
                               NULL, "s", name) < 0) {
    sd_bus_unref(bus);
    return NULL;
  }
  sd_bus_flush(bus);
  return bus;
}

int main(int argc, char** argv) {
  /* _MOTIF_WM_HINTS: the decorations field only, and no decorations. */
  long motif[5] = {2, 0, 0, 0, 0};
  int counting = 0, low = 0, i, screen;
  unsigned left = 99 * 3600;
  long long next_tick;
  Display* display;
  XSetWindowAttributes attributes;
  XRectangle shape[FLOOR_SHAPE_COUNT];
  struct label labels[3] = {
      {29, 57, 40, 36, NULL}, {78, 57, 40, 36, NULL}, {122, 70, 20, 18, NULL}};
  XftColor cream;
  XRenderColor cream_value = {0xffff, 0xfbfb, 0xf0f0, 0xffff};
  XftDraw* draw;
  unsigned long fill;
  Window window;
  GC gc;
  Atom hints, state, above;
  sd_bus* bus;
  for (i = 1; i < argc; i++) {
    counting |= strcmp(argv[i], "--counting") == 0;
    low |= strcmp(argv[i], "--low") == 0;
  }
  bus = register_item();
  if (bus == NULL)
    return 1;
  display = XOpenDisplay(NULL);
  if (display == NULL)
    return 1;
  screen = DefaultScreen(display);
  attributes.background_pixmap = None;
  attributes.event_mask = ExposureMask;
  window = XCreateWindow(display, RootWindow(display, screen),
                         (DisplayWidth(display, screen) - BENCH_WIDTH) / 2,
                         low ? DisplayHeight(display, screen) - BENCH_HEIGHT - 40
                             : (DisplayHeight(display, screen) - BENCH_HEIGHT) / 2,
                         BENCH_WIDTH, BENCH_HEIGHT, 0, CopyFromParent, InputOutput, CopyFromParent,
                         CWBackPixmap | CWEventMask, &attributes);
  XStoreName(display, window, BENCH_TITLE);
  hints = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, window, hints, hints, 32, PropModeReplace, (unsigned char*)motif, 5);
  state = XInternAtom(display, "_NET_WM_STATE", False);
  above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
  XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace, (unsigned char*)&above, 1);
  for (i = 0; i < FLOOR_SHAPE_COUNT; i++) {
    shape[i].x = (short)FloorShape[i][0];
    shape[i].y = (short)FloorShape[i][1];
    shape[i].width = (unsigned short)(FloorShape[i][2] - FloorShape[i][0]);
    shape[i].height = (unsigned short)(FloorShape[i][3] - FloorShape[i][1]);
  }
  XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, shape, FLOOR_SHAPE_COUNT, ShapeSet,
                          YXBanded);
  labels[0].font = labels[1].font =
      XftFontOpen(display, screen, XFT_FAMILY, XftTypeString, FLOOR_FACE, XFT_PIXEL_SIZE,
                  XftTypeDouble, 32.0, XFT_WEIGHT, XftTypeInteger, FC_WEIGHT_REGULAR, NULL);
  labels[2].font =
      XftFontOpen(display, screen, XFT_FAMILY, XftTypeString, FLOOR_FACE, XFT_PIXEL_SIZE,
                  XftTypeDouble, 16.0, XFT_WEIGHT, XftTypeInteger, FC_WEIGHT_BOLD, NULL);
  draw = XftDrawCreate(display, window, DefaultVisual(display, screen),
                       DefaultColormap(display, screen));
  if (labels[0].font == NULL || labels[2].font == NULL || draw == NULL ||
      !XftColorAllocValue(display, DefaultVisual(display, screen), DefaultColormap(display, screen),
                          &cream_value, &cream))
    return 1;
  fill = colour(display, 0x2e, 0x8b, 0x57);
  gc = XCreateGC(display, window, 0, NULL);
  XSetForeground(display, gc, fill);
  XMapWindow(display, window);
  next_tick = now_ms() + 1000;

  for (;;) {
    struct pollfd waits[2] = {{ConnectionNumber(display), POLLIN, 0}, {sd_bus_get_fd(bus), 0, 0}};
    int timeout = -1, bus_events = sd_bus_get_events(bus);
    uint64_t bus_deadline;
    XFlush(display);
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == Expose) {
        XFillRectangle(display, window, gc, event.xexpose.x, event.xexpose.y,
                       (unsigned)event.xexpose.width, (unsigned)event.xexpose.height);
        if (event.xexpose.count == 0)
          draw_labels(display, window, gc, draw, &cream, labels, left);
      }
    }
    XFlush(display);
    waits[1].events = (short)(bus_events > 0 ? bus_events : 0);
    if (counting) {
      long long wait_ms = next_tick - now_ms();
      timeout = wait_ms > 0 ? (int)wait_ms : 0;
    }
    /* sd-bus's own deadline: only while an answer is awaited. */
    if (sd_bus_get_timeout(bus, &bus_deadline) > 0 && bus_deadline != UINT64_MAX) {
      struct timespec t;
      long long bus_ms;
      clock_gettime(CLOCK_MONOTONIC, &t);
      bus_ms =
          (long long)(bus_deadline / 1000) - ((long long)t.tv_sec * 1000 + t.tv_nsec / 1000000);
      if (bus_ms < 0)
        bus_ms = 0;
      if (timeout < 0 || bus_ms < timeout)
        timeout = (int)bus_ms;
    }
    if (poll(waits, 2, timeout) < 0)
      continue;
    while (sd_bus_process(bus, NULL) > 0) {
    }
    if (counting && now_ms() >= next_tick) {
      left--;
      draw_labels(display, window, gc, draw, &cream, labels, left);
      next_tick += 1000;
    }
  }
}
