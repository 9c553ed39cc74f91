#pragma once
// What the emulated link library needs of the desktop: a browser to open web addresses in.
// A backend must: open the address it is given (ASCII, already made by the web-address rule, so
// it starts with http:// or https:// and holds no blank, quote or control character) and return
// without waiting for the browser, never through a shell; and, at the close, let go of what it
// started, if that means anything to it.

#include <string>

class TLinkBackend {
 public:
  virtual ~TLinkBackend() = default;
  virtual void Open(const std::string& Address) = 0;
  virtual void Close() = 0;
};
