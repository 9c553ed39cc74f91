#include "mainwindow/MainWindow.h"

namespace {

// Font of the hours and minutes.
TFontSpec DigitsFont() {
  TFontSpec Font;
  Font.Name = "MS Reference Sans Serif";
  Font.Height = 32;
  Font.Pitch = TFontPitch::Variable;
  Font.Color = {255, 251, 240};
  return Font;
}

// Font of the seconds.
TFontSpec SecondsFont() {
  TFontSpec Font;
  Font.Name = "Tahoma";
  Font.Height = 16;
  Font.Weight = TFontWeight::Bold;
  Font.Color = {255, 251, 240};
  return Font;
}

void LayDigits(TLabel& Label, TRect Bounds, const TFontSpec& Font, const char* Text) {
  Label.SetBounds(Bounds.Left, Bounds.Top, Bounds.Width(), Bounds.Height());
  Label.SetFont(Font);
  Label.SetTransparent(true);
  Label.SetLayout({THorzAlign::Left, TVertAlign::Bottom, TTextWrap::SingleLine});
  Label.SetCaption(Text);
}

} // namespace

TFTimer::TFTimer() {
  SetCaption("Quiletta");
  SetBorderStyle(TFormBorderStyle::None);
  SetFormStyle(TFormStyle::StayOnTop);
  SetColor(Colors::Black);
  SetBounds(0, 0, 268, 161);

  lbMin = Create<TLabel>();
  LayDigits(*lbMin, TRect::FromSize(78, 57, 40, 36), DigitsFont(), "01");
  lbHour = Create<TLabel>();
  LayDigits(*lbHour, TRect::FromSize(29, 57, 40, 36), DigitsFont(), "00");
  lbSec = Create<TLabel>();
  LayDigits(*lbSec, TRect::FromSize(122, 70, 20, 18), SecondsFont(), "00");

  Timer1 = Create<TTimer>(); // 1000 ms and disabled, as every new timer
  Timer1->SetOnTimer(Bind(this, &TFTimer::Timer1Timer));

  OnCreate = Bind(this, &TFTimer::FormCreate);
  OnClose = Bind(this, &TFTimer::FormClose);
}

void TFTimer::FormCreate(TObject*) {
  // The countdown defaults to 00:01:00, stopped; the other fields start at zero.
  FMinutes = 1;
}

void TFTimer::FormClose(TObject*, TCloseAction&) {
  if (FShutdownPending)
    ShutDownComputer();
}
