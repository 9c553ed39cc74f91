#pragma once
// Our rectangles as the Windows calls take them, and back.

#include "platform/Geometry.h"

#include <windows.h>

inline RECT ToRect(const TRect& Rect) {
  return {Rect.Left, Rect.Top, Rect.Right, Rect.Bottom};
}

inline TRect FromRect(const RECT& Rect) {
  return {static_cast<std::int32_t>(Rect.left), static_cast<std::int32_t>(Rect.top),
          static_cast<std::int32_t>(Rect.right), static_cast<std::int32_t>(Rect.bottom)};
}
