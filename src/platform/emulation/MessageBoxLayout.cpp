/*
 * Measures a message box and stacks its parts from the top down, then separately finds a place for
 * the finished box on the screen. The text is measured first because its wrapped size, the button
 * row and the caption together decide the client width, on which the centring of the buttons
 * depends. Layout results are client coordinates, while placement takes the outer size, so a
 * caller adds the frame to ClientSize between the two calls.
 */
#include "platform/emulation/MessageBoxLayout.h"

#include "platform/emulation/MessageBoxIcons.h"

#include <algorithm>

namespace MessageBoxLayout {

namespace {

constexpr std::int32_t IconGap = 10;    // between the icon and the text
constexpr std::int32_t ButtonsGap = 14; // between the text or icon and the buttons
// What the caption needs beside its text: the room at its left and the close box.
constexpr std::int32_t CaptionExtra = 30;

TFontSpec MessageFont(TFontWeight Weight) {
  TFontSpec Font;
  Font.Name = "Tahoma";
  Font.Substitutes = {"Verdana", "DejaVu Sans", "Liberation Sans"};
  Font.Height = 11;
  Font.Weight = Weight;
  return Font;
}

} // namespace

TFontSpec TextFont() {
  return MessageFont(TFontWeight::Regular);
}

TFontSpec CaptionFont() {
  return MessageFont(TFontWeight::Bold);
}

} // namespace MessageBoxLayout

TMessageBoxLayout LayOutMessageBox(TWindowSystem& Windows, const TWindowOptions& Frame,
                                   const TMessageBoxStyle& Style, std::string_view Text) {
  using namespace MessageBoxLayout;
  TMessageBoxLayout Layout;
  const bool HasIcon = Style.Icon != TMessageBoxIcon::Nothing;
  const std::int32_t IconSize = HasIcon ? MessageBoxIcons::Size : 0;
  const std::int32_t TextLeft = HasIcon ? Margin + IconSize + IconGap : Margin;

  // The widest client area that keeps the outer box within two thirds of the work area.
  const TRect Outer = Windows.BoundsForClient(Frame, {0, 0, 0, 0});
  // An empty client area gives bounds that are all frame, so Outer.Width() is what the frame adds.
  // With a work area 1920 wide and a frame of 6, the client may be 1274 wide.
  const std::int32_t WidestClient = Windows.WorkArea().Width() * 2 / 3 - Outer.Width();
  // The floor of 1 keeps the wrap width positive when the work area is tiny.
  const std::int32_t WrapWidth = std::max(1, WidestClient - TextLeft - Margin);
  const TPoint TextSize = Windows.MeasureText(Text, TextFont(), TextLayout, WrapWidth);

  const std::int32_t Count = static_cast<std::int32_t>(Style.Buttons.size());
  // Two buttons take 2 * 75 + 6 = 156 pixels; there is one gap fewer than buttons.
  const std::int32_t RowWidth = Count * ButtonWidth + (Count - 1) * ButtonGap;
  const std::int32_t CaptionWidth =
      Windows.MeasureText(Frame.Caption, CaptionFont(), {}, 0).X + CaptionExtra;
  // Only the text was held to WidestClient, so a long caption can still make the box wider.
  const std::int32_t Width =
      std::max({TextLeft + TextSize.X + Margin, RowWidth + 2 * Margin, CaptionWidth});

  const std::int32_t Content = std::max(IconSize, TextSize.Y);
  if (HasIcon)
    Layout.Icon = TRect::FromSize(Margin, Margin, IconSize, IconSize);
  // A text 13 high beside the 32-pixel icon starts (32 - 13) / 2 = 9 below the margin; a taller
  // text starts at the margin itself.
  Layout.Text =
      TRect::FromSize(TextLeft, Margin + (Content - TextSize.Y) / 2, TextSize.X + 1, TextSize.Y);
  const std::int32_t ButtonsTop = Margin + Content + ButtonsGap;
  std::int32_t Left = (Width - RowWidth) / 2;
  for (std::int32_t I = 0; I < Count; ++I, Left += ButtonWidth + ButtonGap)
    Layout.Buttons.push_back(TRect::FromSize(Left, ButtonsTop, ButtonWidth, ButtonHeight));
  Layout.ClientSize = {Width, ButtonsTop + ButtonHeight + Margin};
  return Layout;
}

TRect PlaceMessageBox(TPoint OuterSize, const TRect& Around, const TRect& WorkArea) {
  std::int32_t Left = Around.Left + (Around.Width() - OuterSize.X) / 2;
  std::int32_t Top = Around.Top + (Around.Height() - OuterSize.Y) / 2;
  // The lower bound must be applied last: a box 900 wide in an area from 0 to 800 is first pushed
  // to -100, then brought back to 0.
  Left = std::max(std::min(Left, WorkArea.Right - OuterSize.X), WorkArea.Left);
  Top = std::max(std::min(Top, WorkArea.Bottom - OuterSize.Y), WorkArea.Top);
  return TRect::FromSize(Left, Top, OuterSize.X, OuterSize.Y);
}
