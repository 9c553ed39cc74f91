#include "mainwindow/MainWindow.h"

#include "mainwindow/RoundedRegion.h"
#include "mainwindow/SkinImages.h"
#include "mainwindow/TrayIcon.h"
#include "mainwindow/art/Artwork.h"
#include "platform/Platform.h"
#include "platform/WindowsValues.h"

namespace {

constexpr TColor Cream{255, 251, 240};

// Font of the hours and minutes. Verdana is the face it was drawn after and is on every
// Windows; DejaVu Sans, of the same family, is what Wine finds on Linux.
TFontSpec DigitsFont() {
  TFontSpec Font;
  Font.Name = "MS Reference Sans Serif";
  Font.Substitutes = {"Verdana", "DejaVu Sans"};
  Font.Height = 32;
  Font.Pitch = TFontPitch::Variable;
  Font.Color = Cream;
  return Font;
}

// Font of the seconds.
TFontSpec SecondsFont() {
  TFontSpec Font;
  Font.Name = "Tahoma";
  Font.Substitutes = {"Verdana", "DejaVu Sans"};
  Font.Height = 16;
  Font.Weight = TFontWeight::Bold;
  Font.Color = Cream;
  return Font;
}

TLabel* PlaceDigits(TFTimer& Form, TRect Bounds, const TFontSpec& Font, const char* Text) {
  auto* Label = Place<TLabel>(Form, Bounds);
  Label->SetFont(Font);
  Label->SetTransparent(true);
  Label->SetLayout({THorzAlign::Left, TVertAlign::Bottom, TTextWrap::SingleLine});
  Label->SetCaption(Text);
  return Label;
}

THotZone* PlaceZone(TFTimer& Form, std::int32_t Left, std::int32_t Top, std::int32_t Width,
                    std::int32_t Height) {
  auto* Zone = Place<THotZone>(Form, TRect::FromSize(Left, Top, Width, Height));
  Zone->SetCursor(TCursor::HandPoint);
  return Zone;
}

// Each file is inflated only for as long as its pixels are read out of it.
TBitmap Unpacked(const TDeflated& File) {
  return TBitmap::FromBmp(Inflate(File));
}

// A picture and its 2x copy, drawn from the same artwork; the copy is inflated only when a window
// at a scale first draws it.
TBitmap Unpacked(const TDeflated& File, const TDeflated& Double) {
  TBitmap Picture = Unpacked(File);
  const std::size_t Count =
      4 * static_cast<std::size_t>(Picture.Width()) * static_cast<std::size_t>(Picture.Height());
  Picture.SetDouble(TDeferredPixels::Later(Count, [&Double] {
    const TBitmap Large = Unpacked(Double);
    const TPixelsView Pixels = Large.View();
    return std::vector<std::uint32_t>(Pixels.Data,
                                      Pixels.Data + static_cast<std::size_t>(Pixels.Width) *
                                                        static_cast<std::size_t>(Pixels.Height));
  }));
  return Picture;
}

struct TStripFiles {
  const TDeflated& Images;
  const TDeflated& Mask;
  const TDeflated& DoubleImages;
  const TDeflated& DoubleMask;
};

TImageList* Strip(TFTimer& Form, std::int32_t Width, std::int32_t Height,
                  const TStripFiles& Files) {
  auto* List = Form.Create<TImageList>();
  List->SetImages(Width, Height, Unpacked(Files.Images), Unpacked(Files.Mask));
  List->SetDoubleImages([&Images = Files.DoubleImages, &Mask = Files.DoubleMask] {
    return std::pair{Unpacked(Images), Unpacked(Mask)};
  });
  return List;
}

} // namespace

TFTimer::TFTimer() {
  SetCaption("Quiletta");
  SetBorderStyle(TFormBorderStyle::None);
  SetFormStyle(TFormStyle::StayOnTop);
  SetColor(Colors::Black);
  SetBounds(0, 0, 268, 161);
  SetIcon("FORMICON"); // the skin's miniature with a red button: the tray's while counting

  Image1 = Place<TImage>(*this, TRect::FromSize(0, 0, 267, 160));
  Image1->Picture() = Unpacked(Artwork::Skin, Artwork::Skin2x);
  lbMin = PlaceDigits(*this, TRect::FromSize(78, 57, 40, 36), DigitsFont(), "01");
  lbHour = PlaceDigits(*this, TRect::FromSize(29, 57, 40, 36), DigitsFont(), "00");
  lbSec = PlaceDigits(*this, TRect::FromSize(122, 70, 20, 18), SecondsFont(), "00");
  lbMinUp = PlaceZone(*this, 148, 119, 21, 7);
  lbMinDown = PlaceZone(*this, 148, 128, 21, 7);
  lbClose = PlaceZone(*this, 222, 23, 16, 11);
  lbMinimizar = PlaceZone(*this, 222, 37, 16, 11);
  lbAbout = PlaceZone(*this, 53, 7, 92, 11);
  Image2 = Place<TImage>(*this, TRect::FromSize(189, 83, 67, 67));
  lbOnOff = PlaceZone(*this, 189, 83, 67, 66);
  lbHourDown = PlaceZone(*this, 70, 128, 21, 7);
  lbHourUp = PlaceZone(*this, 70, 119, 21, 7);

  Timer1 = Create<TTimer>(); // 1000 ms and disabled, as every new timer
  OnOffbuttons = Strip(
      *this, 67, 66, {Artwork::OnOff, Artwork::OnOffMask, Artwork::OnOff2x, Artwork::OnOffMask2x});
  OnOffbuttons->SetBkColor(Colors::White);
  MinButtons =
      Strip(*this, 22, 8,
            {Artwork::Arrows, Artwork::ArrowsMask, Artwork::Arrows2x, Artwork::ArrowsMask2x});
  CloseButtons = Strip(
      *this, 17, 12,
      {Artwork::CloseHide, Artwork::CloseHideMask, Artwork::CloseHide2x, Artwork::CloseHideMask2x});
  AboutButtons = Strip(
      *this, 93, 12, {Artwork::About, Artwork::AboutMask, Artwork::About2x, Artwork::AboutMask2x});

  OnCreate = Bind(this, &TFTimer::FormCreate);
  OnClose = Bind(this, &TFTimer::FormClose);
  Image1->OnMouseDown = Bind(this, &TFTimer::Image1MouseDown);
  Image1->OnMouseMove = Bind(this, &TFTimer::Image1MouseMove);
  Image1->OnMouseUp = Bind(this, &TFTimer::Image1MouseUp);
  Image1->OnMouseCancel = Bind(this, &TFTimer::Image1MouseUp); // a lost capture ends the drag
  lbOnOff->OnMouseUp = Bind(this, &TFTimer::lbOnOffMouseUp);
  lbOnOff->OnMouseEnter = Bind(this, &TFTimer::lbOnOffMouseEnter);
  lbOnOff->OnMouseLeave = Bind(this, &TFTimer::lbOnOffMouseLeave);
  // Both up arrows share their pictures and their release, and so do both down arrows. A press
  // whose capture is taken away ends as a release would: the countdown must not stay paused.
  for (THotZone* Up : {lbHourUp, lbMinUp}) {
    Up->OnMouseEnter = Bind(this, &TFTimer::lbMinUpMouseEnter);
    Up->OnMouseLeave = Bind(this, &TFTimer::lbMinUpMouseLeave);
    Up->OnMouseUp = Bind(this, &TFTimer::lbMinUpMouseUp);
    Up->OnMouseCancel = Bind(this, &TFTimer::lbMinUpMouseUp);
  }
  for (THotZone* Down : {lbHourDown, lbMinDown}) {
    Down->OnMouseEnter = Bind(this, &TFTimer::lbMinDownMouseEnter);
    Down->OnMouseLeave = Bind(this, &TFTimer::lbMinDownMouseLeave);
    Down->OnMouseUp = Bind(this, &TFTimer::lbMinDownMouseUp);
    Down->OnMouseCancel = Bind(this, &TFTimer::lbMinDownMouseUp);
  }
  lbHourUp->OnMouseDown = Bind(this, &TFTimer::lbHourUpMouseDown);
  lbHourDown->OnMouseDown = Bind(this, &TFTimer::lbHourDownMouseDown);
  lbMinUp->OnMouseDown = Bind(this, &TFTimer::lbMinUpMouseDown);
  lbMinDown->OnMouseDown = Bind(this, &TFTimer::lbMinDownMouseDown);
  lbClose->OnMouseEnter = Bind(this, &TFTimer::lbCloseMouseEnter);
  lbClose->OnMouseLeave = Bind(this, &TFTimer::lbCloseMouseLeave);
  lbClose->OnMouseDown = Bind(this, &TFTimer::lbCloseMouseDown);
  lbClose->OnMouseUp = Bind(this, &TFTimer::lbCloseMouseUp);
  lbClose->OnMouseCancel = Bind(this, &TFTimer::lbCloseMouseCancel);
  lbMinimizar->OnMouseEnter = Bind(this, &TFTimer::lbMinimizarMouseEnter);
  lbMinimizar->OnMouseLeave = Bind(this, &TFTimer::lbMinimizarMouseLeave);
  lbMinimizar->OnMouseDown = Bind(this, &TFTimer::lbMinimizarMouseDown);
  lbMinimizar->OnMouseUp = Bind(this, &TFTimer::lbMinimizarMouseUp);
  lbMinimizar->OnMouseCancel = Bind(this, &TFTimer::lbMinimizarMouseCancel);
  lbAbout->OnMouseEnter = Bind(this, &TFTimer::lbAboutMouseEnter);
  lbAbout->OnMouseLeave = Bind(this, &TFTimer::lbAboutMouseLeave);
  lbAbout->OnMouseUp = Bind(this, &TFTimer::lbAboutMouseUp);
  Timer1->SetOnTimer(Bind(this, &TFTimer::Timer1Timer));
}

void TFTimer::FormCreate(TObject*) {
  FClosePrompt = true;

  // Centred in the work area, measured from the screen's corner, not the work area's.
  const TRect WorkArea = ThePlatform().WindowSystem().WorkArea();
  SetLeft((WorkArea.Width() - Width()) / 2);
  SetTop((WorkArea.Height() - Height()) / 2);

  // The countdown defaults to 00:01:00, stopped; the other fields start at zero.
  FMinutes = 1;

  OnOffbuttons->GetBitmap(OnOffImage::Stopped, Image2->Picture());

  AddTrayIcon();

  // The skin's own rectangle, not the window's one pixel wider and higher, with round corners.
  const TRect& Skin = Image1->BoundsRect();
  ThePlatform().WindowSystem().SetWindowRegion(
      Handle(), CreateRoundedRegion(TRect::FromSize(0, 0, Skin.Width(), Skin.Height()), 44),
      TRedraw::Yes);

  // The stored position, last set time and close-prompt choice, as far as they can be read.
  LoadSettings();
}

void TFTimer::FormClose(TObject*, TCloseAction&) {
  // Whichever way the program closes, the system may sleep again.
  FKeepAwake.Hold(false);
  SendTrayRequest(WinValues::NimDelete);
  SaveSettings();
  if (FShutdownPending)
    ShutDownComputer();
}
