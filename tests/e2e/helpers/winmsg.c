/* A small Windows helper of the end-to-end tests: sends a program's top-level window the
   messages that the window system itself would send, or tells what the window is.
     winmsg close TITLE        posts WM_CLOSE, as a close request from the window system
     winmsg endsession TITLE   a log-off: sends WM_QUERYENDSESSION, then WM_ENDSESSION with TRUE
                               if the window answered TRUE, FALSE otherwise
     winmsg cancellogoff TITLE a log-off that the user cancels after the window's answer: sends
                               WM_QUERYENDSESSION, then WM_ENDSESSION with FALSE
     winmsg exstyle TITLE      prints the window's extended style (GWL_EXSTYLE) as 0x%08lx
     winmsg dpi TITLE          prints the dots per inch of the window's device context
                               (GetDeviceCaps LOGPIXELSY), to see the scale the program is given
     winmsg client TITLE       prints the window's client area on the screen: X Y W H
     winmsg forgeticon TITLE   has the tray drop the window's icon number 0, as a tray that
                               ends takes every icon with it
     winmsg broadcast NAME     posts the registered message NAME to every top-level window, as
                               Windows' shell posts "TaskbarCreated" when it starts anew (Wine's
                               own tray does not)
   Exit code 0 when the window was found, 1 when not, 2 on a usage error. */

#include <windows.h>

#include <shellapi.h>

#include <stdio.h>
#include <wchar.h>

/* Asks the window whether the session may end; FALSE also when it does not answer in time. */
static BOOL query_end_session(HWND window) {
  DWORD_PTR answer = 0;
  if (!SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, (LPARAM)ENDSESSION_LOGOFF,
                           SMTO_ABORTIFHUNG, 5000, &answer))
    return FALSE;
  return answer != 0;
}

static void end_session(HWND window, BOOL ending) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutW(window, WM_ENDSESSION, (WPARAM)(ending != FALSE), (LPARAM)ENDSESSION_LOGOFF,
                      SMTO_ABORTIFHUNG, 5000, &ignored);
}

int wmain(int argc, wchar_t** argv) {
  if (argc != 3)
    return 2;
  if (wcscmp(argv[1], L"broadcast") == 0) {
    const UINT message = RegisterWindowMessageW(argv[2]);
    return message != 0 && PostMessageW(HWND_BROADCAST, message, 0, 0) ? 0 : 1;
  }
  HWND window = FindWindowW(NULL, argv[2]);
  if (window == NULL)
    return 1;
  if (wcscmp(argv[1], L"close") == 0) {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
  }
  if (wcscmp(argv[1], L"endsession") == 0) {
    end_session(window, query_end_session(window));
    return 0;
  }
  if (wcscmp(argv[1], L"cancellogoff") == 0) {
    query_end_session(window);
    end_session(window, FALSE);
    return 0;
  }
  if (wcscmp(argv[1], L"forgeticon") == 0) {
    NOTIFYICONDATAW icon = {0};
    icon.cbSize = NOTIFYICONDATAW_V1_SIZE;
    icon.hWnd = window;
    icon.uID = 0;
    return Shell_NotifyIconW(NIM_DELETE, &icon) ? 0 : 1;
  }
  if (wcscmp(argv[1], L"dpi") == 0) {
    HDC dc = GetDC(window);
    printf("%d\n", GetDeviceCaps(dc, LOGPIXELSY));
    ReleaseDC(window, dc);
    return 0;
  }
  if (wcscmp(argv[1], L"client") == 0) {
    RECT client;
    POINT origin = {0, 0};
    GetClientRect(window, &client);
    ClientToScreen(window, &origin);
    printf("%ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    return 0;
  }
  if (wcscmp(argv[1], L"exstyle") == 0) {
    printf("0x%08lx\n", (unsigned long)GetWindowLongW(window, GWL_EXSTYLE));
    return 0;
  }
  return 2;
}
