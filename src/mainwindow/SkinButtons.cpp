// The pictures of the skin's buttons: each zone draws its hover, pressed and normal images
// straight onto the screen, and the hide button hides the window (or minimises it, where no
// notification area shows the tray icon).

#include "mainwindow/SkinImages.h"
#include "mainwindow/TrayIcon.h"
#include "platform/Platform.h"

void DrawButtonImage(TCanvas& Canvas, const TImageList& List, std::int32_t Index) {
  TBitmap Picture;
  List.GetBitmap(Index, Picture);
  Canvas.Draw(0, 0, Picture);
}

void DrawOnZone(TObject* Sender, const TImageList& List, std::int32_t Index) {
  TCanvas Canvas = dynamic_cast<TControl&>(*Sender).Canvas();
  DrawButtonImage(Canvas, List, Index);
}

void TFTimer::lbOnOffMouseEnter(TObject* Sender) {
  DrawOnZone(Sender, *OnOffbuttons, OnOffImage::Of(Timer1->Enabled(), /*Hover=*/true));
}

void TFTimer::lbOnOffMouseLeave(TObject* Sender) {
  DrawOnZone(Sender, *OnOffbuttons, OnOffImage::Of(Timer1->Enabled()));
}

void TFTimer::lbMinUpMouseEnter(TObject* Sender) {
  DrawOnZone(Sender, *MinButtons, ArrowImage::UpHover);
}

void TFTimer::lbMinUpMouseLeave(TObject* Sender) {
  DrawOnZone(Sender, *MinButtons, ArrowImage::Up);
}

void TFTimer::lbMinDownMouseEnter(TObject* Sender) {
  DrawOnZone(Sender, *MinButtons, ArrowImage::DownHover);
}

void TFTimer::lbMinDownMouseLeave(TObject* Sender) {
  DrawOnZone(Sender, *MinButtons, ArrowImage::Down);
}

void TFTimer::lbCloseMouseEnter(TObject* Sender) {
  DrawOnZone(Sender, *CloseButtons, CloseImage::CloseHover);
}

void TFTimer::lbCloseMouseLeave(TObject* Sender) {
  DrawOnZone(Sender, *CloseButtons, CloseImage::Close);
}

void TFTimer::lbMinimizarMouseEnter(TObject* Sender) {
  DrawOnZone(Sender, *CloseButtons, CloseImage::HideHover);
}

void TFTimer::lbMinimizarMouseLeave(TObject* Sender) {
  DrawOnZone(Sender, *CloseButtons, CloseImage::Hide);
}

void TFTimer::lbMinimizarMouseDown(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                                   std::int32_t) {
  DrawOnZone(Sender, *CloseButtons, CloseImage::HidePressed);
}

void TFTimer::lbMinimizarMouseUp(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                                 std::int32_t) {
  DrawOnZone(Sender, *CloseButtons, CloseImage::Hide);
  // The countdown goes on; the tray icon and the last minute bring the window back. Where no
  // notification area shows the icon (there is none, or it refused the icon), a hidden window
  // could not be found again: it goes down to the taskbar or the dock instead.
  if (ThePlatform().NotifyIcons().IsShownInTray(TrayIconData))
    Hide();
  else
    Minimize();
}

void TFTimer::lbMinimizarMouseCancel(TObject* Sender, TMouseButton, TShiftState, std::int32_t,
                                     std::int32_t) {
  DrawOnZone(Sender, *CloseButtons, CloseImage::Hide); // and no hiding: the press did not click
}

void TFTimer::lbAboutMouseEnter(TObject* Sender) {
  DrawOnZone(Sender, *AboutButtons, AboutImage::Hover);
}

void TFTimer::lbAboutMouseLeave(TObject* Sender) {
  DrawOnZone(Sender, *AboutButtons, AboutImage::Normal);
}
