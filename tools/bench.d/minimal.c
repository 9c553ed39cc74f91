/* The yardstick of tools/bench: a Win32 program that opens a window, paints it and otherwise
 * sleeps in its message loop. Its window has the main window's size and kind (a frameless popup
 * of 268 x 161 at the centre of the screen, no class brush) and is painted in one solid colour,
 * BENCH_COLOUR, so that the bench can see when the first paint has reached the screen.
 *
 *   minimal.exe          idles, as the main window does while its countdown is stopped
 *   minimal.exe --timer  also runs a 1 s timer whose every tick repaints a small rectangle (where
 *                        the main window shows its seconds) in the next of two colours, as the
 *                        main window does while it counts
 *
 *   i686-w64-mingw32-gcc -static -s -O2 -mwindows -o minimal.exe minimal.c
 */
#include <string.h>
#include <windows.h>

#define BENCH_TITLE L"Quiletta bench minimal"
#define BENCH_COLOUR RGB(0x2e, 0x8b, 0x57)
#define BENCH_TICK_COLOUR RGB(0x8b, 0x2e, 0x57)
#define BENCH_WIDTH 268
#define BENCH_HEIGHT 161
#define BENCH_TIMER 1

static const RECT Ticked = {122, 70, 143, 89};
static unsigned Ticks;

static LRESULT CALLBACK WindowProc(HWND window, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
  case WM_PAINT: {
    PAINTSTRUCT paint;
    RECT ticked;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH brush = CreateSolidBrush(BENCH_COLOUR);
    FillRect(dc, &paint.rcPaint, brush);
    DeleteObject(brush);
    if (Ticks % 2 == 1 && IntersectRect(&ticked, &paint.rcPaint, &Ticked)) {
      brush = CreateSolidBrush(BENCH_TICK_COLOUR);
      FillRect(dc, &ticked, brush);
      DeleteObject(brush);
    }
    EndPaint(window, &paint);
    return 0;
  }
  case WM_TIMER:
    Ticks++;
    InvalidateRect(window, &Ticked, FALSE);
    return 0;
  case WM_DESTROY:
    PostQuitMessage(0);
    return 0;
  default:
    return DefWindowProcW(window, msg, wparam, lparam);
  }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR command_line, int show) {
  WNDCLASSEXW class_info = {0};
  HWND window;
  MSG msg;
  (void)previous;
  class_info.cbSize = sizeof class_info;
  class_info.lpfnWndProc = WindowProc;
  class_info.hInstance = instance;
  class_info.hCursor = LoadCursorW(NULL, (LPCWSTR)IDC_ARROW);
  class_info.lpszClassName = L"QuilettaBenchMinimal";
  if (!RegisterClassExW(&class_info))
    return 1;
  window = CreateWindowExW(0, class_info.lpszClassName, BENCH_TITLE, WS_POPUP,
                           (GetSystemMetrics(SM_CXSCREEN) - BENCH_WIDTH) / 2,
                           (GetSystemMetrics(SM_CYSCREEN) - BENCH_HEIGHT) / 2, BENCH_WIDTH,
                           BENCH_HEIGHT, NULL, NULL, instance, NULL);
  if (window == NULL)
    return 1;
  if (strcmp(command_line, "--hidden") != 0) {
    ShowWindow(window, show);
    UpdateWindow(window);
  }
  if (strcmp(command_line, "--timer") == 0 && !SetTimer(window, BENCH_TIMER, 1000, NULL))
    return 1;
  while (GetMessageW(&msg, NULL, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return (int)msg.wParam;
}
