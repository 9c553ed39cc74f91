/*
 * Splits the packed style number of a message box into its separate choices, and finds the button
 * that a typed character picks. Each mask isolates one field, so buttons, icon and default button
 * are read independently, but the first focus and the close answer depend on the buttons and must
 * come after them. The captions are views of string literals, so copies of a button stay valid.
 */
#include "platform/emulation/MessageBoxStyle.h"

#include "platform/WindowsValues.h"

namespace {

using namespace WinValues;

constexpr TMessageBoxButton Ok{"OK", IdOk};
constexpr TMessageBoxButton Cancel{"Cancel", IdCancel};
constexpr TMessageBoxButton Yes{"&Yes", IdYes};
constexpr TMessageBoxButton No{"&No", IdNo};
constexpr TMessageBoxButton Retry{"&Retry", IdRetry};

// Folds only A to Z; other characters must match exactly.
char32_t Folded(char32_t Char) {
  return Char >= 'A' && Char <= 'Z' ? Char - 'A' + 'a' : Char;
}

} // namespace

TMessageBoxStyle ReadMessageBoxStyle(std::uint32_t Style) {
  TMessageBoxStyle Read;
  switch (Style & MbTypeMask) {
  case MbOkCancel:
    Read.Buttons = {Ok, Cancel};
    break;
  case MbYesNoCancel:
    Read.Buttons = {Yes, No, Cancel};
    break;
  case MbYesNo:
    Read.Buttons = {Yes, No};
    break;
  case MbRetryCancel:
    Read.Buttons = {Retry, Cancel};
    break;
  default:
    Read.Buttons = {Ok};
    break;
  }
  switch (Style & MbIconMask) {
  case MbIconError:
    Read.Icon = TMessageBoxIcon::Error;
    break;
  case MbIconQuestion:
    Read.Icon = TMessageBoxIcon::Question;
    break;
  case MbIconWarning:
    Read.Icon = TMessageBoxIcon::Warning;
    break;
  case MbIconInformation:
    Read.Icon = TMessageBoxIcon::Information;
    break;
  default:
    break;
  }
  // A default button beyond the last one is the first, as Windows takes it.
  const std::size_t Wanted = (Style & MbDefMask) / MbDefButton2;
  // The third default button gives 2, which is kept for Yes, No, Cancel but becomes 0 for Yes, No.
  Read.FirstFocus = Wanted < Read.Buttons.size() ? Wanted : 0;
  if (Read.Buttons.size() == 1)
    Read.CloseAnswer = IdOk;
  for (const TMessageBoxButton& Button : Read.Buttons)
    if (Button.Answer == IdCancel)
      Read.CloseAnswer = IdCancel;
  return Read;
}

// The result points into Style.Buttons, so it lasts only as long as that vector is left unchanged.
// OK and Cancel have no "&" and so are not found here.
const TMessageBoxButton* AcceleratorButton(const TMessageBoxStyle& Style, char32_t Char) {
  for (const TMessageBoxButton& Button : Style.Buttons) {
    const std::size_t Mark = Button.Caption.find('&');
    if (Mark != std::string_view::npos && Mark + 1 < Button.Caption.size() &&
        Folded(static_cast<unsigned char>(Button.Caption[Mark + 1])) == Folded(Char))
      return &Button;
  }
  return nullptr;
}
