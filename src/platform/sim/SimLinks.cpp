/*
 * Writes each link call as text into the shared journal and its own list.
 */
#include "platform/sim/SimLinks.h"

#include "platform/Utf16.h"

void TSimLinks::Record(std::string Call) {
  // Comes first, because the next line moves Call away.
  FJournal.Add("link: " + Call);
  FCalls.push_back(std::move(Call));
}

void TSimLinks::HyperLink(const char16_t* Address) {
  Record("HyperLink(" + ToUtf8(Address) + ")"); // to compare with the program's texts
}

void TSimLinks::CloseHyperLink() {
  Record("CloseHyperLink()");
}
