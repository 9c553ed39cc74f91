#pragma once
// Drawing on a Windows device context with GDI.
// Implements: every drawing of a surface: clipping, rectangles, 32-bit pixels, text in the
// fonts of a TWin32Fonts (with accelerators where asked), push buttons and check boxes in the
// visual style or, without one, the classic frame controls, and focus rectangles. Leaves out:
// nothing.

#include "platform/Surface.h"
#include "platform/win32/Win32Fonts.h"

#include <windows.h>

class TWin32Surface : public TSurface {
 public:
  // `Reach` is what may be drawn at all, such as the part of a window being painted. `Fonts`
  // outlives the surface.
  TWin32Surface(HDC Dc, const TRect& Reach, TWin32Fonts& Fonts);
  ~TWin32Surface() override;
  TWin32Surface(const TWin32Surface&) = delete;
  TWin32Surface& operator=(const TWin32Surface&) = delete;

  void SetClip(const TRect& Clip) override;
  void FillRect(const TRect& Rect, TColor Color) override;
  void DrawPixels(TPoint At, const TPixelsView& Pixels) override;
  void DrawPushButton(const TRect& Bounds, const TButtonLook& Look) override;
  void DrawCheckBox(const TRect& Box, bool Checked, const TButtonLook& Look) override;
  void DrawFocusRect(const TRect& Rect) override;

  // The size of the text as DrawTextIn would draw it on `Dc`.
  static TPoint MeasureText(HDC Dc, TWin32Fonts& Fonts, std::string_view Text,
                            const TFontSpec& Font, const TTextLayout& Layout,
                            std::int32_t WrapWidth);
  void DrawTextIn(const TRect& Bounds, std::string_view Text, const TFontSpec& Font,
                  const TTextLayout& Layout) override;

 protected:
  // Gives the device context its own state back; a subclass that frees the context calls it
  // first. The destructor calls it too, once.
  void Release();
  HDC Dc() const { return FDc; }

 private:
  HDC FDc;
  TRect FReach;
  TWin32Fonts& FFonts;
  int FSavedState;
};
