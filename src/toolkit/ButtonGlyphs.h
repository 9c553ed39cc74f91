#pragma once
// The standard glyphs of the toolkit's buttons, with the pixels to leave out, each with its 2×
// copy drawn from the same rows, which a window at a scale draws from.

#include "toolkit/Bitmap.h"

struct TGlyph {
  TBitmap Picture;
  TBitmap Mask; // white where nothing is drawn
};

// A green check mark, for the buttons that agree (OK, Yes).
const TGlyph& CheckGlyph();
// A red cross, for the buttons that decline (Cancel).
const TGlyph& CrossGlyph();
