/* Part of tools/bench: watches the screen for a program's window and its first paint.
 *
 *   firstpaint READY_FILE TITLE TIMEOUT_MS X,Y,RRGGBB...
 *
 * Once it watches (start the program after that) it makes the file READY_FILE.
 * It looks for a viewable window named TITLE (WM_NAME or _NET_WM_NAME, as `xdotool search
 * --onlyvisible --name` finds one) among the top-level windows made after its own start, and once
 * there is one, reads the screen (the root window: what is really shown, shape and all) every
 * millisecond at the points X,Y of that window (relative to its top-left corner) until every one
 * has its colour RRGGBB. It then prints
 *
 *   VISIBLE_US PAINTED_US WINDOW
 *
 * the moments it first saw the window and its paint, in microseconds since the epoch (bash's
 * EPOCHREALTIME without its dot), and the window's id, and exits 0. Exits 1 after TIMEOUT_MS with
 * what it saw last, 2 when the window went away or the arguments are wrong.
 *
 * It loads the X server as little as it can, since the program it watches talks to the same one:
 * no walks of the whole tree, but the events of the root's new children (and of openbox's frames
 * around them), each looked at once when it is made, maps, becomes visible or is renamed, and
 * every 5 ms in case an event was missed.
 *
 *   gcc -O2 -o firstpaint firstpaint.c -lX11
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "window-title.h"

enum { MaxPoints = 32, MaxWindows = 256 };

struct point {
  int x, y;
  unsigned long rgb, seen;
};

static int x_error;

/* Windows come and go while the tree is walked, and a point may lie off the screen for a while:
 * the caller looks at x_error after the calls where that matters. */
static int on_error(Display* display, XErrorEvent* error) {
  (void)display;
  x_error = error->error_code;
  return 0;
}

static long long now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

/* One channel of PIXEL under MASK, scaled to 8 bits. */
static unsigned long channel(unsigned long pixel, unsigned long mask) {
  int shift = 0, bits = 0;
  unsigned long value;
  if (mask == 0)
    return 0;
  while (!(mask & 1)) {
    mask >>= 1;
    shift++;
  }
  while (mask & 1) {
    mask >>= 1;
    bits++;
  }
  value = (pixel >> shift) & ((1ul << bits) - 1);
  return bits >= 8 ? value >> (bits - 8) : value << (8 - bits);
}

static Window tracked[MaxWindows];
static int tracked_count;

/* Follows a new top-level WINDOW: its own events from now on. */
static void track(Display* display, Window window) {
  if (tracked_count == MaxWindows)
    return;
  XSelectInput(display, window, StructureNotifyMask | VisibilityChangeMask | PropertyChangeMask);
  tracked[tracked_count++] = window;
}

static int viewable(Display* display, Window window) {
  XWindowAttributes attributes;
  x_error = 0;
  return XGetWindowAttributes(display, window, &attributes) && x_error == 0 &&
         attributes.map_state == IsViewable;
}

/* A viewable window named TITLE among the tracked ones and their children (openbox puts each
 * client into a frame of its own), or 0. */
static Window find(Display* display, const char* title) {
  int i;
  for (i = 0; i < tracked_count; i++) {
    Window root, up, *children = NULL, found = 0;
    unsigned int count = 0, j;
    if (!viewable(display, tracked[i]))
      continue;
    if (has_title(display, tracked[i], title))
      return tracked[i];
    x_error = 0;
    if (!XQueryTree(display, tracked[i], &root, &up, &children, &count) || x_error != 0)
      continue;
    for (j = 0; j < count && found == 0; j++)
      if (has_title(display, children[j], title) && viewable(display, children[j]))
        found = children[j];
    if (children != NULL)
      XFree(children);
    if (found != 0)
      return found;
  }
  return 0;
}

/* Takes the events that have come; true when one may have shown a window. */
static int take_events(Display* display, Window root) {
  int any = 0;
  while (XPending(display)) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify && event.xcreatewindow.parent == root)
      track(display, event.xcreatewindow.window);
    any = 1;
  }
  return any;
}

int main(int argc, char** argv) {
  struct point points[MaxPoints];
  int count = 0, i;
  const char* title;
  Display* display;
  Window window = 0, root, child;
  long long deadline, visible = 0;

  if (argc < 5 || argc - 4 > MaxPoints) {
    fprintf(stderr, "usage: firstpaint READY_FILE TITLE TIMEOUT_MS X,Y,RRGGBB...\n");
    return 2;
  }
  title = argv[2];
  deadline = now_us() + strtoll(argv[3], NULL, 10) * 1000;
  for (i = 4; i < argc; i++) {
    struct point* p = &points[count++];
    if (sscanf(argv[i], "%d,%d,%lx", &p->x, &p->y, &p->rgb) != 3) {
      fprintf(stderr, "firstpaint: not X,Y,RRGGBB: %s\n", argv[i]);
      return 2;
    }
    p->seen = ~0ul;
  }
  display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "firstpaint: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(on_error);
  root = DefaultRootWindow(display);
  window_title_init(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  {
    FILE* ready = fopen(argv[1], "w");
    if (ready == NULL) {
      fprintf(stderr, "firstpaint: cannot make %s\n", argv[1]);
      return 2;
    }
    fclose(ready);
  }

  for (;;) {
    struct timespec pause = {0, 1000000};
    if (window == 0) {
      struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
      take_events(display, root);
      window = find(display, title);
      if (window != 0) {
        visible = now_us();
      } else {
        if (now_us() > deadline)
          break;
        /* Until the next event, or 5 ms. */
        if (!XPending(display))
          poll(&connection, 1, 5);
        continue;
      }
    }
    if (window != 0) {
      int matched = 0, left, top;
      x_error = 0;
      if (!XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child) ||
          x_error == BadWindow) {
        fprintf(stderr, "firstpaint: window 0x%lx went away\n", (unsigned long)window);
        return 2;
      }
      for (i = 0; i < count; i++) {
        struct point* p = &points[i];
        XImage* image = XGetImage(display, root, left + p->x, top + p->y, 1, 1, AllPlanes, ZPixmap);
        if (image == NULL)
          continue; /* off the screen, for now */
        {
          unsigned long pixel = XGetPixel(image, 0, 0);
          p->seen = channel(pixel, image->red_mask) << 16 | channel(pixel, image->green_mask) << 8 |
                    channel(pixel, image->blue_mask);
        }
        XDestroyImage(image);
        matched += p->seen == p->rgb;
      }
      if (matched == count) {
        printf("%lld %lld %lu\n", visible, now_us(), (unsigned long)window);
        return 0;
      }
    }
    if (now_us() > deadline)
      break;
    nanosleep(&pause, NULL);
  }
  if (window == 0) {
    fprintf(stderr, "firstpaint: no viewable window named '%s'\n", title);
    return 1;
  }
  fprintf(stderr, "firstpaint: no first paint; the points showed:");
  for (i = 0; i < count; i++)
    fprintf(stderr, " %d,%d,%06lx (want %06lx)", points[i].x, points[i].y, points[i].seen,
            points[i].rgb);
  fprintf(stderr, "\n");
  return 1;
}
