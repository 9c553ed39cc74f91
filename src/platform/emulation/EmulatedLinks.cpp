/*
 * Tells the optional record of each call first, then has the backend open the address made from
 * the text, or close.
 */
#include "platform/emulation/EmulatedLinks.h"

#include "platform/Utf16.h"
#include "platform/emulation/WebAddress.h"

void TEmulatedLinks::HyperLink(const char16_t* Address) {
  if (FCalls != nullptr)
    FCalls->HyperLink(Address);
  // One more than MaxLength leaves room for the end.
  char16_t Made[WebAddress::MaxLength + 1];
  if (WebAddress::Make(Address, Made) != WebAddress::Refused)
    FBackend.Open(ToUtf8(Made)); // ASCII: the same characters
}

void TEmulatedLinks::CloseHyperLink() {
  if (FCalls != nullptr)
    FCalls->CloseHyperLink();
  FBackend.Close();
}
