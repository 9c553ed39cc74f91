// The close confirmation and the about box: what they show, how they are answered, and what
// the countdown does meanwhile.

#include "ProgramFixture.h"
#include "app/Quiletta.h"
#include "dialogs/AboutBox.h"
#include "dialogs/AboutTexts.h"
#include "dialogs/CloseDialog.h"
#include "mainwindow/SkinImages.h"
#include "platform/WindowsValues.h"

namespace {

using namespace WinValues;

// Drives the close question and the about box through simulated clicks, keys and clock time, then
// checks window state, the countdown, stored settings and link calls. Both dialogs are modal: the
// click that opens one does not return until it has closed. A test therefore queues its steps with
// WhenWaiting first, clicks the zone on the main window next, and checks the outcome last. Steps
// act inside the dialog's loop, and a delayed answer is put on the simulated clock with At. The
// program's forms are shared globals, set up by Start or RunQuiletta.
class DialogsTest : public ProgramTest {
 protected:
  // Pumps the messages itself, so a click that opens a dialog runs the whole dialog in here. Steps
  // queued after this call would come too late to answer it.
  void ClickZone(const TControl& Zone, TMouseButton Button = TMouseButton::Left) {
    Windows().Click(ScreenPointOf(Zone, {4, 4}), Button);
    Application->ProcessMessages();
  }
  // Does not pump messages, unlike ClickZone: it is used from steps, where the dialog's own loop
  // is running and delivers the click.
  void Click(const TControl& Control) { Windows().Click(ScreenPointOf(Control, {5, 5})); }
  void Key(TKey Key, TShiftState Modifiers = {}) { Windows().PressKey(Key, Modifiers); }
  // Counts from the program's starting time of 00:01:00, which is why two ticks later the tests
  // expect 00:00:58.
  void StartCounting() {
    Start();
    FTimer->Timer1->SetEnabled(true);
  }
};

TEST_F(DialogsTest, WithThePromptOffTheCloseButtonClosesAtOnce) {
  Start();
  FTimer->FClosePrompt = false;
  ClickZone(*FTimer->lbClose, TMouseButton::Middle); // any button
  EXPECT_TRUE(Ended());
  // Stronger than a check for invisibility: the dialog's window was not even created.
  EXPECT_FALSE(DlgClose->HandleAllocated()); // never shown
  EXPECT_TRUE(Power().Calls().empty());
}

TEST_F(DialogsTest, BothDialogsHaveTheOrdinaryDialogFrame) {
  Start();
  for (TForm* Dialog : {static_cast<TForm*>(DlgClose), static_cast<TForm*>(frmAbout)}) {
    const TSimWindow& Window = Windows().Window(Dialog->Handle());
    EXPECT_EQ(Window.Options.Owner, FTimer->Handle()); // and so no taskbar button
    // Borders of 3 pixels and a caption of 19, not a tool window's small one.
    const TRect& Outer = Window.Options.Bounds;
    // The client area starts below the top border and the caption, 3 + 19 = 22. The height lost is
    // that plus the bottom border, 25, and the width lost is two borders, 6.
    EXPECT_EQ(Window.ClientOrigin(), (TPoint{Outer.Left + 3, Outer.Top + 22})) << Dialog->Caption();
    EXPECT_EQ(Outer.Width() - Window.ClientRect().Width(), 6) << Dialog->Caption();
    EXPECT_EQ(Outer.Height() - Window.ClientRect().Height(), 25) << Dialog->Caption();
  }
}

TEST_F(DialogsTest, TheCloseDialogShowsItsMessageCentredWithYesFocused) {
  Start();
  const TDlgClose* Dialog = DlgClose;
  // The checks sit in a step that runs only if the dialog opens. Without this flag the test would
  // pass with none of them made.
  bool Seen = false;
  WhenWaiting({[&] {
    Seen = true;
    const TSimWindow& Window = Windows().Window(DlgClose->Handle());
    EXPECT_TRUE(Window.Visible);
    EXPECT_EQ(Window.Options.Caption, "Cerrar Quiletta");
    EXPECT_EQ(Window.Options.Frame, TWindowFrame::Dialog);
    EXPECT_EQ(Window.ClientRect().Width(), 363);
    EXPECT_EQ(Window.ClientRect().Height(), 131);
    const TRect Bounds = Window.Options.Bounds;
    // Halves are cut to whole pixels: a client of 363 by 131 in this frame is 369 by 156 outside,
    // so Left is 655 / 2 = 327 and Top is 612 / 2 = 306.
    EXPECT_EQ(Bounds.Left, (1024 - Bounds.Width()) / 2);
    EXPECT_EQ(Bounds.Top, (768 - Bounds.Height()) / 2);
    EXPECT_EQ(Windows().FocusWindow(), DlgClose->Handle());
    EXPECT_FALSE(Windows().IsEnabled(FTimer->Handle())); // modal
    EXPECT_EQ(Windows().TextAt(DlgClose->Handle(), {40, 25}),
              "¿Seguro deseas cerrar? Ten en cuenta que Quiletta no podrá  apagar "
              "automáticamente una vez cerrado.");
    EXPECT_EQ(Dialog->btnYes->Caption(), "&Sí");
    EXPECT_EQ(Dialog->btnNo->Caption(), "&Cancelar");
    EXPECT_EQ(Dialog->cbOmitir->Caption(), "&No mostrar este mensaje otra vez");
    EXPECT_EQ(Dialog->ActiveControl(), Dialog->btnYes);
    // The focus rectangle drawn over the caption leaves it there.
    const TRect Yes = Dialog->btnYes->BoundsRect();
    EXPECT_EQ(Windows().TextAt(DlgClose->Handle(),
                               {Yes.Left + Yes.Width() / 2 + 8, Yes.Top + Yes.Height() / 2}),
              "&Sí");
    EXPECT_TRUE(Dialog->btnYes->Look().Default);
    EXPECT_FALSE(Dialog->cbOmitir->Checked());
    // The step has to answer the dialog, or the ClickZone below would not return.
    Key(TKey::Escape);
  }});
  ClickZone(*FTimer->lbClose);
  EXPECT_TRUE(Seen);
  EXPECT_FALSE(DlgClose->Visible());
  EXPECT_TRUE(Windows().IsEnabled(FTimer->Handle()));
  EXPECT_FALSE(Ended());
}

TEST_F(DialogsTest, CancellingLetsTheCountdownGoOnFromWhereItPausedAndAsksAgain) {
  StartCounting();
  Ticks(2); // 00:00:58
  // The dialog stays open five seconds; the countdown stands still meanwhile.
  WhenWaiting({[&] { Windows().At(Windows().Now() + 5000, [&] { Click(*DlgClose->btnNo); }); }});
  // Returns five simulated seconds later. Had the timer gone on during the question, the display
  // would show 00:00:53 here.
  ClickZone(*FTimer->lbClose, TMouseButton::Right);
  EXPECT_EQ(Shown(), "00:00:58");
  EXPECT_TRUE(FTimer->Timer1->Enabled());
  EXPECT_TRUE(FTimer->FClosePrompt);
  Ticks(1);
  EXPECT_EQ(Shown(), "00:00:57");
  // Asked again: answered by the dialog's close box this time, which is Cancel too.
  WhenWaiting({[&] { Windows().RequestClose(DlgClose->Handle()); }});
  ClickZone(*FTimer->lbClose);
  EXPECT_FALSE(Ended());
  EXPECT_TRUE(FTimer->Timer1->Enabled());
}

// The window manager's close of the main window while the question is open (its title bar's
// close, a pager's, Alt+F4 on it): the main window is disabled, and nothing closes; the
// question's own answer still decides.
TEST_F(DialogsTest, TheMainWindowsCloseWhileAskedIsIgnoredAndTheAnswerDecides) {
  StartCounting();
  // Cancel has to come first: the Yes round ends the program, and there would be no main window
  // left to ask again.
  for (const bool Yes : {false, true}) {
    SCOPED_TRACE(Yes ? "then yes" : "then cancel");
    WhenWaiting({[&] {
      Windows().RequestClose(FTimer->Handle());
      // The answer comes a second after the close request, so a request that was going to close
      // anything has had time to do so before the checks.
      Windows().At(Windows().Now() + 1000, [&] {
        EXPECT_FALSE(Ended());
        EXPECT_TRUE(DlgClose->Visible());
        Click(Yes ? *DlgClose->btnYes : *DlgClose->btnNo);
      });
    }});
    ClickZone(*FTimer->lbClose);
    EXPECT_FALSE(DlgClose->Visible());
    EXPECT_EQ(Ended(), Yes);
    EXPECT_TRUE(Yes || FTimer->Timer1->Enabled()) << "the countdown goes on after a cancel";
  }
}

// The counterpart of the cancel test above: a cancel restores the timer's earlier state and does
// not simply switch it on.
TEST_F(DialogsTest, AStoppedCountdownStaysStoppedAfterACancel) {
  Start();
  WhenWaiting({[&] { Key(TKey::Escape); }});
  ClickZone(*FTimer->lbClose);
  EXPECT_FALSE(FTimer->Timer1->Enabled());
}

TEST_F(DialogsTest, ATickedBoxAndCancelMakeTheNextCloseImmediateAndAreStored) {
  Sim.RegistrySim().Create();
  StartCounting();
  // Two steps, so that the box is ticked before Alt+C, the accelerator of &Cancelar, closes the
  // dialog. The tick counts although the answer is Cancel.
  WhenWaiting({[&] { Click(*DlgClose->cbOmitir); }, [&] { Key(TKey::C, {.Alt = true}); }});
  ClickZone(*FTimer->lbClose);
  EXPECT_FALSE(Ended());
  EXPECT_FALSE(FTimer->FClosePrompt);
  EXPECT_TRUE(FTimer->Timer1->Enabled());
  ClickZone(*FTimer->lbClose); // no dialog now
  EXPECT_TRUE(Ended());
  EXPECT_EQ(SavedInteger("ClosePromt"), 0);
  EXPECT_TRUE(Power().Calls().empty());
}

// The tray icon's right button while the close question is open: the countdown stays held, and
// each toggle changes what the question's end resumes, which the on/off picture and the tray
// icon show at once; a confirmed close ends the program as ever.
struct TToggleWhileAsked {
  bool Running;   // when the close button was pressed
  int Toggles;    // from the tray while the question is open
  bool Confirmed; // answered Yes, or Cancel
};

class CloseQuestionToggleTest : public DialogsTest,
                                public ::testing::WithParamInterface<TToggleWhileAsked> {
 protected:
  // Reads the picture and not the timer, because the two differ while the question is open: the
  // timer is held, yet the picture shows what will resume.
  bool ShowsRunning() { return Shows(*FTimer->Image2, *FTimer->OnOffbuttons, OnOffImage::Running); }
  // A missing icon gives "gone", so a comparison fails with a readable text instead of reading an
  // empty optional.
  std::string TrayIcon() {
    const auto Icon = Sim.NotifyIcons().Icon(FTimer->Handle());
    return Icon ? Windows().IconName(Icon->Icon) : "gone";
  }
};

TEST_P(CloseQuestionToggleTest, ThePicturesTellWhatTheQuestionsEndDoes) {
  const auto [Running, Toggles, Confirmed] = GetParam();
  // An odd number of toggles flips the state and an even number restores it. Running with one
  // toggle gives true != true, so it stays stopped; stopped with one gives false != true, so it
  // starts.
  const bool Resumes = Running != (Toggles % 2 == 1);
  Start();
  if (Running) {
    // Started from the on/off zone and not by setting the timer, so the picture and tray icon
    // checked below come from the program's own start.
    Windows().Click(ScreenPointOf(*FTimer->lbOnOff, {33, 33}));
    Ticks(2); // 00:00:58
  }
  bool Asked = false;
  const auto Check = [&] {
    Asked = true;
    EXPECT_FALSE(FTimer->Timer1->Enabled()); // held while the question is open
    EXPECT_EQ(ShowsRunning(), Resumes);
    EXPECT_EQ(TrayIcon(), Resumes ? "FORMICON" : "MAINICON");
    // The menu names the action on offer, the opposite of the state: "Stop" when the countdown is
    // going to resume.
    EXPECT_EQ(Sim.NotifyIcons().Icon(FTimer->Handle())->MenuText, Resumes ? "Stop" : "Start");
  };
  // The question stays open three seconds, which take nothing off the countdown.
  WhenWaiting({[&] {
    for (int Toggle = 0; Toggle < Toggles; ++Toggle)
      Sim.Tray().Click(TTrayClick::Right);
    // Looks at one second and answers at three, so the toggles have been handled before the look
    // and the question is still open during it.
    Windows().At(Windows().Now() + 1000, Check);
    Windows().At(Windows().Now() + 3000, [&] { Key(Confirmed ? TKey::Enter : TKey::Escape); });
  }});
  ClickZone(*FTimer->lbClose);
  // Fatal, since the checks below mean nothing if the question never opened.
  ASSERT_TRUE(Asked);
  if (Confirmed) {
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(Power().Calls().empty());
    EXPECT_EQ(Sim.Tray().Count(), 0u);
    // After a Yes the program has ended, so there is no countdown left to examine.
    return;
  }
  EXPECT_FALSE(Ended());
  EXPECT_EQ(FTimer->Timer1->Enabled(), Resumes);
  EXPECT_EQ(ShowsRunning(), Resumes);
  EXPECT_EQ(TrayIcon(), Resumes ? "FORMICON" : "MAINICON");
  EXPECT_EQ(Power().SystemKeptAwake(), Resumes);
  const std::string Before = Shown();
  // The three seconds left no mark: a countdown that had kept running would show 00:00:55 instead
  // of 00:00:58.
  EXPECT_EQ(Before, Running ? "00:00:58" : "00:01:00");
  Ticks(1);
  EXPECT_EQ(Shown() != Before, Resumes);
}

// Crosses both states, three toggle counts and both answers into 2 * 3 * 2 = 12 cases. Two toggles
// are there to show that the second undoes the first.
INSTANTIATE_TEST_SUITE_P(StatesTogglesAndAnswers, CloseQuestionToggleTest, ::testing::ValuesIn([] {
                           std::vector<TToggleWhileAsked> Cases;
                           for (const bool Running : {false, true})
                             for (const int Toggles : {0, 1, 2})
                               for (const bool Confirmed : {false, true})
                                 Cases.push_back({Running, Toggles, Confirmed});
                           return Cases;
                         }()),
                         [](const ::testing::TestParamInfo<TToggleWhileAsked>& Info) {
                           // The names must be unique and free of punctuation for GoogleTest, as
                           // in Running1TogglesCancel. The leading std::string is needed because
                           // two character pointers cannot be added.
                           return std::string(Info.param.Running ? "Running" : "Stopped") +
                                  std::to_string(Info.param.Toggles) + "Toggles" +
                                  (Info.param.Confirmed ? "Yes" : "Cancel");
                         });

// Here the choice is stored by the same close that made it; the cancel case above needs a second
// close to end the program.
TEST_F(DialogsTest, YesWithTheBoxTickedClosesAndStoresTheChoice) {
  Sim.RegistrySim().Create();
  StartCounting();
  // The keyboard: Tab twice to the box, Space ticks it, Alt+S is Yes.
  WhenWaiting({[&] { Key(TKey::Tab); }, [&] { Key(TKey::Tab); },
               [&] {
                 EXPECT_EQ(DlgClose->ActiveControl(), DlgClose->cbOmitir);
                 Key(TKey::Space);
               },
               [&] { Key(TKey::S, {.Alt = true}); }});
  ClickZone(*FTimer->lbClose);
  EXPECT_TRUE(Ended());
  EXPECT_EQ(SavedInteger("ClosePromt"), 0);
  EXPECT_TRUE(Power().Calls().empty()); // a close by the user never powers off
}

TEST_F(DialogsTest, EnterIsYesAndTheBoxsAcceleratorTicksWithoutClosing) {
  Start();
  // N works without Alt here, with the focus on a button. Each key is its own step, so its effect
  // can be checked in the next one.
  WhenWaiting({[&] { Key(TKey::N); },
               [&] {
                 EXPECT_TRUE(DlgClose->cbOmitir->Checked());
                 EXPECT_TRUE(DlgClose->Visible());
                 Key(TKey::N); // and unticks
               },
               [&] { Key(TKey::Enter); }});
  ClickZone(*FTimer->lbClose);
  EXPECT_TRUE(Ended());
  // The box was ticked and unticked again, so Yes leaves the prompt on.
  EXPECT_TRUE(FTimer->FClosePrompt);
}

TEST_F(DialogsTest, TheAboutBoxShowsItsTextsAtItsPlace) {
  Start();
  WhenWaiting({[&] {
    const TSimWindow& Window = Windows().Window(frmAbout->Handle());
    EXPECT_EQ(Window.Options.Caption, "Acerca de Quiletta");
    // A fixed place, not the centre as for the close question: centred, this box of 384 + 6 = 390
    // pixels would have its left edge at 317.
    EXPECT_EQ(Window.Options.Bounds.Left, 234);
    EXPECT_EQ(Window.Options.Bounds.Top, 187);
    EXPECT_EQ(Window.ClientRect().Width(), 384);
    EXPECT_EQ(Window.ClientRect().Height(), 183);
    EXPECT_EQ(Window.Options.Owner, FTimer->Handle()); // it stays in front of the main window
    for (const TLabel* Label :
         {frmAbout->lbName, frmAbout->lbCopyRight, frmAbout->lbLink, frmAbout->lbContact}) {
      const TRect& Bounds = Label->BoundsRect();
      // Probes one pixel inside each label's corner, so it checks what was painted there and not
      // only the caption property.
      EXPECT_EQ(Windows().TextAt(frmAbout->Handle(), {Bounds.Left + 1, Bounds.Top + 1}),
                Label->Caption());
    }
    EXPECT_EQ(frmAbout->lbName->Caption(), "Quiletta 1.11 (temporizador de apagado automático)");
    // rfind from position 0 can match only at the start, so this tests the beginning of the
    // caption and leaves the rest open.
    EXPECT_EQ(frmAbout->lbContact->Caption().rfind("contáctenos por email en ", 0), 0u);
    EXPECT_EQ(frmAbout->lbLink->Font().Color, (TColor{128, 0, 0}));
    EXPECT_EQ(frmAbout->BitBtn1->Caption(), "OK");
    Key(TKey::Enter);
  }});
  ClickZone(*FTimer->lbAbout);
  EXPECT_FALSE(frmAbout->Visible());
}

TEST_F(DialogsTest, TheLinkUnderlinesUnderThePointerAndOpensOnEachClick) {
  Start();
  const std::string Opened = std::string("HyperLink(") + AboutTexts::WebAddress + ")";
  WhenWaiting({[&] {
                 Windows().MovePointer(ScreenPointOf(*frmAbout->lbLink, {3, 3}));
                 // The pointer's move has to be delivered before the underline can be checked
                 // within the same step.
                 Application->ProcessMessages();
                 EXPECT_TRUE(frmAbout->lbLink->Font().Underline);
                 Click(*frmAbout->lbLink);
               },
               [&] { Click(*frmAbout->lbLink); },
               [&] {
                 EXPECT_TRUE(frmAbout->Visible()); // the box stays open
                 EXPECT_EQ(LinkCalls(), (std::vector<std::string>{Opened, Opened}));
                 Windows().MovePointer(ScreenPointOf(*frmAbout->BitBtn1, {10, 10}));
                 Application->ProcessMessages();
                 EXPECT_FALSE(frmAbout->lbLink->Font().Underline);
                 Click(*frmAbout->BitBtn1);
               }});
  ClickZone(*FTimer->lbAbout);
  // The exact list shows one call for each click and the library's end once, after them, when the
  // box closes.
  EXPECT_EQ(LinkCalls(), (std::vector<std::string>{Opened, Opened, "CloseHyperLink()"}));
  const std::string Address = std::string("https://") + AboutTexts::WebAddress;
  EXPECT_EQ(Sim.Browser().Opened(), (std::vector<std::string>{Address, Address}));
}

TEST_F(DialogsTest, ClosingTheAboutBoxWithoutTheLinkOnlyEndsTheLinkLibrary) {
  Start();
  WhenWaiting({[&] { Windows().RequestClose(frmAbout->Handle()); }});
  ClickZone(*FTimer->lbAbout);
  EXPECT_EQ(LinkCalls(), (std::vector<std::string>{"CloseHyperLink()"}));
  // It is hidden, not destroyed, and opens again.
  WhenWaiting({[&] { Key(TKey::Enter); }});
  ClickZone(*FTimer->lbAbout);
  // The second call is another CloseHyperLink(): the library is ended at each closing of the box,
  // not just the first.
  EXPECT_EQ(LinkCalls().size(), 2u);
}

TEST_F(DialogsTest, TheCountdownExpiresWithTheAboutBoxOpen) {
  // Scheduled before the run, because RunQuiletta returns only when the program has ended. No step
  // answers the about box, so the expiry itself has to get past its modal loop.
  Windows().At(1000, [this] {
    SetTime(0, 0, 3);
    FTimer->Timer1->SetEnabled(true);
    Windows().Click(ScreenPointOf(*FTimer->lbAbout, {4, 4}));
  });
  RunQuiletta();
  // Started at 1000, the ticks at 2000, 3000 and 4000 bring three seconds down to zero, and the
  // one at 5000 expires. Unlike the close question, the about box does not hold the countdown.
  EXPECT_EQ(Windows().Now(), 1000u + 4000);
  EXPECT_TRUE(FTimer->FShutdownPending);
  EXPECT_EQ(Power().ShutdownsStarted(), 1);
  EXPECT_FALSE(frmAbout->Visible());
}

} // namespace
