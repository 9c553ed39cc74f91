#pragma once
// The pointer as windows see it: buttons, the keys held with them, and the pointer's shape.

enum class TMouseButton { Left, Right, Middle };
enum class TButtonAction { Down, Up };

// The modifier keys and the mouse buttons held at the time of an input event.
struct TShiftState {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool Left = false;
  bool Right = false;
  bool Middle = false;
  friend bool operator==(const TShiftState&, const TShiftState&) = default;
};

enum class TPointerShape { Arrow, Hand };
