// Moving the frameless window by dragging its skin.

#include "mainwindow/MainWindow.h"
#include "toolkit/Application.h"

void TFTimer::Image1MouseDown(TObject*, TMouseButton, TShiftState, std::int32_t X, std::int32_t Y) {
  FDragX = X;
  FDragY = Y;
  FDragging = true;
}

void TFTimer::Image1MouseMove(TObject*, TShiftState, std::int32_t X, std::int32_t Y) {
  if (!FDragging)
    return;
  // The skin's coordinates move with the window, so the offset from the grabbed point is how
  // far the window still has to go.
  const std::int32_t Dx = X - FDragX;
  const std::int32_t Dy = Y - FDragY;
  if (FMoving)
    return; // a move arriving while the last one is carried out: the next move catches up
  FMoving = true;
  SetBounds(Left() + Dx, Top() + Dy, Width(), Height());
  Application->ProcessMessages();
  FMoving = false;
}

void TFTimer::Image1MouseUp(TObject*, TMouseButton, TShiftState, std::int32_t, std::int32_t) {
  FDragging = false;
}
