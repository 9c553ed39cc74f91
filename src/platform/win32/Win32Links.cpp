#include "platform/win32/Win32Links.h"

#include "linkora/Linkora.h"

#include <windows.h>

#include <string>
#include <type_traits>

static_assert(sizeof(wchar_t) == sizeof(char16_t));

namespace {

// The calls as the library declares them.
static_assert(std::is_same_v<void(__stdcall*)(const wchar_t*), decltype(&::HyperLink)>);
static_assert(std::is_same_v<void(__stdcall*)(), decltype(&::CloseHyperLink)>);

constexpr wchar_t LibraryName[] = L"linkora.dll";

// The full path of a file in the program's own folder, so that no other folder is searched;
// empty when the program's path cannot be had.
std::wstring BesideProgram(const wchar_t* Name) {
  std::wstring Path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD Length = GetModuleFileNameW(nullptr, Path.data(), static_cast<DWORD>(Path.size()));
    if (Length == 0)
      return {};
    if (Length < Path.size()) {
      Path.resize(Length);
      break;
    }
    Path.resize(Path.size() * 2); // cut short: try a longer buffer
  }
  const std::size_t Folder = Path.find_last_of(L'\\');
  if (Folder == std::wstring::npos)
    return {};
  return Path.substr(0, Folder + 1) + Name;
}

// GetProcAddress gives every export the one type FARPROC; the cast through void(*)() is the
// sanctioned way to another function type.
template <typename TFunction>
TFunction Export(HMODULE Library, const char* Name) {
  return reinterpret_cast<TFunction>(reinterpret_cast<void (*)()>(GetProcAddress(Library, Name)));
}

} // namespace

bool TWin32Links::Load() {
  if (FHyperLink != nullptr)
    return true;
  const std::wstring Path = BesideProgram(LibraryName);
  HMODULE Library = Path.empty() ? nullptr : LoadLibraryW(Path.c_str());
  if (Library == nullptr)
    return false;
  const auto Open = Export<THyperLink>(Library, "HyperLink");
  const auto Close = Export<TCloseHyperLink>(Library, "CloseHyperLink");
  if (Open == nullptr || Close == nullptr) {
    FreeLibrary(Library); // not the library that the program was built with
    return false;
  }
  FHyperLink = Open;
  FCloseHyperLink = Close;
  return true;
}

void TWin32Links::HyperLink(const char16_t* Address) {
  if (Load())
    FHyperLink(reinterpret_cast<const wchar_t*>(Address));
}

void TWin32Links::CloseHyperLink() {
  if (FCloseHyperLink != nullptr) // never loaded: no link was opened that would need closing
    FCloseHyperLink();
}
