#pragma once
// A windowless control: a rectangle of its form's client area that paints itself there.
// Controls stack in the order they were made, the last on top.

#include "platform/Geometry.h"
#include "toolkit/Component.h"

class TCanvas;
class TForm;

class TControl : public TComponent {
 public:
  explicit TControl(TForm& Parent);
  ~TControl() override;

  TForm& Parent() const { return FParent; }
  const TRect& BoundsRect() const { return FBounds; }
  void SetBounds(std::int32_t Left, std::int32_t Top, std::int32_t Width, std::int32_t Height);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Visible);

  // Marks the control's rectangle for the next paint of its form.
  void Invalidate();
  // Draws the control; the canvas has the control's top-left corner at 0, 0.
  virtual void Paint(TCanvas& Canvas);

 private:
  TForm& FParent;
  TRect FBounds;
  bool FVisible = true;
};
