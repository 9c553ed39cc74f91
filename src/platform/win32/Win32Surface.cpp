#include "platform/win32/Win32Surface.h"

#include "platform/win32/Win32Text.h"

namespace {

COLORREF ColorRef(TColor Color) {
  return RGB(Color.R, Color.G, Color.B);
}

UINT DrawTextFlags(const TTextLayout& Layout) {
  UINT Flags = DT_NOPREFIX;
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

HFONT MakeFont(const TFontSpec& Font) {
  return CreateFontW(-Font.Height, 0, 0, 0, Font.Weight == TFontWeight::Bold ? FW_BOLD : FW_NORMAL,
                     FALSE, Font.Underline ? TRUE : FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                     Font.Pitch == TFontPitch::Variable ? VARIABLE_PITCH : DEFAULT_PITCH,
                     Utf16(Font.Name).c_str());
}

} // namespace

TWin32Surface::TWin32Surface(HDC Dc, const TRect& Reach)
    : FDc(Dc), FReach(Reach), FSavedState(SaveDC(Dc)) {
  SetBkMode(FDc, TRANSPARENT);
  SetClip(Reach);
}

TWin32Surface::~TWin32Surface() {
  RestoreDC(FDc, FSavedState);
}

void TWin32Surface::SetClip(const TRect& Clip) {
  const TRect Area = Clip.Intersection(FReach);
  HRGN Region = CreateRectRgn(Area.Left, Area.Top, std::max(Area.Left, Area.Right),
                              std::max(Area.Top, Area.Bottom));
  SelectClipRgn(FDc, Region);
  DeleteObject(Region);
}

void TWin32Surface::FillRect(const TRect& Rect, TColor Color) {
  const RECT Area{Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
  HBRUSH Brush = CreateSolidBrush(ColorRef(Color));
  ::FillRect(FDc, &Area, Brush);
  DeleteObject(Brush);
}

void TWin32Surface::DrawTextIn(const TRect& Bounds, std::string_view Text, const TFontSpec& Font,
                               const TTextLayout& Layout) {
  HFONT Handle = MakeFont(Font);
  HGDIOBJ Previous = SelectObject(FDc, Handle);
  SetTextColor(FDc, ColorRef(Font.Color));
  RECT Area{Bounds.Left, Bounds.Top, Bounds.Right, Bounds.Bottom};
  const std::wstring Wide = Utf16(Text);
  DrawTextW(FDc, Wide.c_str(), static_cast<int>(Wide.size()), &Area, DrawTextFlags(Layout));
  SelectObject(FDc, Previous);
  DeleteObject(Handle);
}
