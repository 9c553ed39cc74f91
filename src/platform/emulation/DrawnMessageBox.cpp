// The drawn message box's run: the window made, placed and shown, the owner disabled, the
// nested loop until an answer or a quit, and everything put back as it was.
// Leaves out: the system's sound for the icon, and the task-modal and system-modal styles.

#include "platform/emulation/DrawnMessageBox.h"

#include "platform/WindowsValues.h"
#include "platform/emulation/MessageBoxClient.h"
#include "platform/emulation/MessageBoxLayout.h"
#include "platform/emulation/MessageBoxStyle.h"

namespace {

// The box's window for as long as it runs, with its owner disabled. Ending it, also when an
// exception passes, enables the owner before the box goes, so that the window system gives the
// owner the activation back.
class TShownBox {
 public:
  TShownBox(TWindowSystem& Windows, const TWindowOptions& Options, TWindowClient& Client)
      : FWindows(Windows), FOwner(Options.Owner),
        FDisables(FOwner != TWindowHandle::None && Windows.IsEnabled(FOwner)),
        FWindow(Windows.CreateTopWindow(Options, Client)) {
    if (FDisables)
      FWindows.SetEnabled(FOwner, false);
  }
  ~TShownBox() {
    if (FDisables)
      FWindows.SetEnabled(FOwner, true);
    FWindows.DestroyTopWindow(FWindow);
  }
  TShownBox(const TShownBox&) = delete;
  TShownBox& operator=(const TShownBox&) = delete;

  TWindowHandle Window() const { return FWindow; }

 private:
  TWindowSystem& FWindows;
  TWindowHandle FOwner;
  bool FDisables; // the owner was enabled, and the box disabled it
  TWindowHandle FWindow;
};

} // namespace

std::int32_t ShowDrawnMessageBox(TWindowSystem& Windows, TWindowHandle Owner, std::string_view Text,
                                 std::string_view Caption, std::uint32_t Style) {
  const TMessageBoxStyle Kind = ReadMessageBoxStyle(Style);
  TWindowOptions Options;
  Options.Caption = Caption;
  Options.Owner = Owner;
  Options.Frame = TWindowFrame::Dialog;
  Options.Background = Windows.SystemColor(TSystemColor::ButtonFace);
  if (Owner != TWindowHandle::None && Windows.Stacking(Owner) == TWindowStacking::StaysOnTop)
    Options.Stacking = TWindowStacking::StaysOnTop;

  const TMessageBoxLayout Layout = LayOutMessageBox(Windows, Options, Kind, Text);
  const TRect Outer =
      Windows.BoundsForClient(Options, {0, 0, Layout.ClientSize.X, Layout.ClientSize.Y});
  const TRect WorkArea = Windows.WorkArea();
  const bool OnOwner = Owner != TWindowHandle::None && Windows.IsVisible(Owner);
  Options.Bounds = PlaceMessageBox({Outer.Width(), Outer.Height()},
                                   OnOwner ? Windows.Bounds(Owner) : WorkArea, WorkArea);

  TMessageBoxClient Client(Windows, Kind, Layout, Text);
  const TShownBox Box(Windows, Options, Client);
  Client.SetWindow(Box.Window());
  Windows.Show(Box.Window());
  while (Client.Answer() == 0) {
    // The wait first, as the program's own loop does it.
    Windows.WaitForMessage();
    if (Windows.DispatchNext() == TDispatchResult::Quit) {
      // The box ends as its close box would end it, and the loop outside still gets the quit.
      Windows.PostQuit(Windows.QuitExitCode());
      return Kind.CloseAnswer != 0 ? Kind.CloseAnswer : WinValues::IdOk;
    }
  }
  return Client.Answer();
}
