#pragma once
// A form: one top-level window of the window system with the windowless controls on it. The
// window is made when first needed (Handle), with the properties set until then; a form other
// than the main form gets the main form's window as its owner, so it stays in front of it.
//
// The form routes the pointer to its controls: events go to the topmost control under the
// pointer, except that from a press of any button to the release of the last one held, they go
// to the pressed control wherever the pointer is (the window captures the pointer meanwhile).
// Each press ends once: with its release, or, when the window system takes the capture away,
// with a cancel and no click; a release with no press of this form's before it (the press went
// to another window, or was cancelled) reaches no control. Entering and leaving follow the
// control under the pointer.
//
// The keyboard goes to its focus controls: Tab and Shift+Tab move the focus in tab order,
// Space acts on the focused control, Enter clicks the focused button or else the default one,
// Esc the cancel button, and a letter (with or without Alt) acts on the control whose
// accelerator it is.

#include "platform/WindowSystem.h"
#include "toolkit/Component.h"
#include "toolkit/Events.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

class TControl;
class TFocusControl;

enum class TFormBorderStyle { None, Sizeable, Dialog };
enum class TFormStyle { Normal, StayOnTop };
// Where the form goes each time it is shown: where its bounds say, or centred on the screen
// (the desktop being one screen here).
enum class TPosition { Designed, ScreenCenter, DesktopCenter };

class TForm : public TComponent, private TWindowClient {
 public:
  TForm();
  ~TForm() override;

  // Makes a component owned by this form; controls among them are laid on it in that order.
  template <class T>
  T* Create() {
    if constexpr (std::is_constructible_v<T, TForm&>)
      return Adopt(std::make_unique<T>(*this));
    else
      return Adopt(std::make_unique<T>());
  }

  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& Caption);
  void SetBorderStyle(TFormBorderStyle Style) { FBorderStyle = Style; }
  void SetFormStyle(TFormStyle Style) { FFormStyle = Style; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Position) { FPosition = Position; }
  TColor Color() const { return FColor; }
  void SetColor(TColor Color);
  // The font that the controls made afterwards take.
  const TFontSpec& Font() const { return FFont; }
  void SetFont(const TFontSpec& Font) { FFont = Font; }
  // The form's own icon, an icon resource of the program.
  TIconHandle Icon() const { return FIcon; }
  void SetIcon(std::string_view ResourceName);

  // The window's outer bounds on the screen.
  std::int32_t Left() const { return BoundsRect().Left; }
  std::int32_t Top() const { return BoundsRect().Top; }
  std::int32_t Width() const { return BoundsRect().Width(); }
  std::int32_t Height() const { return BoundsRect().Height(); }
  TRect BoundsRect() const;
  void SetBounds(std::int32_t Left, std::int32_t Top, std::int32_t Width, std::int32_t Height);
  void SetLeft(std::int32_t Left) { SetBounds(Left, Top(), Width(), Height()); }
  void SetTop(std::int32_t Top) { SetBounds(Left(), Top, Width(), Height()); }
  // The size of the area inside the frame, where the controls lie.
  void SetClientSize(std::int32_t Width, std::int32_t Height);

  // The window, made now if it does not exist yet.
  TWindowHandle Handle();
  bool HandleAllocated() const { return FHandle != TWindowHandle::None; }

  bool Visible() const;
  // Showing activates the form: it takes the keyboard and comes to the front of its band.
  void SetVisible(bool Visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void BringToFront();
  // Down to the taskbar button, still visible; showing the form restores it.
  void Minimize();
  bool Minimized() const;
  void SetEnabled(bool Enabled);

  // The close sequence: the close handler, then hiding the form, or for the main form the end
  // of the application. A form shown modally ends its showing with the result Cancel instead.
  void Close();

  // Shows the form with every other form disabled and handles messages until a button with a
  // modal result, SetModalResult or Close ends the showing (or the application ends: Cancel).
  // Runs the close handler, hides the form and gives back the result.
  std::int32_t ShowModal();
  void SetModalResult(std::int32_t Result) { FModalResult = Result; }

  TNotifyEvent OnCreate;
  TCloseEvent OnClose;

  // Runs the creation handler; the application calls it once the form is constructed.
  void DoCreate();

  // The controls' part of painting: they mark their rectangles here.
  void InvalidateRect(const TRect& Rect);
  // Paints what is marked now.
  void Update();
  void InsertControl(TControl& Control);
  void RemoveControl(TControl& Control);

  // The control with the keyboard focus, if any.
  const TFocusControl* ActiveControl() const { return FActive; }
  void SetActiveControl(TFocusControl* Control);
  // The control that Enter acts on: the focused button, else the default one; none if neither.
  TFocusControl* EnterTarget() const;
  TPoint MeasureText(std::string_view Text, const TFontSpec& Font, const TTextLayout& Layout,
                     std::int32_t WrapWidth) const;

 protected:
  // Sees every message of the window before the toolkit; an override returns true for a message
  // that it has handled completely, and passes the others on to this one.
  virtual bool WndProc(TWindowMessage& Message);

 private:
  bool RawMessage(TWindowMessage& Message) override;
  void Paint(TSurface& Surface, const TRect& Dirty) override;
  void PointerMoved(TPoint At, TShiftState Shift) override;
  void PointerButton(TMouseButton Button, TButtonAction Action, TPoint At,
                     TShiftState Shift) override;
  void PointerLeft() override;
  void CaptureLost() override;
  bool KeyDown(std::uint16_t Key, TShiftState Shift) override;
  bool KeyChar(char32_t Char, TShiftState Shift) override;
  void CloseRequested() override;
  bool QueryEndSession() override;
  void EndSession(bool Ending) override;

  TWindowOptions Options() const;
  // Where a hidden form goes as it is shown, by its Position.
  TControl* ControlAt(TPoint At) const;
  void SetHover(TControl* Control);
  void ShowPointerShape();
  void ButtonDown(TMouseButton Button, TPoint At, TShiftState Shift);
  void ButtonUp(TMouseButton Button, TPoint At, TShiftState Shift);
  std::vector<TFocusControl*> TabOrder() const;
  void MoveFocus(bool Forward);
  bool HandleKey(std::uint16_t Key, TShiftState Shift);
  // Runs the close handler; false when it keeps the form open.
  bool CloseAllowed();
  void EndModal(const std::vector<TForm*>& Disabled);

  std::string FCaption;
  TRect FBounds = TRect::FromSize(0, 0, 320, 240); // kept up to date while no window exists
  TFormBorderStyle FBorderStyle = TFormBorderStyle::Sizeable;
  TFormStyle FFormStyle = TFormStyle::Normal;
  TPosition FPosition = TPosition::Designed;
  TColor FColor{240, 240, 240};
  TFontSpec FFont;
  TIconHandle FIcon = TIconHandle::None;
  TWindowHandle FHandle = TWindowHandle::None;
  std::vector<TControl*> FControls; // stacking order, bottom first; owned as components
  // The pointer's state; the controls here are among FControls.
  TControl* FHover = nullptr;    // under the pointer
  bool FWatchingLeave = false;   // asked to hear of the pointer's leave: FHover hears it
  TControl* FPressed = nullptr;  // has the pointer from a press until the last release
  TControl* FClicking = nullptr; // took a left press; a left release over it is a click
  unsigned FButtonsDown = 0;     // of FPressed, one bit per button
  TPoint FPointer;               // the last position, in client coordinates
  // The keyboard's.
  TFocusControl* FActive = nullptr;
  bool FKeyUsed = false; // the last key down was used: its character is not passed on
  bool FModal = false;
  std::int32_t FModalResult = 0;
};

// Lays out a form as a designer would: the control is made by the form, which owns it, and put
// in its place.
template <class T>
T* Place(TForm& Form, TRect Bounds) {
  T* Control = Form.Create<T>();
  Control->SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  return Control;
}
