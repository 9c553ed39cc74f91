#pragma once
// A window's back buffer: the memory context that a paint draws in before one copy to the
// screen, so nothing flickers. It is kept from paint to paint, with what a paint left selected
// in it, and its bitmap is made again only when the window's client size changes.
// Implements: the context, its bitmap and the font selected in it. Leaves out: keeping the
// pixels across a new size (a paint after a resize covers what it copies).

#include <windows.h>

class TWin32BackBuffer {
 public:
  TWin32BackBuffer() = default;
  ~TWin32BackBuffer();
  TWin32BackBuffer(const TWin32BackBuffer&) = delete;
  TWin32BackBuffer& operator=(const TWin32BackBuffer&) = delete;

  // The memory context, with a bitmap like `Screen`'s of Width x Height selected; owned here.
  HDC Prepare(HDC Screen, int Width, int Height);
  HDC Dc() const { return FDc; } // once prepared
  // The font that the last paint left selected in the context, if any; its owner is the font
  // cache, which outlives the context.
  HFONT& SelectedFont() { return FSelectedFont; }

 private:
  void FreeBitmap();

  HDC FDc = nullptr;
  HBITMAP FBitmap = nullptr;
  HGDIOBJ FFirstBitmap = nullptr; // the context's own, selected back before the bitmap goes
  int FWidth = 0;
  int FHeight = 0;
  HFONT FSelectedFont = nullptr;
};
