// The emulated notification icons' record on the simulated tray: what a modify's flags change,
// what the tray is given to show, and the callbacks that a record without a message goes without.

#include "platform/WindowsValues.h"
#include "platform/emulation/EmulatedNotifyIcons.h"
#include "platform/sim/SimPlatform.h"
#include "support/TrayCallbacks.h"
#include "support/TrayRecord.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace WinValues;
// Records carry this message by default and Client is made with it, so the two agree unless a case
// passes another.
constexpr std::uint32_t CallbackMessage = 34567;

class NotifyIconRecordTest : public testing::Test {
 protected:
  // Record copies the window's handle, so the window has to exist before a test builds its first
  // record.
  void SetUp() override {
    Window = Windows.CreateTopWindow({}, Client);
    Main = Windows.LoadIconResource("MAINICON");
    Form = Windows.LoadIconResource("FORMICON");
  }
  // Fills in icon, tip and message whatever Flags says, so a test can tell whether the shell
  // ignores the fields that are not flagged.
  TNotifyIconData Record(std::uint32_t Flags, TIconHandle Icon, const char* Tip,
                         std::uint32_t Message = CallbackMessage) const {
    TNotifyIconData Data = TrayRecord(Window, Message, Icon);
    Data.uFlags = Flags;
    // The template's own tip is cleared first, or its tail would follow a shorter one. Tip must
    // fit szTip with room for the terminator, since its whole length is copied.
    std::fill(std::begin(Data.szTip), std::end(Data.szTip), '\0');
    std::copy_n(Tip, std::char_traits<char>::length(Tip), Data.szTip);
    return Data;
  }
  // Drains the window's queue after the click, then empties Received, so a second call returns
  // only the callbacks of its own click.
  std::vector<std::uint32_t> ClickedRight() {
    Host.Click(TTrayClick::Right);
    while (Windows.DispatchNext() == TDispatchResult::Dispatched) {
    }
    return std::exchange(Client.Received, {});
  }

  // Declared in order of need: Windows writes to Journal, and Tray uses Windows, Host and Journal.
  TCallJournal Journal;
  TSimWindowSystem Windows{Journal};
  TSimTrayHost Host;
  TEmulatedNotifyIcons Tray{Windows, Host, Windows.Icons(), &Journal};
  TTrayCallbacks Client{CallbackMessage};
  TWindowHandle Window = TWindowHandle::None;
  TIconHandle Main = TIconHandle::None, Form = TIconHandle::None;
};

TEST_F(NotifyIconRecordTest, AModifyChangesWhatItsFlagsNameAndTheTrayShowsIt) {
  ASSERT_TRUE(Tray.ShellNotifyIconA(NimAdd, Record(NifMessage | NifIcon | NifTip, Main, "One")));
  // No case below touches the menu text, so "Start" must survive each modify.
  Tray.SetMenuText(Record(0, {}, ""), "Start");
  // The first four fields make up the modify; Held is what the shell should hold afterwards.
  struct TCase {
    std::uint32_t Flags;
    TIconHandle Icon;
    const char* Tip;
    std::uint32_t Message;
    TShellIcon Held;
  };
  // Each modify names another icon, tip and message than the shell holds; only the flagged ones
  // are taken.
  const TCase Cases[] = {
      {NifTip, Form, "Two", 40000, {Main, "Two", CallbackMessage, "Start"}},
      {NifIcon, Form, "Three", 40000, {Form, "Two", CallbackMessage, "Start"}},
      {NifMessage, Main, "Three", 40000, {Form, "Two", 40000, "Start"}},
      {0, Main, "Three", CallbackMessage, {Form, "Two", 40000, "Start"}},
  };
  // The cases build on each other and must keep their order: the tip "Two" from the first is still
  // expected in the last, whose flags are 0 and whose other values must all be ignored.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Flags);
    ASSERT_TRUE(
        Tray.ShellNotifyIconA(NimModify, Record(Case.Flags, Case.Icon, Case.Tip, Case.Message)));
    const std::optional<TShellIcon> Held = Tray.Icon(Window);
    ASSERT_TRUE(Held);
    EXPECT_EQ(Held->Icon, Case.Held.Icon);
    EXPECT_EQ(Held->Tip, Case.Held.Tip);
    EXPECT_EQ(Held->CallbackMessage, Case.Held.CallbackMessage);
    ASSERT_TRUE(Host.Shown());
    EXPECT_EQ(Host.Shown()->Tip, Case.Held.Tip);
    EXPECT_EQ(Host.Shown()->MenuText, "Start");
  }
  // A record of another size is none the shell takes.
  TNotifyIconData Longer = Record(NifTip, Form, "Three");
  // A refused modify is still journalled with the record's own values, tip "Three" and message
  // 34567, while the tray goes on showing "Two".
  Longer.cbSize += 4;
  EXPECT_FALSE(Tray.ShellNotifyIconA(NimModify, Longer));
  EXPECT_EQ(Host.Shown()->Tip, "Two");
  EXPECT_EQ(Journal.Entries().back(),
            R"(tray: modify id 0 flags 4 message 34567 icon FORMICON tip "Three" refused)");
}

TEST_F(NotifyIconRecordTest, AnIconWithoutACallbackMessageSendsNoCallbacks) {
  // The record does contain the callback message, but without NifMessage it is not registered. The
  // modify below registers it, and the same click then yields a press and a release.
  ASSERT_TRUE(Tray.ShellNotifyIconA(NimAdd, Record(NifIcon | NifTip, Main, "One")));
  EXPECT_TRUE(ClickedRight().empty());
  ASSERT_TRUE(Tray.ShellNotifyIconA(NimModify, Record(NifMessage, Main, "One")));
  EXPECT_EQ(ClickedRight(), (std::vector<std::uint32_t>{WmRButtonDown, WmRButtonUp}));
}

} // namespace
