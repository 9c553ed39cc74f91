/*
 * Starts the program on the simulated machine, moves its virtual time, and reads back what it
 * shows, stores and calls. Time and messages go together: Wait steps the simulated clock from
 * event to event and has the application process its messages after each step. The helpers that
 * look at pixels or painted text process pending messages first, while Shown reads the captions
 * directly. The call lists are all filtered from the one journal that the simulated platform
 * writes.
 */
#include "ProgramFixture.h"

#include "app/Quiletta.h"
#include "platform/WindowsValues.h"

#include <algorithm>
#include <cstring>

void ProgramTest::Start() {
  StartQuiletta();
  FTimer->Show();
  Application->ProcessMessages();
}

// End is fixed before pending messages run, so any time that passes while they are handled counts
// towards Ms. Wait(0) handles just what is due now.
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

std::string ProgramTest::HoursAndMinutes() const {
  return FTimer->lbHour->Caption() + ":" + FTimer->lbMin->Caption();
}

// Samples one point near each field's lower left corner. It is not scaled, so it fits a window at
// 100 %.
std::string ProgramTest::OnScreen() {
  Application->ProcessMessages(); // pending paints
  const TWindowHandle Window = FTimer->Handle();
  auto At = [&](const TLabel* Label) {
    const TRect& Bounds = Label->BoundsRect();
    return Windows().TextAt(Window, {Bounds.Left + 1, Bounds.Bottom - 2});
  };
  return At(FTimer->lbHour) + ":" + At(FTimer->lbMin) + ":" + At(FTimer->lbSec);
}

TPoint ProgramTest::ScreenPointOf(const TControl& Control, TPoint Local) {
  const TRect& Bounds = Control.BoundsRect();
  const TPoint Client = Windows().Window(Control.Parent().Handle()).ClientOrigin();
  return {Client.X + Bounds.Left + Local.X, Client.Y + Bounds.Top + Local.Y};
}

// The list is held by a shared pointer, so copies of the callback use up the same steps.
void ProgramTest::WhenWaiting(std::vector<std::function<void()>> Steps) {
  auto Left = std::make_shared<std::vector<std::function<void()>>>(std::move(Steps));
  Windows().SetOnIdle([this, Left] {
    if (Left->empty())
      return;
    // The step leaves the list before it runs: it may open a modal loop that goes idle and calls
    // this again, which would otherwise repeat it.
    auto Step = std::move(Left->front());
    Left->erase(Left->begin());
    Step();
  });
}

bool ProgramTest::Shows(const TControl& Control, const TImageList& List, std::int32_t Index) {
  TBitmap Picture;
  List.GetBitmap(Index, Picture);
  return Shows(Control, Picture);
}

// Compares only the area that control and picture share, pixel for pixel and unscaled.
bool ProgramTest::Shows(const TControl& Control, const TBitmap& Picture) {
  Application->ProcessMessages(); // pending paints
  const TSimWindow& Window = Windows().Window(FTimer->Handle());
  const TRect& Bounds = Control.BoundsRect();
  for (std::int32_t Y = 0; Y < std::min(Bounds.Height(), Picture.Height()); ++Y)
    for (std::int32_t X = 0; X < std::min(Bounds.Width(), Picture.Width()); ++X)
      if (Window.PixelAt({Bounds.Left + X, Bounds.Top + Y}) != Picture.Pixel(X, Y))
        return false;
  return true;
}

// A value of another type or size also counts as none.
std::int32_t ProgramTest::SavedInteger(const char* Name) {
  const auto Value = Sim.RegistrySim().Value(Name);
  std::int32_t Number = -999999;
  if (Value && Value->Type == WinValues::RegDword && Value->Data.size() == 4)
    std::memcpy(&Number, Value->Data.data(), 4);
  return Number;
}

// An entry that matches several prefixes is kept once.
std::vector<std::string> ProgramTest::JournalOf(std::initializer_list<std::string_view> Prefixes) {
  std::vector<std::string> Kept;
  for (const std::string& Entry : Sim.Journal().Entries())
    if (std::any_of(Prefixes.begin(), Prefixes.end(),
                    [&](std::string_view Prefix) { return Entry.starts_with(Prefix); }))
      Kept.push_back(Entry);
  return Kept;
}

std::vector<std::string> ProgramTest::LinkCalls() {
  std::vector<std::string> Calls = JournalOf({"link: "});
  for (std::string& Call : Calls)
    Call.erase(0, 6);
  return Calls;
}

// Execution state requests are left out, so they cannot disturb tests that compare the whole list.
// The 7 is the length of "power: ".
std::vector<std::string> TPowerView::Calls() const {
  std::vector<std::string> Calls;
  for (const std::string& Entry : FSim.Journal().Entries())
    if (Entry.starts_with("power: ") && !Entry.starts_with("power: SetThreadExecutionState"))
      Calls.push_back(Entry.substr(7));
  return Calls;
}

int TPowerView::ExecutionStateRequests() const {
  const std::vector<std::string>& Entries = FSim.Journal().Entries();
  return static_cast<int>(
      std::count_if(Entries.begin(), Entries.end(), [](const std::string& Entry) {
        return Entry.starts_with("power: SetThreadExecutionState(");
      }));
}
