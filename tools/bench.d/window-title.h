/* Whether an X window has a given title, as WM_NAME or as the UTF-8 _NET_WM_NAME: the bench's
 * helpers find the programs' windows by it. Call window_title_init once the display is open. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <string.h>

static Atom net_wm_name, utf8_string;

static void window_title_init(Display* display) {
  net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  utf8_string = XInternAtom(display, "UTF8_STRING", False);
}

static int has_title(Display* display, Window window, const char* title) {
  char* name = NULL;
  int match = 0;
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = NULL;
  if (XFetchName(display, window, &name) && name != NULL) {
    match = strcmp(name, title) == 0;
    XFree(name);
  }
  if (!match &&
      XGetWindowProperty(display, window, net_wm_name, 0, 1024, False, utf8_string, &type, &format,
                         &items, &after, &data) == Success &&
      data != NULL) {
    match = format == 8 && strlen(title) == items && memcmp(data, title, items) == 0;
    XFree(data);
  }
  return match;
}
