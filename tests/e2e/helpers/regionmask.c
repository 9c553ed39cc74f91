/* A small Windows helper of the end-to-end tests: makes the regions that a case file describes
   and prints which pixels each covers, for comparison with the simulated machine's answer.
     regionmask < CASES
   A case is a block of lines:
     case NAME
     polygon winding|alternate X,Y X,Y ...
     ellipse X,Y X,Y
     end
   The first shape is the region; each later one is united into it (RGN_OR). The output has a
   line "case NAME LEFT TOP RIGHT BOTTOM" (the shapes' corners, 2 pixels wider on every side),
   then one line per pixel row: '#' inside, '.' outside (PtInRegion). Exit code 0, or 2 on a
   malformed case. */

#include <windows.h>

#include <limits.h>
#include <stdio.h>
#include <string.h>

enum { MAX_POINTS = 64, MARGIN = 2 };

static const char* const SEPARATORS = " \t\r\n";

static void PrintMask(const char* name, HRGN region, long left, long top, long right, long bottom) {
  printf("case %s %ld %ld %ld %ld\n", name, left, top, right, bottom);
  for (long y = top; y < bottom; ++y) {
    for (long x = left; x < right; ++x)
      putchar(PtInRegion(region, (int)x, (int)y) ? '#' : '.');
    putchar('\n');
  }
}

int main(void) {
  char line[4096], name[256] = "";
  HRGN region = NULL;
  long left = 0, top = 0, right = 0, bottom = 0;
  while (fgets(line, sizeof line, stdin)) {
    const char* word = strtok(line, SEPARATORS);
    if (word == NULL || word[0] == '#')
      continue;
    if (strcmp(word, "case") == 0) {
      const char* given = strtok(NULL, SEPARATORS);
      if (given == NULL || strlen(given) >= sizeof name)
        return 2;
      strcpy(name, given);
      region = NULL;
      left = top = LONG_MAX;
      right = bottom = LONG_MIN;
      continue;
    }
    if (strcmp(word, "end") == 0) {
      if (region == NULL)
        return 2;
      PrintMask(name, region, left - MARGIN, top - MARGIN, right + MARGIN, bottom + MARGIN);
      DeleteObject(region);
      region = NULL;
      continue;
    }
    int fill = 0;
    if (strcmp(word, "polygon") == 0) {
      const char* mode = strtok(NULL, SEPARATORS);
      fill = mode != NULL && strcmp(mode, "winding") == 0 ? WINDING : ALTERNATE;
    } else if (strcmp(word, "ellipse") != 0) {
      return 2;
    }
    POINT points[MAX_POINTS];
    int count = 0;
    const char* pair;
    while ((pair = strtok(NULL, SEPARATORS)) != NULL) {
      if (count == MAX_POINTS || sscanf(pair, "%ld,%ld", &points[count].x, &points[count].y) != 2)
        return 2;
      left = min(left, points[count].x);
      right = max(right, points[count].x);
      top = min(top, points[count].y);
      bottom = max(bottom, points[count].y);
      ++count;
    }
    if (fill == 0 && count != 2)
      return 2;
    HRGN shape = fill != 0 ? CreatePolygonRgn(points, count, fill)
                           : CreateEllipticRgn(points[0].x, points[0].y, points[1].x, points[1].y);
    if (region == NULL) {
      region = shape;
    } else {
      CombineRgn(region, region, shape, RGN_OR);
      DeleteObject(shape);
    }
  }
  return 0;
}
