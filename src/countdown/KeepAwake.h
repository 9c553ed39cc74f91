#pragma once
// Keeps the system (not the display) from sleeping while the countdown runs: a countdown longer
// than the computer's sleep timeout would otherwise stand still with the sleeping computer and
// never power it off. A sleep that the user asks for still happens.

class TKeepAwake {
 public:
  // Asks the system only when the wish changes.
  void Hold(bool Held);

 private:
  bool FHeld = false;
};
