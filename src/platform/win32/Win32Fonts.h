#pragma once
// The GDI fonts of the program's text, one per font description, made at first use and kept.
// Implements: the font of a description in its own face where that is installed, else in its first
// installed substitute, else as the system's font mapper chooses for its own name. Leaves out:
// faces installed or removed while the program runs (each face is looked up once).

#include "platform/Surface.h"

#include <windows.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class TWin32Fonts {
 public:
  TWin32Fonts() = default;
  ~TWin32Fonts(); // deletes every font it made: none may be selected into a context then
  TWin32Fonts(const TWin32Fonts&) = delete;
  TWin32Fonts& operator=(const TWin32Fonts&) = delete;

  // The font for `Wanted`, owned here.
  HFONT FontOf(const TFontSpec& Wanted);

 private:
  bool Installed(const std::wstring& Face);
  std::wstring FaceOf(const TFontSpec& Wanted);

  // By the whole description, colour and all, which the system's own font cache shares out: a
  // program has a handful, so a list will do, looked up without a copy.
  std::vector<std::pair<TFontSpec, HFONT>> FFonts;
  std::map<std::wstring, bool> FFaces; // whether each face asked about is installed
};
