/* The like-for-like floor of tools/bench: what the main window visibly does, done the simplest
 * way. Before its window shows it adds a notification icon (the system's application icon); its
 * window has the main window's size and kind (a frameless topmost popup of 268 x 161 at the
 * centre of the screen, no class brush) and its region of 54 rectangles (floor-shape.h), and is
 * painted in one solid colour, BENCH_COLOUR, with three numbers in the program's two fonts where
 * the program draws its hours, minutes and seconds. It leaves out the icon's messages, the sleep
 * lock and everything the program does on input.
 *
 *   floor.exe              idles, as the main window does while its countdown is stopped
 *   floor.exe --timer      also runs a 1 s timer whose every tick counts down and draws the
 *                          three numbers again, as the main window does while it counts
 *   floor.exe ... --low    stands at the bottom of the screen instead (the bench's intervals)
 *
 *   i686-w64-mingw32-gcc -static -s -O2 -mwindows -o floor.exe floor.c
 */
#include <string.h>
#include <windows.h>

#include <shellapi.h>

#include "floor-shape.h"

#define BENCH_TITLE L"Quiletta bench floor"
#define BENCH_COLOUR RGB(0x2e, 0x8b, 0x57)
#define BENCH_CREAM RGB(0xff, 0xfb, 0xf0)
#define BENCH_WIDTH 268
#define BENCH_HEIGHT 161
#define BENCH_TIMER 1
#define BENCH_ICON_MESSAGE (WM_APP + 1)

/* The digits' places; their text at the bottom left, in the font of each. */
static const RECT Labels[3] = {{29, 57, 69, 93}, {78, 57, 118, 93}, {122, 70, 142, 88}};
static HFONT Fonts[3];
static unsigned Left = 99 * 3600;

static void DrawLabels(HDC dc) {
  unsigned values[3];
  int i;
  values[0] = Left / 3600;
  values[1] = Left / 60 % 60;
  values[2] = Left % 60;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, BENCH_CREAM);
  for (i = 0; i < 3; i++) {
    WCHAR text[3];
    RECT place = Labels[i];
    HGDIOBJ old = SelectObject(dc, Fonts[i]);
    wsprintfW(text, L"%02u", values[i] % 100);
    DrawTextW(dc, text, 2, &place, DT_LEFT | DT_BOTTOM | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
  }
}

static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
  case WM_PAINT: {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH brush = CreateSolidBrush(BENCH_COLOUR);
    FillRect(dc, &paint.rcPaint, brush);
    DeleteObject(brush);
    DrawLabels(dc);
    EndPaint(window, &paint);
    return 0;
  }
  case WM_TIMER: {
    int i;
    Left--;
    for (i = 0; i < 3; i++)
      InvalidateRect(window, &Labels[i], FALSE);
    return 0;
  }
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  default:
    return DefWindowProcW(window, msg, wparam, lparam);
  }
}

/* The region: one RGNDATA of the 54 rectangles, made at once. */
static HRGN ShapeRegion(void) {
  struct {
    RGNDATAHEADER header;
    RECT rects[FLOOR_SHAPE_COUNT];
  } data;
  int i;
  memset(&data, 0, sizeof data);
  data.header.dwSize = sizeof data.header;
  data.header.iType = RDH_RECTANGLES;
  data.header.nCount = FLOOR_SHAPE_COUNT;
  data.header.nRgnSize = sizeof data.rects;
  SetRect(&data.header.rcBound, 0, 0, BENCH_WIDTH - 1, BENCH_HEIGHT - 1);
  for (i = 0; i < FLOOR_SHAPE_COUNT; i++)
    SetRect(&data.rects[i], FloorShape[i][0], FloorShape[i][1], FloorShape[i][2], FloorShape[i][3]);
  return ExtCreateRegion(NULL, sizeof data, (const RGNDATA*)&data);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
  WNDCLASSEXW class_info = {0};
  NOTIFYICONDATAW icon = {0};
  HWND window;
  MSG msg;
  int low = strstr(command_line, "--low") != NULL;
  (void)previous;
  class_info.cbSize = sizeof class_info;
  class_info.lpfnWndProc = WindowProc;
  class_info.hInstance = instance;
  class_info.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
  class_info.lpszClassName = L"QuilettaBenchFloor";
  if (!RegisterClassExW(&class_info))
    return 1;
  /* The faces the program ends with under Wine: it has no MS Reference Sans Serif and no
   * Verdana, but DejaVu Sans; Tahoma comes with it. */
  Fonts[0] = Fonts[1] =
      CreateFontW(-32, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, VARIABLE_PITCH, L"DejaVu Sans");
  Fonts[2] =
      CreateFontW(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma");
  window = CreateWindowExW(WS_EX_TOPMOST, class_info.lpszClassName, BENCH_TITLE, WS_POPUP,
                           (GetSystemMetrics(SM_CXSCREEN) - BENCH_WIDTH) / 2,
                           low ? GetSystemMetrics(SM_CYSCREEN) - BENCH_HEIGHT - 40
                               : (GetSystemMetrics(SM_CYSCREEN) - BENCH_HEIGHT) / 2,
                           BENCH_WIDTH, BENCH_HEIGHT, NULL, NULL, instance, NULL);
  if (window == NULL || Fonts[0] == NULL || Fonts[2] == NULL)
    return 1;
  SetWindowRgn(window, ShapeRegion(), FALSE);
  icon.cbSize = sizeof icon;
  icon.hWnd = window;
  icon.uID = 1;
  icon.uFlags = NIF_ICON | NIF_MESSAGE | NIF_TIP;
  icon.uCallbackMessage = BENCH_ICON_MESSAGE;
  icon.hIcon = LoadIconW(NULL, (LPCWSTR)IDI_APPLICATION);
  wcscpy(icon.szTip, BENCH_TITLE);
  Shell_NotifyIconW(NIM_ADD, &icon);
  ShowWindow(window, show);
  UpdateWindow(window);
  if (strstr(command_line, "--timer") != NULL && !SetTimer(window, BENCH_TIMER, 1000, NULL))
    return 1;
  while (GetMessageW(&msg, NULL, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  Shell_NotifyIconW(NIM_DELETE, &icon);
  return (int)msg.wParam;
}
