#pragma once
// Opening a web address for the user, through the link library.

class TLinkOpener {
 public:
  virtual ~TLinkOpener() = default;
  // `Address`: zero-terminated UTF-16, never null. Returns at once.
  virtual void HyperLink(const char16_t* Address) = 0;
  virtual void CloseHyperLink() = 0;
};
