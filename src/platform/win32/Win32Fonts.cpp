/*
 * Finds or makes the font for a description and keeps it until the destructor. On a miss FontOf
 * takes a face from FaceOf, which asks Installed about the wanted name and then about the
 * substitutes in order. Fonts and answers about faces are both kept, so a repeated request need
 * not ask the system again.
 */
#include "platform/win32/Win32Fonts.h"

#include "platform/win32/Win32Text.h"

namespace {

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM Found) {
  *reinterpret_cast<bool*>(Found) = true;
  return 0; // one is enough
}

} // namespace

TWin32Fonts::~TWin32Fonts() {
  for (const auto& [Description, Font] : FFonts)
    DeleteObject(Font);
}

bool TWin32Fonts::Installed(const std::wstring& Face) {
  const auto Known = FFaces.find(Face);
  if (Known != FFaces.end())
    return Known->second;
  LOGFONTW Query{};
  Query.lfCharSet = DEFAULT_CHARSET;
  // Copies at most 31 characters, so the zeroed record keeps its terminator.
  Face.copy(Query.lfFaceName, LF_FACESIZE - 1);
  bool Found = false;
  HDC Screen = GetDC(nullptr);
  EnumFontFamiliesExW(Screen, &Query, NoteFace, reinterpret_cast<LPARAM>(&Found), 0);
  ReleaseDC(nullptr, Screen);
  return FFaces[Face] = Found;
}

std::wstring TWin32Fonts::FaceOf(const TFontSpec& Wanted) {
  const std::wstring Own = Utf16(Wanted.Name);
  if (Installed(Own))
    return Own;
  for (const std::string& Substitute : Wanted.Substitutes)
    if (const std::wstring Face = Utf16(Substitute); Installed(Face))
      return Face;
  return Own;
}

HFONT TWin32Fonts::FontOf(const TFontSpec& Wanted) {
  for (const auto& [Known, Font] : FFonts)
    if (Known == Wanted)
      return Font;
  // A negative height asks for the height of the characters, not of the cell: Height 12 goes in as
  // -12.
  HFONT Font =
      CreateFontW(-Wanted.Height, 0, 0, 0, Wanted.Weight == TFontWeight::Bold ? FW_BOLD : FW_NORMAL,
                  FALSE, Wanted.Underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET,
                  OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                  Wanted.Pitch == TFontPitch::Variable ? VARIABLE_PITCH : DEFAULT_PITCH,
                  FaceOf(Wanted).c_str());
  FFonts.emplace_back(Wanted, Font);
  return Font;
}
