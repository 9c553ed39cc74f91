#include "platform/win32/Win32Fonts.h"

#include "platform/win32/Win32Text.h"

namespace {

struct TFound {
  bool Installed = false;
  bool Bitmap = false;
};

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD Type, LPARAM Found) {
  *reinterpret_cast<TFound*>(Found) = {true, (Type & RASTER_FONTTYPE) != 0};
  return 0; // one is enough
}

} // namespace

TWin32Fonts::~TWin32Fonts() {
  for (const TMade& Made : FFonts)
    DeleteObject(Made.Font);
}

TWin32Fonts::TFace TWin32Fonts::Installed(const std::wstring& Face) {
  const auto Known = FFaces.find(Face);
  if (Known != FFaces.end())
    return Known->second;
  LOGFONTW Query{};
  Query.lfCharSet = DEFAULT_CHARSET;
  Face.copy(Query.lfFaceName, LF_FACESIZE - 1);
  TFound Found;
  HDC Screen = GetDC(nullptr);
  EnumFontFamiliesExW(Screen, &Query, NoteFace, reinterpret_cast<LPARAM>(&Found), 0);
  ReleaseDC(nullptr, Screen);
  return FFaces[Face] = !Found.Installed ? TFace::Missing
                        : Found.Bitmap   ? TFace::Bitmap
                                         : TFace::Outline;
}

std::wstring TWin32Fonts::FaceOf(const TFontSpec& Wanted, bool OutlineOnly) {
  const auto Fits = [this, OutlineOnly](const std::wstring& Face) {
    const TFace Kind = Installed(Face);
    return Kind == TFace::Outline || (Kind == TFace::Bitmap && !OutlineOnly);
  };
  const std::wstring Own = Utf16(Wanted.Name);
  if (Fits(Own))
    return Own;
  for (const std::string& Substitute : Wanted.Substitutes)
    if (const std::wstring Face = Utf16(Substitute); Fits(Face))
      return Face;
  return OutlineOnly ? FaceOf(Wanted, false) : Own;
}

HFONT TWin32Fonts::FontOf(const TFontSpec& Wanted, const TDpiScale& Scale) {
  for (const TMade& Made : FFonts)
    if (Made.Dpi == Scale.Dpi() && Made.Wanted == Wanted)
      return Made.Font;
  HFONT Font = CreateFontW(-Scale.ToDevice(Wanted.Height), 0, 0, 0,
                           Wanted.Weight == TFontWeight::Bold ? FW_BOLD : FW_NORMAL, FALSE,
                           Wanted.Underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                           Wanted.Pitch == TFontPitch::Variable ? VARIABLE_PITCH : DEFAULT_PITCH,
                           FaceOf(Wanted, !Scale.IsUnit()).c_str());
  FFonts.push_back({Wanted, Scale.Dpi(), Font});
  return Font;
}
