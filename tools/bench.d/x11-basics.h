/* What both of the bench's own X programs need: a monotonic clock in milliseconds, and a colour
 * of the default colourmap. */
#include <X11/Xlib.h>
#include <time.h>

static long long now_ms(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

static unsigned long colour(Display* display, unsigned short r, unsigned short g,
                            unsigned short b) {
  XColor wanted;
  wanted.red = (unsigned short)(r * 257);
  wanted.green = (unsigned short)(g * 257);
  wanted.blue = (unsigned short)(b * 257);
  wanted.flags = DoRed | DoGreen | DoBlue;
  XAllocColor(display, DefaultColormap(display, DefaultScreen(display)), &wanted);
  return wanted.pixel;
}
