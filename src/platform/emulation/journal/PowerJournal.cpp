// The journal's lines for the power calls: each call with the arguments that matter to the
// power-off and its outcome ("ok" or "failed"; the shutdown "granted" or "refused").

#include "platform/WindowsValues.h"
#include "platform/emulation/journal/CallJournal.h"

namespace {

// The quotes keep an empty name visible in the line, as "".
std::string Quoted(std::string_view Text) {
  // The parentheses matter: they ask for one quote character, where braces would make a string of
  // the two characters 1 and '"'.
  std::string Result(1, '"');
  Result.append(Text).push_back('"');
  return Result;
}

const char* Outcome(bool Succeeded) {
  return Succeeded ? "ok" : "failed";
}

} // namespace

void TCallJournal::GetCurrentProcess() {
  Add("power: GetCurrentProcess()");
}

// The access mask is written in decimal, so a mask of 0x28 reads "access 40".
void TCallJournal::OpenProcessToken(std::uint32_t DesiredAccess, bool Succeeded) {
  Add("power: OpenProcessToken(current process, access " + std::to_string(DesiredAccess) + ") " +
      Outcome(Succeeded));
}

void TCallJournal::LookupPrivilegeValueA(std::string_view SystemName, std::string_view Name,
                                         bool Succeeded) {
  Add("power: LookupPrivilegeValueA(" + Quoted(SystemName) + ", " + Quoted(Name) + ") " +
      Outcome(Succeeded));
}

// Flattens the call and its privilege record into one line. The token appears only as known or
// bad, not by its value, and of the LUID only the low part is written, so a difference in the high
// part does not show.
void TCallJournal::AdjustTokenPrivileges(bool KnownToken, bool DisableAll,
                                         const TTokenPrivileges& NewState,
                                         std::uint32_t BufferLength, bool ReturnLengthGiven,
                                         bool Succeeded) {
  // The first choice is wrapped in std::string for a plain string on both branches; the later ones
  // are literals appended to the string built so far.
  Add("power: AdjustTokenPrivileges(" + std::string(KnownToken ? "token" : "bad token") +
      ", disable all " + (DisableAll ? "true" : "false") + ", count " +
      std::to_string(NewState.PrivilegeCount) + " luid " + std::to_string(NewState.Luid.LowPart) +
      " attributes " + std::to_string(NewState.Attributes) + ", length " +
      std::to_string(BufferLength) + ", return length " + (ReturnLengthGiven ? "given" : "none") +
      ") " + Outcome(Succeeded));
}

void TCallJournal::ExitWindowsEx(std::uint32_t Flags, std::uint32_t Reason, bool Granted) {
  Add("power: ExitWindowsEx(" + std::to_string(Flags) + ", " + std::to_string(Reason) + ") " +
      (Granted ? "granted" : "refused"));
}

// The two flags are tested one by one, so both together read "continuous, system required". Any
// other bit in Flags leaves no trace in the line.
void TCallJournal::SetThreadExecutionState(std::uint32_t Flags) {
  std::string Entry = "power: SetThreadExecutionState(";
  Entry += (Flags & WinValues::EsContinuous) != 0 ? "continuous" : "once";
  if ((Flags & WinValues::EsSystemRequired) != 0)
    Entry += ", system required";
  Add(Entry + ")");
}
