#pragma once
// The icon in a Linux desktop's tray as the notification icons see it, whatever carries it: what
// it shows, and what a person does with it. The StatusNotifierItem (StatusNotifierItem.h) is one
// carrier; an XEmbed tray icon can be another behind the same interface.

#include <cstdint>
#include <string>
#include <vector>

struct TTrayPicture {
  std::int32_t Size = 0;          // square
  std::vector<std::uint8_t> Argb; // A, R, G, B of each pixel, rows from the top
  bool operator==(const TTrayPicture&) const = default;
};

struct TTrayItemLook {
  std::vector<TTrayPicture> Pictures; // the icon at its sizes, the smallest first
  std::string Tip;
  std::string MenuText; // the one entry of the icon's own menu
};

// What a person does with the icon.
class TTrayItemClient {
 public:
  virtual ~TTrayItemClient() = default;
  // The primary click (the left button).
  virtual void Activated() = 0;
  // The secondary click, a request for the menu, or the menu's entry chosen (the right button).
  virtual void SecondaryActivated() = 0;
};

class TTrayItem {
 public:
  virtual ~TTrayItem() = default; // the icon goes from the tray
  // Shows the look from now on, telling the tray what changed.
  virtual void Show(const TTrayItemLook& Look) = 0;
};
