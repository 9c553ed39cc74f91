#include "platform/win32/Win32Links.h"

#include "linkora/Linkora.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t));

void TWin32Links::HyperLink(const char16_t* Address) {
  ::HyperLink(reinterpret_cast<const wchar_t*>(Address));
}

void TWin32Links::CloseHyperLink() {
  ::CloseHyperLink();
}
