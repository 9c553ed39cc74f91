#pragma once
// The application object: its title, its forms (the first made is the main form), the message
// loop, and the standard error report.

#include "platform/WindowSystem.h"
#include "toolkit/Component.h"
#include "toolkit/Form.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TApplication : public TComponent {
 public:
  // There is one at a time, reached through the global `Application`.
  TApplication();
  ~TApplication() override;

  // Binds the application to the installed platform.
  void Initialize();
  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Title) { FTitle = Title; }
  // The application's icon: the program's main icon resource, MAINICON.
  TIconHandle Icon();

  // Makes a form of class T owned by the application into `Reference`, which the application
  // clears when it destroys the form; the first form made becomes the main form.
  template <class T>
  void CreateForm(T*& Reference) {
    T* Form = Adopt(std::make_unique<T>());
    FForms.push_back(Form);
    Reference = Form;
    FFormReferences.push_back([&Reference] { Reference = nullptr; });
    Form->DoCreate();
    if (FMainForm == nullptr)
      FMainForm = Form;
  }
  TForm* MainForm() const { return FMainForm; }

  // For a modal showing: disables the other visible forms and gives them back, to be enabled
  // again when it ends.
  std::vector<TForm*> DisableOtherForms(const TForm& Showing);
  void EnableForms(const std::vector<TForm*>& Forms);

  // Shows the main form, then handles messages until the application terminates.
  void Run();
  // Ends the message loop once the messages already waiting have been handled.
  void Terminate();
  bool Terminated() const { return FTerminated; }
  // Handles one message, waiting for it first when none is waiting.
  void HandleMessage();
  // Handles every message that waits, and returns.
  void ProcessMessages();

  // The standard error report: a message box with the error icon, the title as its caption and
  // the error's message as its text.
  void ShowException(const std::exception& Error);

 private:
  TWindowSystem& Windows() const;
  // The loop ends once the quit message has been taken.
  void NoteQuit(TDispatchResult Result);

  TWindowSystem* FWindows = nullptr; // the installed platform's, from Initialize on
  std::string FTitle;
  TIconHandle FIcon = TIconHandle::None; // loaded when first asked for
  TForm* FMainForm = nullptr;
  std::vector<TForm*> FForms; // owned as components, in the order made
  bool FTerminated = false;
  std::vector<std::function<void()>> FFormReferences;
};

extern TApplication* Application;

// Runs a handler so that an error escaping it is reported and the program goes on.
template <class F>
void ReportErrors(F&& Handler) {
  try {
    Handler();
  } catch (const std::exception& Error) {
    Application->ShowException(Error);
  }
}
