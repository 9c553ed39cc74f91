/*
 * Makes the memory context once and its bitmap anew for each new size, taking the old bitmap out
 * of the context first.
 */
#include "platform/win32/Win32BackBuffer.h"

TWin32BackBuffer::~TWin32BackBuffer() {
  FreeBitmap();
  if (FDc != nullptr)
    DeleteDC(FDc);
}

void TWin32BackBuffer::FreeBitmap() {
  if (FBitmap == nullptr)
    return;
  // GDI does not delete a bitmap that is still selected into a context.
  SelectObject(FDc, FFirstBitmap);
  DeleteObject(FBitmap);
  FBitmap = nullptr;
}

HDC TWin32BackBuffer::Prepare(HDC Screen, int Width, int Height) {
  if (FDc == nullptr)
    FDc = CreateCompatibleDC(Screen);
  if (FBitmap != nullptr && Width == FWidth && Height == FHeight)
    return FDc;
  FreeBitmap();
  FBitmap = CreateCompatibleBitmap(Screen, Width, Height);
  FFirstBitmap = SelectObject(FDc, FBitmap);
  FWidth = Width;
  FHeight = Height;
  return FDc;
}
