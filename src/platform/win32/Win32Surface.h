#pragma once
// Drawing on a Windows device context with GDI.
// Implements: every drawing of a surface: clipping, rectangles, 32-bit pixels, text in the
// fonts of a TWin32Fonts (with accelerators where asked), push buttons and check boxes in the
// visual style or, without one, the classic frame controls, and focus rectangles, all at the
// window's scale: the program's 96-DPI units become device pixels here (DpiScale.h), texts are
// drawn by the fonts at the scaled height, and pictures from their copy of the scale or one made
// from the nearest larger copy (PictureScaler.h). Leaves out: nothing of the surface.

#include "platform/Surface.h"
#include "platform/scale/DpiScale.h"
#include "platform/scale/PictureScaler.h"
#include "platform/win32/Win32BackBuffer.h"
#include "platform/win32/Win32Fonts.h"

#include <windows.h>

class TWin32Surface : public TSurface {
 public:
  // What the surface draws with: the fonts and the scaled pictures outlive it.
  struct TTools {
    TWin32Fonts& Fonts;
    TPictureScaler& Pictures;
  };

  // `Reach` is what may be drawn at all, in device pixels, such as the part of a window being
  // painted; everything drawn is given in units of `Scale`.
  // On a context of the system's, such as a window's: it gets its state back at the end.
  TWin32Surface(HDC Dc, const TRect& Reach, const TDpiScale& Scale, TTools Tools);
  // On a back buffer's context, which is the program's own: what a paint leaves selected there,
  // the font above all, which is slow to select, stays for the next one.
  TWin32Surface(TWin32BackBuffer& Buffer, const TRect& Reach, const TDpiScale& Scale, TTools Tools);
  ~TWin32Surface() override;
  TWin32Surface(const TWin32Surface&) = delete;
  TWin32Surface& operator=(const TWin32Surface&) = delete;

  void SetClip(const TRect& Clip) override;
  void FillRect(const TRect& Rect, TColor Color) override;
  void DrawPixels(TPoint At, const TPixelsView& Pixels) override;
  void DrawMaskedPixels(TPoint At, const TPixelsView& Pixels, const TPixelsView& Mask) override;
  void DrawPushButton(const TRect& Bounds, const TButtonLook& Look) override;
  void DrawCheckBox(const TRect& Box, bool Checked, const TButtonLook& Look) override;
  void DrawFocusRect(const TRect& Rect) override;

  // The size of the text in units as DrawTextIn would draw it on `Dc` at `Scale`, rounded up
  // so that it fits.
  static TPoint MeasureText(HDC Dc, TWin32Fonts& Fonts, const TDpiScale& Scale,
                            std::string_view Text, const TFontSpec& Font, const TTextLayout& Layout,
                            std::int32_t WrapWidth);
  void DrawTextIn(const TRect& Bounds, std::string_view Text, const TFontSpec& Font,
                  const TTextLayout& Layout) override;

 protected:
  // Gives the device context its own state back; a subclass that frees the context calls it
  // first. The destructor calls it too, once.
  void Release();
  HDC Dc() const { return FDc; }

 private:
  void SelectFont(HFONT Font);
  void SetDeviceClip(const TRect& Clip);
  RECT Device(const TRect& Units) const;

  HDC FDc;
  TRect FReach;
  TRect FClip; // in device pixels, the part that drawing is limited to now, once FClipSet
  bool FClipSet = false;
  TDpiScale FScale;
  TWin32Fonts& FFonts;
  TPictureScaler& FPictures;
  HFONT FOwnFont = nullptr; // what this surface selected in a context of the system's
  HFONT* FSelectedFont;     // the context's font, as far as known: FOwnFont, or the back buffer's
  int FSavedState;          // 0 for a back buffer's context, which is left as it is
};
