#include "platform/emulation/EmulatedLinks.h"

#include "platform/Utf16.h"
#include "platform/emulation/WebAddress.h"

void TEmulatedLinks::HyperLink(const char16_t* Address) {
  if (FJournal != nullptr)
    FJournal->Add("link: HyperLink(" + ToUtf8(Address) + ")"); // to compare with the texts shown
  char16_t Made[WebAddress::MaxLength + 1];
  if (WebAddress::Make(Address, Made) != WebAddress::Refused)
    FBackend.Open(ToUtf8(Made)); // ASCII: the same characters
}

void TEmulatedLinks::CloseHyperLink() {
  if (FJournal != nullptr)
    FJournal->Add("link: CloseHyperLink()");
  FBackend.Close();
}
