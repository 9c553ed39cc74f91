#pragma once
// A windowless control: a rectangle of its form's client area that paints itself there and
// takes the pointer there. Controls stack in the order they were made, the last on top.

#include "platform/Geometry.h"
#include "platform/Pointer.h"
#include "toolkit/Canvas.h"
#include "toolkit/Component.h"
#include "toolkit/Events.h"

class TForm;

enum class TCursor { Default, HandPoint };

class TControl : public TComponent {
 public:
  explicit TControl(TForm& Parent);
  ~TControl() override;

  TForm& Parent() const { return FParent; }
  const TRect& BoundsRect() const { return FBounds; }
  // Its own area in its own coordinates: 0, 0 and its size.
  TRect ClientRect() const { return TRect::FromSize(0, 0, FBounds.Width(), FBounds.Height()); }
  void SetBounds(std::int32_t Left, std::int32_t Top, std::int32_t Width, std::int32_t Height);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Visible);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Cursor) { FCursor = Cursor; }

  // Marks the control's rectangle for the next paint of its form.
  void Invalidate();
  // Draws the control; the canvas has the control's top-left corner at 0, 0.
  virtual void Paint(TCanvas& Canvas);
  // The control's pixels on the screen, for drawing outside a paint: what is drawn there shows
  // at once and lasts until the next paint of that part of the window.
  TCanvas Canvas();

  // Pointer events, in the control's coordinates. The form calls these; the default ones call
  // the events below.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, TPoint At);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, TPoint At);
  // The press ends without a release: the window system took the pointer away (another window
  // came to the front, say). As with Windows' push buttons, a cancelled press does not click.
  virtual void MouseCancel(TMouseButton Button, TShiftState Shift, TPoint At);
  virtual void MouseMove(TShiftState Shift, TPoint At);
  virtual void MouseEnter();
  virtual void MouseLeave();
  // Whether the pointer's leave changes anything here, so that the form must hear of it.
  virtual bool HearsLeave() const { return static_cast<bool>(OnMouseLeave); }
  virtual void Click();

  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  // For a press whose end matters even when it does not click (a pause that must end).
  TMouseEvent OnMouseCancel;
  TMouseMoveEvent OnMouseMove;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TNotifyEvent OnClick;

 private:
  TForm& FParent;
  TRect FBounds;
  bool FVisible = true;
  TCursor FCursor = TCursor::Default;
};
