#include "platform/win32/Win32NotifyIcons.h"

#include <windows.h>

#include <shellapi.h>

#include <cstddef>

// Our record is the first form of the shell's, field for field.
static_assert(sizeof(TNotifyIconData) == NOTIFYICONDATAA_V1_SIZE);
// The size alone would not show two fields of equal width changing places, and the shell would
// then read one as the other.
static_assert(offsetof(TNotifyIconData, hWnd) == offsetof(NOTIFYICONDATAA, hWnd));
static_assert(offsetof(TNotifyIconData, uID) == offsetof(NOTIFYICONDATAA, uID));
static_assert(offsetof(TNotifyIconData, uFlags) == offsetof(NOTIFYICONDATAA, uFlags));
static_assert(offsetof(TNotifyIconData, uCallbackMessage) ==
              offsetof(NOTIFYICONDATAA, uCallbackMessage));
static_assert(offsetof(TNotifyIconData, hIcon) == offsetof(NOTIFYICONDATAA, hIcon));
static_assert(offsetof(TNotifyIconData, szTip) == offsetof(NOTIFYICONDATAA, szTip));

bool TWin32NotifyIcons::ShellNotifyIconA(std::uint32_t Message, const TNotifyIconData& Data) {
  // The shell only reads the record.
  auto* Record = reinterpret_cast<NOTIFYICONDATAA*>(const_cast<TNotifyIconData*>(&Data));
  const bool Done = ::Shell_NotifyIconA(Message, Record) != FALSE;
  const std::pair Key{Data.hWnd, Data.uID};
  // The shell holds the icon after an add or a change it took; a refused add (a shell not
  // running yet) or a delete leaves it without.
  if (Done && Message != NIM_DELETE)
    FAdded.insert(Key);
  else if (Message == NIM_ADD || (Message == NIM_DELETE && Done))
    FAdded.erase(Key);
  return Done;
}

bool TWin32NotifyIcons::IsShownInTray(const TNotifyIconData& Data) const {
  return FAdded.contains({Data.hWnd, Data.uID});
}
