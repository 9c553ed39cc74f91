/* A small Windows helper of the end-to-end tests: sends a program's top-level window the
   messages that the window system itself would send.
     winmsg close TITLE        posts WM_CLOSE, as a close request from the window system
     winmsg endsession TITLE   sends WM_QUERYENDSESSION and WM_ENDSESSION, as a log-off
   Exit code 0 when the window was found, 1 when not, 2 on a usage error. */

#include <windows.h>

#include <wchar.h>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3)
    return 2;
  HWND window = FindWindowW(NULL, argv[2]);
  if (window == NULL)
    return 1;
  if (wcscmp(argv[1], L"close") == 0) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
  }
  if (wcscmp(argv[1], L"endsession") == 0) {
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, (LPARAM)ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                        5000, &answer);
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, (LPARAM)ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG,
                        5000, &answer);
    return 0;
  }
  return 2;
}
