// The journal's lines for the link library's calls, the address as the program gave it, to
// compare with the texts that it shows.

#include "platform/Utf16.h"
#include "platform/emulation/journal/CallJournal.h"

void TCallJournal::HyperLink(std::u16string_view Address) {
  Add("link: HyperLink(" + ToUtf8(Address) + ")");
}

void TCallJournal::CloseHyperLink() {
  Add("link: CloseHyperLink()");
}
