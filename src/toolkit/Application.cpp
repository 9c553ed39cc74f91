/*
 * Holds the program's forms and runs its message loop over the platform's window system.
 * Initialize must come before anything that uses Windows(). Run shows the main form, then waits
 * and dispatches until a quit message, such as Terminate posts, sets FTerminated.
 */
#include "toolkit/Application.h"

#include "platform/Platform.h"
#include "platform/WindowsValues.h"

#include <cstdlib>

TApplication* Application = nullptr;

TApplication::TApplication() {
  if (Application != nullptr)
    std::abort(); // one application at a time
  Application = this;
}

TApplication::~TApplication() {
  // The references are cleared while the forms still exist, and Application stays set until forms
  // and components are gone.
  for (const auto& Clear : FFormReferences)
    Clear();
  FForms.clear();
  DestroyComponents();
  Application = nullptr;
}

void TApplication::Initialize() {
  FWindows = &ThePlatform().WindowSystem();
}

TWindowSystem& TApplication::Windows() const {
  if (FWindows == nullptr)
    std::abort(); // used before Initialize
  return *FWindows;
}

TIconHandle TApplication::Icon() {
  if (FIcon == TIconHandle::None)
    FIcon = Windows().LoadIconResource("MAINICON");
  return FIcon;
}

// Hidden forms are left alone; the returned list is what EnableForms takes afterwards.
std::vector<TForm*> TApplication::DisableOtherForms(const TForm& Showing) {
  std::vector<TForm*> Disabled;
  for (TForm* Form : FForms)
    if (Form != &Showing && Form->Visible()) {
      Form->SetEnabled(false);
      Disabled.push_back(Form);
    }
  return Disabled;
}

void TApplication::EnableForms(const std::vector<TForm*>& Forms) {
  for (TForm* Form : Forms)
    Form->SetEnabled(true);
}

void TApplication::Run() {
  if (FMainForm != nullptr)
    ReportErrors([this] { FMainForm->Show(); });
  while (!FTerminated)
    HandleMessage();
}

void TApplication::Terminate() {
  Windows().PostQuit(0);
}

void TApplication::NoteQuit(TDispatchResult Result) {
  if (Result == TDispatchResult::Quit)
    FTerminated = true;
}

void TApplication::HandleMessage() {
  // The wait first, so that a window system can take the message in the call that waits for it.
  Windows().WaitForMessage();
  NoteQuit(Windows().DispatchNext());
}

void TApplication::ProcessMessages() {
  TDispatchResult Result;
  // Empties the queue without waiting, and also stops at a quit, which it notes so that Run ends
  // too.
  do
    Result = Windows().DispatchNext();
  while (Result == TDispatchResult::Dispatched);
  NoteQuit(Result);
}

void TApplication::ShowException(const std::exception& Error) {
  // Before the main form has a window, the box has no owner.
  const TWindowHandle Owner = FMainForm != nullptr && FMainForm->HandleAllocated()
                                  ? FMainForm->Handle()
                                  : TWindowHandle::None;
  Windows().ShowMessageBox(Owner, Error.what(), FTitle, WinValues::MbOk | WinValues::MbIconError);
}
