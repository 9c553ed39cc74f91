#include "platform/win32/Win32Surface.h"

#include "platform/scale/MaskedRuns.h"
#include "platform/win32/Win32Rect.h"
#include "platform/win32/Win32Text.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <string>

namespace {

COLORREF ColorRef(TColor Color) {
  return RGB(Color.R, Color.G, Color.B);
}

UINT DrawTextFlags(const TTextLayout& Layout) {
  UINT Flags = Layout.Prefix == TPrefix::None ? DT_NOPREFIX : 0;
  switch (Layout.Horz) {
  case THorzAlign::Left:
    Flags |= DT_LEFT;
    break;
  case THorzAlign::Center:
    Flags |= DT_CENTER;
    break;
  case THorzAlign::Right:
    Flags |= DT_RIGHT;
    break;
  }
  if (Layout.Wrap == TTextWrap::WordWrap)
    return Flags | DT_WORDBREAK;
  // Vertical placement is only for one line.
  Flags |= DT_SINGLELINE;
  switch (Layout.Vert) {
  case TVertAlign::Top:
    return Flags | DT_TOP;
  case TVertAlign::Center:
    return Flags | DT_VCENTER;
  case TVertAlign::Bottom:
    return Flags | DT_BOTTOM;
  }
  return Flags;
}

} // namespace

TWin32Surface::TWin32Surface(HDC Dc, const TRect& Reach, const TDpiScale& Scale, TTools Tools)
    : FDc(Dc), FReach(Reach), FScale(Scale), FFonts(Tools.Fonts), FPictures(Tools.Pictures),
      FSelectedFont(&FOwnFont), FSavedState(SaveDC(Dc)) {
  SetBkMode(FDc, TRANSPARENT);
  SetDeviceClip(Reach);
}

TWin32Surface::TWin32Surface(TWin32BackBuffer& Buffer, const TRect& Reach, const TDpiScale& Scale,
                             TTools Tools)
    : FDc(Buffer.Dc()), FReach(Reach), FScale(Scale), FFonts(Tools.Fonts),
      FPictures(Tools.Pictures), FSelectedFont(&Buffer.SelectedFont()), FSavedState(0) {
  SetBkMode(FDc, TRANSPARENT);
  SetDeviceClip(Reach);
}

RECT TWin32Surface::Device(const TRect& Units) const {
  return ToRect(FScale.ToDevice(Units));
}

TWin32Surface::~TWin32Surface() {
  Release();
}

void TWin32Surface::Release() {
  if (FSavedState != 0)
    RestoreDC(FDc, FSavedState);
  FSavedState = 0;
}

// Only the rows and columns inside the clip go to the system: a repaint of a few digits over a
// large picture copies the digits' part of it alone.
void TWin32Surface::DrawPixels(TPoint AtUnits, const TPixelsView& PixelsInUnits) {
  const TRect Place = FScale.ToDevice(
      TRect::FromSize(AtUnits.X, AtUnits.Y, PixelsInUnits.Width, PixelsInUnits.Height));
  const TRect Shown = Place.Intersection(FClip);
  if (Shown.IsEmpty())
    return;
  const TPixelsView Pixels = FPictures.At(PixelsInUnits, {Place.Width(), Place.Height()});
  if (Pixels.Data == nullptr)
    return;
  const TPoint At{Place.Left, Place.Top};
  BITMAPINFO Info{};
  Info.bmiHeader.biSize = sizeof Info.bmiHeader;
  Info.bmiHeader.biWidth = Pixels.Width;     // the length of a row in memory
  Info.bmiHeader.biHeight = -Shown.Height(); // the rows shown, from the top
  Info.bmiHeader.biPlanes = 1;
  Info.bmiHeader.biBitCount = 32;
  Info.bmiHeader.biCompression = BI_RGB;
  const std::uint32_t* FirstRow = Pixels.Data + static_cast<std::size_t>(Shown.Top - At.Y) *
                                                    static_cast<std::size_t>(Pixels.Width);
  SetDIBitsToDevice(FDc, Shown.Left, Shown.Top, static_cast<DWORD>(Shown.Width()),
                    static_cast<DWORD>(Shown.Height()), Shown.Left - At.X, 0, 0,
                    static_cast<UINT>(Shown.Height()), FirstRow, &Info, DIB_RGB_COLORS);
}

// Glyphs only, a few runs each: one fill a run, with the context's own brush.
void TWin32Surface::DrawMaskedPixels(TPoint AtUnits, const TPixelsView& Pixels,
                                     const TPixelsView& Mask) {
  const TRect Place =
      FScale.ToDevice(TRect::FromSize(AtUnits.X, AtUnits.Y, Pixels.Width, Pixels.Height));
  if (Place.Intersection(FClip).IsEmpty())
    return;
  ForEachMaskedRunIn(Place, Pixels, Mask, FPictures, [this](const TRect& Run, TColor Color) {
    const RECT Area = ToRect(Run);
    SetDCBrushColor(FDc, ColorRef(Color));
    ::FillRect(FDc, &Area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  });
}

void TWin32Surface::SetClip(const TRect& Clip) {
  SetDeviceClip(FScale.ToDevice(Clip));
}

// The controls of one paint mostly clip to the same part, the part being painted: a clip that
// is already in place is not made again.
void TWin32Surface::SetDeviceClip(const TRect& Clip) {
  const TRect Area = Clip.Intersection(FReach);
  if (FClipSet && Area == FClip)
    return;
  HRGN Region = CreateRectRgn(Area.Left, Area.Top, std::max(Area.Left, Area.Right),
                              std::max(Area.Top, Area.Bottom));
  SelectClipRgn(FDc, Region);
  DeleteObject(Region);
  FClip = Area;
  FClipSet = true;
}

// With the context's own brush, whose colour is set, rather than a brush made for each fill.
void TWin32Surface::FillRect(const TRect& Rect, TColor Color) {
  const RECT Area = Device(Rect);
  SetDCBrushColor(FDc, ColorRef(Color));
  ::FillRect(FDc, &Area, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// The system's controls in the current visual style where there is one, and in the classic
// look drawn by the window system where there is none (as under Wine by default).
void TWin32Surface::DrawPushButton(const TRect& Bounds, const TButtonLook& Look) {
  RECT Area = Device(Bounds);
  if (HTHEME Theme = OpenThemeData(nullptr, L"BUTTON")) {
    const int State = Look.Pressed   ? PBS_PRESSED
                      : Look.Hot     ? PBS_HOT
                      : Look.Default ? PBS_DEFAULTED
                                     : PBS_NORMAL;
    DrawThemeBackground(Theme, FDc, BP_PUSHBUTTON, State, &Area, nullptr);
    CloseThemeData(Theme);
    return;
  }
  if (Look.Default) {
    FrameRect(FDc, &Area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&Area, -1, -1);
  }
  DrawFrameControl(FDc, &Area, DFC_BUTTON, DFCS_BUTTONPUSH | (Look.Pressed ? DFCS_PUSHED : 0u));
}

void TWin32Surface::DrawCheckBox(const TRect& Box, bool Checked, const TButtonLook& Look) {
  RECT Area = Device(Box);
  if (HTHEME Theme = OpenThemeData(nullptr, L"BUTTON")) {
    const int State = (Checked ? CBS_CHECKEDNORMAL : CBS_UNCHECKEDNORMAL) + (Look.Pressed ? 2
                                                                             : Look.Hot   ? 1
                                                                                          : 0);
    DrawThemeBackground(Theme, FDc, BP_CHECKBOX, State, &Area, nullptr);
    CloseThemeData(Theme);
    return;
  }
  DrawFrameControl(FDc, &Area, DFC_BUTTON,
                   DFCS_BUTTONCHECK | (Checked ? DFCS_CHECKED : 0u) |
                       (Look.Pressed ? DFCS_PUSHED : 0u));
}

void TWin32Surface::DrawFocusRect(const TRect& Rect) {
  const RECT Area = Device(Rect);
  SetTextColor(FDc, RGB(0, 0, 0));
  SetBkColor(FDc, RGB(255, 255, 255));
  ::DrawFocusRect(FDc, &Area);
}

TPoint TWin32Surface::MeasureText(HDC Dc, TWin32Fonts& Fonts, const TDpiScale& Scale,
                                  std::string_view Text, const TFontSpec& Font,
                                  const TTextLayout& Layout, std::int32_t WrapWidth) {
  HGDIOBJ Previous = SelectObject(Dc, Fonts.FontOf(Font, Scale));
  RECT Area{0, 0, Scale.ToDevice(WrapWidth), 0};
  const std::wstring Wide = Utf16(Text);
  UINT Flags = DrawTextFlags(Layout) | DT_CALCRECT;
  if (Layout.Wrap == TTextWrap::SingleLine)
    Flags &= ~static_cast<UINT>(DT_VCENTER | DT_BOTTOM);
  DrawTextW(Dc, Wide.empty() ? L" " : Wide.c_str(),
            Wide.empty() ? 1 : static_cast<int>(Wide.size()), &Area, Flags);
  SelectObject(Dc, Previous);
  return {Wide.empty() ? 0 : Scale.UnitsToHold(static_cast<std::int32_t>(Area.right - Area.left)),
          Scale.UnitsToHold(static_cast<std::int32_t>(Area.bottom - Area.top))};
}

void TWin32Surface::DrawTextIn(const TRect& Bounds, std::string_view Text, const TFontSpec& Font,
                               const TTextLayout& Layout) {
  SelectFont(FFonts.FontOf(Font, FScale));
  SetTextColor(FDc, ColorRef(Font.Color));
  RECT Area = Device(Bounds);
  const std::wstring Wide = Utf16(Text);
  DrawTextW(FDc, Wide.c_str(), static_cast<int>(Wide.size()), &Area, DrawTextFlags(Layout));
}

// The font stays selected: a context of the system's gets its own back with the rest of its
// state, and a back buffer's keeps it for the next text.
void TWin32Surface::SelectFont(HFONT Font) {
  if (*FSelectedFont == Font)
    return;
  SelectObject(FDc, Font);
  *FSelectedFont = Font;
}
