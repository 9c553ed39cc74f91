#pragma once
// What a Windows MB_ style asks of a message box: its buttons with their captions and answers,
// its icon, the button focused first, and the answer of the close box and Esc.
// Leaves out: Abort/Retry/Ignore, Cancel/Try/Continue and the help button, which the program
// never asks for (they get the lone OK button), and the modality and other flags (ignored).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

enum class TMessageBoxIcon { Nothing, Error, Warning, Information, Question };

struct TMessageBoxButton {
  std::string_view Caption; // "&" marks the accelerator, as in the system's own box
  std::int32_t Answer;      // IDOK...
};

struct TMessageBoxStyle {
  std::vector<TMessageBoxButton> Buttons; // left to right
  TMessageBoxIcon Icon = TMessageBoxIcon::Nothing;
  std::size_t FirstFocus = 0; // index into Buttons
  // What the close box and Esc answer; 0 when they do nothing (Yes and No without Cancel).
  std::int32_t CloseAnswer = 0;
};

TMessageBoxStyle ReadMessageBoxStyle(std::uint32_t Style);

// The button whose caption has `Char` as its accelerator (either case), or none.
const TMessageBoxButton* AcceleratorButton(const TMessageBoxStyle& Style, char32_t Char);
