/*
 * Draws the bitmap; Repaint marks the control before the form paints.
 */
#include "toolkit/Image.h"

#include "toolkit/Canvas.h"
#include "toolkit/Form.h"

void TImage::Repaint() {
  Invalidate();
  Parent().Update();
}

void TImage::Paint(TCanvas& Canvas) {
  Canvas.Draw(0, 0, FPicture);
}
