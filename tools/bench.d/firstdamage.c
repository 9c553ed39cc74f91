/* Part of tools/bench --linux: the moment a new window first shows something on the screen.
 *
 *   firstdamage READY_FILE title|class NAME TIMEOUT_MS
 *
 * Once it watches (start the program after that) it makes the file READY_FILE. Every window made
 * on the root from then on gets a damage object of the XDamage extension at once, before its
 * program can map or draw it; the first damage report of a window whose WM_NAME or _NET_WM_NAME
 * is NAME (title), or whose WM_CLASS has NAME as its instance or class (class), is the moment its
 * first drawing reached the screen: an unmapped window takes no drawing, and a window without a
 * background (as both programs measured make theirs) shows nothing before its program draws. It
 * then prints
 *
 *   MAPPED_US DAMAGED_US WINDOW
 *
 * the moments the window was mapped and first damaged, in microseconds since the epoch (bash's
 * EPOCHREALTIME without its dot), and the window's id, and exits 0; 1 after TIMEOUT_MS, 2 when
 * the arguments are wrong or the server has no XDamage.
 *
 * It only waits for events: no polling of the screen loads the X server the programs share.
 *
 *   cc -O2 -o firstdamage firstdamage.c -lX11 -lXdamage
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "window-title.h"

enum { MaxWindows = 1024 };

struct watched {
  Window window;
  long long mapped_us;
};

static struct watched watched[MaxWindows];
static int watched_count;
/* Windows come and go before they are looked at: their errors are ignored. */
static int on_error(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0;
}

static long long now_us(void) {
  struct timespec t;
  clock_gettime(CLOCK_REALTIME, &t);
  return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

static struct watched* find(Window window) {
  int i;
  for (i = 0; i < watched_count; i++)
    if (watched[i].window == window)
      return &watched[i];
  return NULL;
}

static int of_class(Display* display, Window window, const char* name) {
  XClassHint hint = {NULL, NULL};
  int match;
  if (!XGetClassHint(display, window, &hint))
    return 0;
  match = (hint.res_name != NULL && strcmp(hint.res_name, name) == 0) ||
          (hint.res_class != NULL && strcmp(hint.res_class, name) == 0);
  XFree(hint.res_name);
  XFree(hint.res_class);
  return match;
}

int main(int argc, char** argv) {
  Display* display;
  Window root;
  FILE* ready;
  int by_class, damage_event, damage_error;
  long long deadline;
  if (argc != 5 || (strcmp(argv[2], "title") != 0 && strcmp(argv[2], "class") != 0)) {
    fprintf(stderr, "usage: firstdamage READY_FILE title|class NAME TIMEOUT_MS\n");
    return 2;
  }
  by_class = strcmp(argv[2], "class") == 0;
  display = XOpenDisplay(NULL);
  if (display == NULL) {
    fprintf(stderr, "firstdamage: no display\n");
    return 2;
  }
  if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
    fprintf(stderr, "firstdamage: the X server has no XDamage\n");
    return 2;
  }
  XSetErrorHandler(on_error);
  window_title_init(display);
  root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  ready = fopen(argv[1], "w");
  if (ready == NULL) {
    perror(argv[1]);
    return 2;
  }
  fclose(ready);
  deadline = now_us() + atoll(argv[4]) * 1000;

  for (;;) {
    XEvent event;
    struct pollfd wait = {ConnectionNumber(display), POLLIN, 0};
    long long left = deadline - now_us();
    if (left <= 0)
      break;
    if (!XPending(display)) {
      poll(&wait, 1, (int)((left + 999) / 1000));
      continue;
    }
    XNextEvent(display, &event);
    if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
        watched_count < MaxWindows) {
      /* At once: the program may map and draw the window before any later look at it. */
      Window made = event.xcreatewindow.window;
      XDamageCreate(display, made, XDamageReportNonEmpty);
      XSelectInput(display, made, StructureNotifyMask);
      watched[watched_count].window = made;
      watched[watched_count].mapped_us = 0;
      watched_count++;
    } else if (event.type == MapNotify) {
      struct watched* shown = find(event.xmap.window);
      if (shown != NULL && shown->mapped_us == 0)
        shown->mapped_us = now_us();
    } else if (event.type == damage_event + XDamageNotify) {
      XDamageNotifyEvent* damage = (XDamageNotifyEvent*)&event;
      long long damaged = now_us();
      struct watched* drawn = find(damage->drawable);
      /* The report stays pending until the damage is taken: take it, so each window reports
       * once. */
      XDamageSubtract(display, damage->damage, None, None);
      if (drawn == NULL || (by_class ? !of_class(display, drawn->window, argv[3])
                                     : !has_title(display, drawn->window, argv[3])))
        continue;
      printf("%lld %lld %lu\n", drawn->mapped_us != 0 ? drawn->mapped_us : damaged, damaged,
             drawn->window);
      return 0;
    }
  }
  fprintf(stderr, "firstdamage: no window named '%s' was drawn within %s ms\n", argv[3], argv[4]);
  return 1;
}
