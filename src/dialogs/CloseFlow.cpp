// Closing the program from its close button.

#include "mainwindow/SkinImages.h"

void TFTimer::lbCloseMouseDown(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                               std::int32_t) {
  DrawOnZone(Sender, *CloseButtons, CloseImage::ClosePressed);
}

void TFTimer::lbCloseMouseUp(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                             std::int32_t) {
  DrawOnZone(Sender, *CloseButtons, CloseImage::Close);
}
