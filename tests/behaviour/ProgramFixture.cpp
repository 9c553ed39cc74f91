#include "ProgramFixture.h"

#include "app/Quiletta.h"

void ProgramTest::Start() {
  StartQuiletta();
  FTimer->Show();
  Application->ProcessMessages();
}

void ProgramTest::Wait(std::uint64_t Ms) {
  const std::uint64_t End = Windows().Now() + Ms;
  Application->ProcessMessages();
  while (!Ended() && Windows().AdvanceToNextEvent(End))
    Application->ProcessMessages();
}

void ProgramTest::SetTime(std::int32_t Hours, std::int32_t Minutes, std::int32_t Seconds) {
  FTimer->FHours = Hours;
  FTimer->FMinutes = Minutes;
  FTimer->FSeconds = Seconds;
  FTimer->UpdateDisplay(); // as the arrows do after each step
}

std::string ProgramTest::Shown() const {
  return FTimer->lbHour->Caption() + ":" + FTimer->lbMin->Caption() + ":" +
         FTimer->lbSec->Caption();
}

std::string ProgramTest::OnScreen() {
  Application->ProcessMessages(); // pending paints
  const TWindowHandle Window = FTimer->Handle();
  auto At = [&](const TLabel* Label) {
    const TRect& Bounds = Label->BoundsRect();
    return Windows().TextAt(Window, {Bounds.Left + 1, Bounds.Bottom - 2});
  };
  return At(FTimer->lbHour) + ":" + At(FTimer->lbMin) + ":" + At(FTimer->lbSec);
}
