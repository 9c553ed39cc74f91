#pragma once
// The GDI fonts of the program's text, one per font description, made at first use and kept.
// Implements: the font of a description at a scale, its character height scaled (DpiScale.h), in
// its own face where that is installed, else in its first installed substitute, else as the
// system's font mapper chooses for its own name. A bitmap face (MS Sans Serif) has only its own
// few sizes, none of them twice another: above 100 % its first installed outline substitute
// draws instead, at the scaled height. Leaves out: faces installed or removed while the program
// runs (each face is looked up once).

#include "platform/Surface.h"
#include "platform/scale/DpiScale.h"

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

  // The font for `Wanted` at `Scale`, owned here.
  HFONT FontOf(const TFontSpec& Wanted, const TDpiScale& Scale);

 private:
  enum class TFace { Missing, Bitmap, Outline };
  struct TMade {
    TFontSpec Wanted;
    std::int32_t Dpi;
    HFONT Font;
  };

  TFace Installed(const std::wstring& Face);
  std::wstring FaceOf(const TFontSpec& Wanted, bool OutlineOnly);

  // By the whole description, colour and all, which the system's own font cache shares out: a
  // program has a handful, so a list will do, looked up without a copy.
  std::vector<TMade> FFonts;
  std::map<std::wstring, TFace> FFaces; // each face asked about: installed, and of which kind
};
