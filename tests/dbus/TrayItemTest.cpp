// The tray icon on a private session bus: the emulated notification icons over it, driven
// through the program's record, a stand-in watcher and tray host on a second connection of the
// test's own, and the simulated window system receiving what the clicks post. The test's loop
// processes the item's connection as the message wait does, through its wait source: when its
// descriptor is ready or its deadline has come.

#include "mainwindow/art/Artwork.h"
#include "platform/WindowsValues.h"
#include "platform/emulation/EmulatedNotifyIcons.h"
#include "platform/emulation/IconImage.h"
#include "platform/emulation/IconResources.h"
#include "platform/linux/LinuxTrayIcon.h"
#include "platform/linux/MonotonicClock.h"
#include "platform/linux/SdBusRefs.h"
#include "platform/sim/SimWindowSystem.h"
#include "support/QuietWindowClient.h"
#include "support/TrayRecord.h"

#include "SilentBus.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace WinValues;
// The number ties the two ends together: Record() puts it in the tray record as the callback
// message, and TTrayWindow keeps only messages that carry it.
constexpr std::uint32_t CallbackMessage = 34567;
constexpr const char* ItemPath = "/StatusNotifierItem";
constexpr const char* ItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* MenuInterface = "com.canonical.dbusmenu";
constexpr const char* WatcherName = "org.kde.StatusNotifierWatcher";

// Stands in for the message wait's list of sources. It holds borrowed pointers and runs nothing by
// itself; PumpUntil polls and processes what is listed here.
class TTestWaits : public TWaitSources {
 public:
  void AddWaitSource(TWaitSource& Source) override { Sources.push_back(&Source); }
  void RemoveWaitSource(TWaitSource& Source) override { std::erase(Sources, &Source); }
  std::vector<TWaitSource*> Sources;
};

// The tray callbacks that reach the window, as (wParam, pointer message).
class TTrayWindow : public TQuietWindowClient {
 public:
  bool RawMessage(TWindowMessage& Message) override {
    // Other messages to the window are left out, so Posted() compares tray callbacks alone. The
    // cast keeps the low 32 bits of LParam.
    if (Message.Msg == CallbackMessage)
      Received.emplace_back(Message.WParam, static_cast<std::uint32_t>(Message.LParam));
    return true;
  }

  std::vector<std::pair<std::uintptr_t, std::uint32_t>> Received;
};

// The session bus at another address while it lives.
class TSessionBusAt {
 public:
  // The old address is copied into a string before setenv runs, since the pointer from getenv may
  // not outlive the change. The variable must be set beforehand: SetUp has checked that.
  explicit TSessionBusAt(const std::string& Address)
      : FBefore(std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
    setenv("DBUS_SESSION_BUS_ADDRESS", Address.c_str(), 1);
  }
  ~TSessionBusAt() { setenv("DBUS_SESSION_BUS_ADDRESS", FBefore.c_str(), 1); }
  // A copy would put the old address back a second time, when its own life ends.
  TSessionBusAt(const TSessionBusAt&) = delete;
  TSessionBusAt& operator=(const TSessionBusAt&) = delete;

 private:
  std::string FBefore;
};

using TPixels = std::vector<std::uint8_t>;
// One picture as read from the bus: Argb holds four bytes a pixel, in the order A, R, G, B, so a
// 16 by 16 picture has 1024.
struct TPixmap {
  std::int32_t Width, Height;
  TPixels Argb;
};

// Plays both sides of the bus in one thread. FHost is the watcher's and tray host's connection,
// while Tray works through Host and its wait source in Waits. The item answers only while
// PumpUntil runs, so a blocking call to it from here would stall; blocking calls to the bus daemon
// itself are fine.
class TrayItemTest : public testing::Test {
 protected:
  void SetUp() override {
    // Only ever the private bus that with-session-bus.sh started for this run.
    const char* Private = std::getenv("QUILETTA_PRIVATE_BUS");
    const char* Session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const char* System = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    // The pointers are tested first, because a std::string must not be built from null. A failed
    // assertion here keeps the test's body from running, so nothing reaches a desktop's real bus.
    ASSERT_TRUE(Private && Session && System && std::string(Private) == Session &&
                std::string(Private) == System)
        << "run through tests/dbus/with-session-bus.sh";
    sd_bus* Bus = nullptr;
    ASSERT_GE(sd_bus_open_user(&Bus), 0);
    FHost.reset(Bus);
    sd_bus_slot* Slot = nullptr;
    // Sender, path and member are null, so the match is by interface alone: the item's bus name is
    // not known yet when the tests begin.
    ASSERT_GE(
        sd_bus_match_signal(Bus, &Slot, nullptr, nullptr, ItemInterface, nullptr, OnSignal, this),
        0);
    // The slot gets its owner before the next call writes over the same pointer.
    FItemSignals.reset(Slot);
    ASSERT_GE(
        sd_bus_match_signal(Bus, &Slot, nullptr, nullptr, MenuInterface, nullptr, OnSignal, this),
        0);
    FMenuSignals.reset(Slot);
    FWindow = Windows.CreateTopWindow({}, Window);
  }

  // The stand-in watcher takes the well-known name and records what registers with it, refusing
  // the first `Refusals` requests.
  void StartWatcher(int Refusals = 0) {
    // Set before the name is taken, so the count is in place when the first request arrives.
    FRefusals = Refusals;
    // Static because sd-bus keeps a pointer to the table instead of copying it; it has to outlive
    // the slot.
    static const sd_bus_vtable Table[] = {
        SD_BUS_VTABLE_START(0), SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", OnRegister, 0),
        SD_BUS_VTABLE_END};
    sd_bus_slot* Slot = nullptr;
    // The object is there before the name is requested, so whoever reacts to the name's appearance
    // finds a method to call.
    ASSERT_GE(sd_bus_add_object_vtable(FHost.get(), &Slot, "/StatusNotifierWatcher", WatcherName,
                                       Table, this),
              0);
    FWatcher.reset(Slot);
    ASSERT_GE(sd_bus_request_name(FHost.get(), WatcherName, 0), 0);
  }

  // Runs inside sd_bus_process on FHost. Refused requests are recorded as well, with their time of
  // arrival. With StartWatcher(2) the count goes 2, 1, 0 over two error replies, and the third
  // request gets the empty reply that accepts it.
  static int OnRegister(sd_bus_message* Call, void* UserData, sd_bus_error* Error) {
    auto& Test = *static_cast<TrayItemTest*>(UserData);
    // Name points into the message, so it is copied into Registered while the message is alive.
    const char* Name = nullptr;
    if (sd_bus_message_read(Call, "s", &Name) >= 0)
      Test.Registered.emplace_back(Name);
    Test.RegisteredAt.push_back(std::chrono::steady_clock::now());
    if (Test.FRefusals > 0) {
      --Test.FRefusals;
      // Returns a negative value with Error filled in, which makes sd-bus send that error as the
      // reply.
      return sd_bus_error_set(Error, "org.example.Refused", "Not now");
    }
    return sd_bus_reply_method_return(Call, "");
  }
  // The watcher's name changes owner: given up and taken again.
  void RestartWatcher() {
    // Both calls block on the bus daemon only, so no pumping is needed between them. The object
    // stays published throughout, and the same handler answers the new registration.
    ASSERT_GE(sd_bus_release_name(FHost.get(), WatcherName), 0);
    ASSERT_GE(sd_bus_request_name(FHost.get(), WatcherName, 0), 0);
  }

  static int OnSignal(sd_bus_message* Signal, void* UserData, sd_bus_error*) {
    // Signals of the item's and the menu's interface go into one list by member name alone;
    // SignalCount tells them apart by that name.
    static_cast<TrayItemTest*>(UserData)->Signals.emplace_back(sd_bus_message_get_member(Signal));
    return 0;
  }

  TNotifyIconData Record(const char* Icon = "MAINICON") const {
    return TrayRecord(FWindow, CallbackMessage, Icons.Load(Icon));
  }

  // Runs both connections until `Done` holds, for at most five seconds.
  bool PumpUntil(const std::function<bool()>& Done) {
    // Each round processes the item's sources, drains the host's connection, asks Done and only
    // then sleeps. The first round has no sources yet, so it processes the host alone, and a
    // condition that already holds returns without a poll.
    const auto Until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::vector<pollfd> Fds;
    std::vector<TWaitSource*> Sources;
    while (true) {
      // As the message wait does: what is ready, and what is due.
      const std::uint64_t Now = MonotonicMs();
      for (std::size_t I = 0; I < Sources.size(); ++I) {
        // Only the pointer's value is compared here. A source that has been taken off the list may
        // be gone and must not be called.
        if (std::ranges::count(Waits.Sources, Sources[I]) == 0)
          continue; // removed meanwhile
        const std::optional<std::uint64_t> Due = Sources[I]->Deadline();
        // Nonzero revents also covers an error or a hang-up, which the source has to hear of as
        // well. Deadlines are absolute times on the clock of MonotonicMs.
        if (Fds[I + 1].revents != 0 || (Due && *Due <= Now))
          Sources[I]->Process();
      }
      // sd_bus_process handles a step at a time, and messages already read into its queue no
      // longer make the descriptor ready, so it runs until nothing is left.
      while (sd_bus_process(FHost.get(), nullptr) > 0) {
      }
      // Asked before the time limit, so a condition met in the last round still counts.
      if (Done())
        return true;
      if (std::chrono::steady_clock::now() > Until)
        return false;
      // Built anew each round, since the events a connection waits for change with what it still
      // has to send, and sources come and go.
      Fds = {{sd_bus_get_fd(FHost.get()), static_cast<short>(sd_bus_get_events(FHost.get())), 0}};
      Sources = Waits.Sources;
      // At most 50 ms of sleep, so that Done is asked again even when no descriptor stirs; PumpFor
      // ends on the clock alone and depends on this.
      int Timeout = 50;
      for (const TWaitSource* Source : Sources) {
        Fds.push_back({Source->Descriptor(), Source->Events(), 0});
        // The nearest deadline shortens the sleep: one 20 ms away makes it 20 instead of 50, one
        // already past makes it 0.
        if (const std::optional<std::uint64_t> Due = Source->Deadline())
          Timeout = static_cast<int>(
              std::min<std::uint64_t>(static_cast<std::uint64_t>(Timeout),
                                      *Due > MonotonicMs() ? *Due - MonotonicMs() : 0));
      }
      // The result is not needed: after a timeout or an interruption revents is 0, and the next
      // round goes by deadlines alone.
      poll(Fds.data(), Fds.size(), Timeout);
    }
  }
  // Adds the icon and waits for the bus to give the item its name.
  void Add(const TNotifyIconData& Data) {
    ASSERT_TRUE(Tray.ShellNotifyIconA(NimAdd, Data));
    // The name on the bus does not mean that a watcher has accepted the item; tests that need this
    // wait for Registered or IsShownInTray as well.
    ASSERT_TRUE(PumpUntil([&] { return !ItemName().empty(); }));
  }
  // Lets both sides run for a while, for something that must not happen.
  void PumpFor(int Ms) {
    // PumpUntil's own limit still holds, so a span above five seconds would be cut short.
    const auto Until = std::chrono::steady_clock::now() + std::chrono::milliseconds(Ms);
    PumpUntil([&] { return std::chrono::steady_clock::now() > Until; });
  }

  static int OnReply(sd_bus_message* Reply, void* UserData, sd_bus_error*) {
    // sd-bus drops its own reference after the callback, so the reply is kept by taking another.
    static_cast<SdBus::TMessage*>(UserData)->reset(sd_bus_message_ref(Reply));
    return 0;
  }
  // A method of the item, answered while the test's loop runs the item's connection.
  template <typename... TArgs>
  SdBus::TMessage Call(const char* Path, const char* Interface, const char* Member,
                       const char* Types, TArgs... Args) {
    SdBus::TMessage Reply;
    sd_bus_slot* Slot = nullptr;
    // Asynchronous, because the item answers from this same thread. The arguments pass through C
    // varargs and must fit Types exactly: an int for "i", an unsigned for "u".
    EXPECT_GE(sd_bus_call_method_async(FHost.get(), &Slot, ItemName().c_str(), Path, Interface,
                                       Member, OnReply, &Reply, Types, Args...),
              0);
    // Releasing the slot cancels a call still pending, so a reply that comes after the five
    // seconds cannot write into a Reply that is gone.
    const SdBus::TSlot Owned(Slot);
    EXPECT_TRUE(PumpUntil([&] { return Reply != nullptr; })) << Member;
    EXPECT_FALSE(Reply && sd_bus_message_is_method_error(Reply.get(), nullptr)) << Member;
    return Reply;
  }
  // Interface comes before path here, the other way round from Call. The reply holds the value in
  // a variant, which the caller opens.
  SdBus::TMessage Property(const char* Interface, const char* Path, const char* Name) {
    return Call(Path, "org.freedesktop.DBus.Properties", "Get", "ss", Interface, Name);
  }
  // Type "o" reads an object path the same way, as with "Menu". The returned string is a copy,
  // made before the reply that Value points into is released.
  std::string Text(const char* Name, const char* Type = "s") {
    SdBus::TMessage Reply = Property(ItemInterface, ItemPath, Name);
    const char* Value = nullptr;
    EXPECT_GE(sd_bus_message_read(Reply.get(), "v", Type, &Value), 0) << Name;
    return Value != nullptr ? Value : "";
  }
  // Opens the variant, then the array, then one structure a round. Entering returns 0 at the
  // array's end, which stops the loop.
  std::vector<TPixmap> Pixmaps() {
    SdBus::TMessage Reply = Property(ItemInterface, ItemPath, "IconPixmap");
    std::vector<TPixmap> Found;
    sd_bus_message* M = Reply.get();
    EXPECT_GE(sd_bus_message_enter_container(M, 'v', "a(iiay)"), 0);
    EXPECT_GE(sd_bus_message_enter_container(M, 'a', "(iiay)"), 0);
    while (sd_bus_message_enter_container(M, 'r', "iiay") > 0) {
      TPixmap Pixmap{};
      const void* Data = nullptr;
      std::size_t Size = 0;
      EXPECT_GE(sd_bus_message_read(M, "ii", &Pixmap.Width, &Pixmap.Height), 0);
      EXPECT_GE(sd_bus_message_read_array(M, 'y', &Data, &Size), 0);
      const auto* Bytes = static_cast<const std::uint8_t*>(Data);
      // Data points into the reply, so the bytes are copied out before it goes.
      Pixmap.Argb.assign(Bytes, Bytes + Size);
      Found.push_back(std::move(Pixmap));
      // Without leaving this structure the next enter would look inside it instead of at the
      // following picture.
      sd_bus_message_exit_container(M);
    }
    return Found;
  }
  // The entry's label in the menu's layout.
  std::string MenuLabel() {
    // Asks from the root, item 0, at full depth (-1); the last 0 is the length of an empty list of
    // property names, which sets no filter.
    SdBus::TMessage Reply = Call("/MenuBar", MenuInterface, "GetLayout", "iias", 0, -1, 0);
    sd_bus_message* M = Reply.get();
    std::uint32_t Revision = 0;
    std::int32_t Id = -1;
    const char* Label = nullptr;
    EXPECT_GE(sd_bus_message_read(M, "u", &Revision), 0);
    EXPECT_GE(sd_bus_message_enter_container(M, 'r', "ia{sv}av"), 0);
    // Passes over the root's own number and properties to reach its children, each a variant
    // around another node of the same shape.
    EXPECT_GE(sd_bus_message_skip(M, "ia{sv}"), 0);
    EXPECT_GE(sd_bus_message_enter_container(M, 'a', "v"), 0);
    EXPECT_GE(sd_bus_message_enter_container(M, 'v', "(ia{sv}av)"), 0);
    EXPECT_GE(sd_bus_message_enter_container(M, 'r', "ia{sv}av"), 0);
    EXPECT_GE(sd_bus_message_read(M, "i", &Id), 0);
    // The menu tests send their events and property requests to this number.
    EXPECT_EQ(Id, 1);
    const char* Key = nullptr;
    // Reads the first property only, so the label has to come first in the entry's dictionary.
    EXPECT_GE(sd_bus_message_enter_container(M, 'a', "{sv}"), 0);
    EXPECT_GE(sd_bus_message_enter_container(M, 'e', "sv"), 0);
    EXPECT_GE(sd_bus_message_read(M, "sv", &Key, "s", &Label), 0);
    EXPECT_STREQ(Key, "label");
    return Label != nullptr ? Label : "";
  }

  // The item's name on the bus, or empty while it has none.
  std::string ItemName() const {
    char** Names = nullptr;
    std::string Found;
    // With the process number in the prefix, an item of another process on the same bus is not
    // taken for this one.
    const std::string Prefix = "org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-";
    if (sd_bus_list_names(FHost.get(), &Names, nullptr) < 0)
      return Found;
    // The list and each string in it belong to the caller, so the loop goes on after a match in
    // order to free the rest. With two matches the later one would be returned.
    for (char** Each = Names; *Each != nullptr; ++Each) {
      if (std::string(*Each).starts_with(Prefix))
        Found = *Each;
      std::free(*Each);
    }
    std::free(static_cast<void*>(Names));
    return Found;
  }
  std::vector<std::pair<std::uintptr_t, std::uint32_t>> Posted() {
    while (Windows.DispatchNext() == TDispatchResult::Dispatched) {
    }
    // Leaves the list empty, so each call returns only what has come since the one before.
    return std::exchange(Window.Received, {});
  }
  // Each TEST_F is a derived class and cannot reach the private FHost itself.
  sd_bus* FHostBus() const { return FHost.get(); }
  std::size_t SignalCount(const std::string& Member) const {
    return static_cast<std::size_t>(std::ranges::count(Signals, Member));
  }

  // The order of these members matters: Host and Tray take references to those above them, and
  // being declared later they are destroyed first.
  TCallJournal Journal;
  TSimWindowSystem Windows{Journal};
  TTrayWindow Window;
  TTestWaits Waits;
  const TIconResources Icons{
      {{"MAINICON", Inflate(Artwork::MainIcon)}, {"FORMICON", Inflate(Artwork::FormIcon)}}};
  // The icon's own 32-bit picture of that size, as the bus carries it: A, R, G, B.
  TPixels Entry(const char* Name, std::int32_t Size) const {
    // Stays empty when the icon has no 32-bit picture of that size.
    TPixels Bytes;
    for (const TIconImage& Image : DecodeIco(Icons.IcoOf(Icons.Load(Name))))
      if (Image.Width == Size && Image.Bits == 32)
        for (const std::uint32_t Pixel : Image.Argb)
          for (const int Shift : {24, 16, 8, 0})
            Bytes.push_back(static_cast<std::uint8_t>(Pixel >> Shift));
    return Bytes;
  }
  TLinuxTrayIcon Host{Waits};
  TEmulatedNotifyIcons Tray{Windows, Host, Icons};
  std::vector<std::string> Registered, Signals;
  std::vector<std::chrono::steady_clock::time_point> RegisteredAt;

 private:
  int FRefusals = 0;
  SdBus::TFlushedBus FHost; // the watcher's and the tray host's connection
  // Declared after FHost, so the slots are released before the connection.
  SdBus::TSlot FWatcher, FItemSignals, FMenuSignals;
  TWindowHandle FWindow = TWindowHandle::None;
};

TEST_F(TrayItemTest, RegistersWithTheWatcherAndShowsItsPropertiesAndEveryPixmap) {
  StartWatcher();
  ASSERT_TRUE(Tray.ShellNotifyIconA(NimAdd, Record()));
  // No loop has run since the add, so no reply can have been processed; a successful add does not
  // yet mean a visible icon.
  EXPECT_FALSE(Tray.IsShownInTray(Record())); // nothing answered yet
  ASSERT_TRUE(PumpUntil([&] { return Tray.IsShownInTray(Record()); }));
  EXPECT_EQ(Registered, std::vector{ItemName()});

  EXPECT_EQ(Text("Id"), "quiletta");
  EXPECT_EQ(Text("Title"), "Quiletta");
  EXPECT_EQ(Text("Category"), "ApplicationStatus");
  EXPECT_EQ(Text("Status"), "Active");
  EXPECT_EQ(Text("IconName"), "");
  EXPECT_EQ(Text("Menu", "o"), "/MenuBar");
  // sd-bus reads a "b" into an int, not a bool. The -1 tells a value never read from a false one.
  int IsMenu = -1;
  EXPECT_GE(
      sd_bus_message_read(Property(ItemInterface, ItemPath, "ItemIsMenu").get(), "v", "b", &IsMenu),
      0);
  EXPECT_EQ(IsMenu, 0);

  // Every size the icon has, each its own picture of that size: the 32-bit one at 32, not the
  // one of 16 colours there too.
  const std::vector<TPixmap> Found = Pixmaps();
  std::vector<std::int32_t> Sizes;
  for (const TPixmap& Pixmap : Found) {
    SCOPED_TRACE(Pixmap.Width);
    Sizes.push_back(Pixmap.Width);
    EXPECT_EQ(Pixmap.Height, Pixmap.Width);
    EXPECT_EQ(Pixmap.Argb, Entry("MAINICON", Pixmap.Width));
    EXPECT_EQ(TPixels(Pixmap.Argb.begin(), Pixmap.Argb.begin() + 4), TPixels(4, 0)); // a corner
  }
  // The order is checked too, smallest first.
  EXPECT_EQ(Sizes, (std::vector<std::int32_t>{16, 20, 24, 32, 40, 48, 64}));

  SdBus::TMessage Tip = Property(ItemInterface, ItemPath, "ToolTip");
  const char* Title = nullptr;
  sd_bus_message* M = Tip.get();
  EXPECT_GE(sd_bus_message_enter_container(M, 'v', "(sa(iiay)ss)"), 0);
  EXPECT_GE(sd_bus_message_enter_container(M, 'r', "sa(iiay)ss"), 0);
  // Skips the tip's icon name and its pictures; the next string is the title.
  EXPECT_GE(sd_bus_message_skip(M, "sa(iiay)"), 0);
  EXPECT_GE(sd_bus_message_read(M, "s", &Title), 0);
  EXPECT_STREQ(Title, "Quiletta");

  // Idle, the item asks the message wait for no deadline and has nothing to read: a stopped
  // countdown sleeps.
  PumpFor(100);
  ASSERT_EQ(Waits.Sources.size(), 1u);
  EXPECT_EQ(Waits.Sources[0]->Deadline(), std::nullopt);
  pollfd Fd{Waits.Sources[0]->Descriptor(), POLLIN, 0};
  // A timeout of 0 only looks: 0 ready descriptors means nothing is waiting to be read.
  EXPECT_EQ(poll(&Fd, 1, 0), 0);
}

TEST_F(TrayItemTest, RegistersWithAWatcherThatAppearsLater) {
  testing::internal::CaptureStderr();
  Add(Record()); // on the bus, waiting
  PumpFor(200);
  EXPECT_FALSE(Tray.IsShownInTray(Record()));
  StartWatcher();
  ASSERT_TRUE(PumpUntil([&] { return !Registered.empty(); }));
  EXPECT_EQ(Registered, std::vector{ItemName()});
  EXPECT_TRUE(PumpUntil([&] { return Tray.IsShownInTray(Record()); }));
  // A watcher that is not there yet is no failure to tell of.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(TrayItemTest, ARefusedRegistrationIsAskedAgainLaterAndToldOfOnceEach) {
  // Two refusals make three requests, with two gaps to measure.
  StartWatcher(2);
  testing::internal::CaptureStderr();
  Add(Record());
  // The loop processes the item only when its deadline comes: the next request must set one.
  ASSERT_TRUE(PumpUntil([&] { return Tray.IsShownInTray(Record()); }));
  ASSERT_EQ(RegisteredAt.size(), 3u);
  // After a second, then two: the refusals' waits grow.
  EXPECT_GE(RegisteredAt[1] - RegisteredAt[0], std::chrono::milliseconds(950));
  EXPECT_LT(RegisteredAt[1] - RegisteredAt[0], std::chrono::milliseconds(1900));
  EXPECT_GE(RegisteredAt[2] - RegisteredAt[1], std::chrono::milliseconds(1950));
  const std::string Line =
      "quiletta: RegisterStatusNotifierItem of org.kde.StatusNotifierWatcher failed: "
      "org.example.Refused\n";
  // One line for each of the two refusals, and nothing for the request that is accepted.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), Line + Line);
}

TEST_F(TrayItemTest, AWatcherThatChangesOwnerIsAskedAtOnce) {
  StartWatcher(1);
  testing::internal::CaptureStderr();
  Add(Record());
  ASSERT_TRUE(PumpUntil([&] { return Registered.size() == 1; }));
  // At this point the watcher has only seen the request; the pause lets its refusal reach the item
  // before the owner changes.
  PumpFor(50);
  RestartWatcher();
  ASSERT_TRUE(PumpUntil([&] { return Tray.IsShownInTray(Record()); }));
  // The wait after a refusal is about a second, so a gap under 700 ms shows that the new owner
  // caused the request, not the retry.
  EXPECT_LT(RegisteredAt[1] - RegisteredAt[0], std::chrono::milliseconds(700));
  testing::internal::GetCapturedStderr(); // the refusal's line
  // Gone, the watcher takes the icon with it.
  ASSERT_GE(sd_bus_release_name(FHostBus(), WatcherName), 0);
  EXPECT_TRUE(PumpUntil([&] { return !Tray.IsShownInTray(Record()); }));
}

TEST_F(TrayItemTest, ASessionBusThatNeverAnswersKeepsNobodyWaiting) {
  const TSilentBus Silent;
  // Declared after Silent, so the address is put back before the socket is removed. FHost was
  // opened in SetUp and stays on the private bus.
  const TSessionBusAt Elsewhere(Silent.Address());
  const auto Start = std::chrono::steady_clock::now();
  // The add succeeds though the bus has said nothing: the connection is finished later, through
  // the wait source.
  ASSERT_TRUE(Tray.ShellNotifyIconA(NimAdd, Record()));
  Tray.SetMenuText(Record(), "Start");
  EXPECT_LT(std::chrono::steady_clock::now() - Start, std::chrono::milliseconds(500));
  ASSERT_EQ(Waits.Sources.size(), 1u);
  EXPECT_TRUE(Waits.Sources[0]->Deadline().has_value()); // the second's patience, at least
  PumpFor(300);
  EXPECT_FALSE(Tray.IsShownInTray(Record()));
  const auto Before = std::chrono::steady_clock::now();
  // Deleting works in the middle of connecting too, and takes the wait source off the list at
  // once.
  ASSERT_TRUE(Tray.ShellNotifyIconA(NimDelete, Record()));
  EXPECT_LT(std::chrono::steady_clock::now() - Before, std::chrono::milliseconds(500));
  EXPECT_TRUE(Waits.Sources.empty());
}

TEST_F(TrayItemTest, ClicksPostThePointerMessagesOfWindowsShellToTheRecordsWindow) {
  StartWatcher();
  Add(Record());
  using TPosted = std::vector<std::pair<std::uintptr_t, std::uint32_t>>;
  struct TCase {
    const char* Method;
    std::int32_t X, Y;
    TPosted Posted;
  };
  // The 0 is the message's WParam, where Windows' shell puts the icon's uID.
  const TPosted Left = {{0, WmLButtonDown}, {0, WmLButtonUp}};
  const TPosted Right = {{0, WmRButtonDown}, {0, WmRButtonUp}};
  // The rows run in order against one item, and each click is judged by the one before, so they
  // cannot be rearranged. From (10, 20) to (11, 21) is near enough to pair; from x 11 to 100 is
  // not.
  const TCase Cases[] = {
      {"Activate", 10, 20, Left},
      {"ContextMenu", 10, 20, Right},
      // A host's double-click is two clicks: the second, soon and near, comes as Windows' shell
      // sends it.
      {"ContextMenu", 11, 21, {{0, WmRButtonDblClk}, {0, WmRButtonUp}}},
      {"ContextMenu", 11, 21, Right}, // the next starts afresh
      {"Activate", 11, 21, Left},     // another button
      {"Activate", 100, 21, Left},    // too far from the one before
      // The middle button does nothing on Windows' tray.
      {"SecondaryActivate", 100, 21, {}},
      {"SecondaryActivate", 100, 21, {}},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(std::string(Case.Method) + " at " + std::to_string(Case.X));
    Call(ItemPath, ItemInterface, Case.Method, "ii", Case.X, Case.Y);
    // Reads after the method's reply has come, and empties the list for the next row.
    EXPECT_EQ(Posted(), Case.Posted);
  }
  Call(ItemPath, ItemInterface, "Scroll", "is", 120, "vertical");
  EXPECT_TRUE(Posted().empty());
}

TEST_F(TrayItemTest, AModifyThatChangesTheIconOrTheTipTellsTheTray) {
  StartWatcher();
  Add(Record());
  ASSERT_TRUE(PumpUntil([&] { return !Registered.empty(); }));
  // Must send no NewIcon: the count of exactly 1 further down covers this modify and the one after
  // it.
  ASSERT_TRUE(Tray.ShellNotifyIconA(NimModify, Record())); // the same picture
  ASSERT_TRUE(Tray.ShellNotifyIconA(NimModify, Record("FORMICON")));
  ASSERT_TRUE(PumpUntil([&] { return SignalCount("NewIcon") != 0; }));
  const std::vector<TPixmap> Found = Pixmaps();
  // Seven sizes with 16 first, as for the main icon, so Found[0] is the 16 by 16 picture.
  ASSERT_EQ(Found.size(), 7u);
  EXPECT_EQ(Found[0].Argb, Entry("FORMICON", 16)); // red now
  EXPECT_EQ(SignalCount("NewIcon"), 1u);
  EXPECT_EQ(SignalCount("NewToolTip"), 0u);

  TNotifyIconData Tip = Record("FORMICON");
  // Six characters: the five letters and the closing zero.
  std::copy_n("Other", 6, Tip.szTip);
  ASSERT_TRUE(Tray.ShellNotifyIconA(NimModify, Tip));
  ASSERT_TRUE(PumpUntil([&] { return SignalCount("NewToolTip") != 0; }));
  // A change of the tip alone leaves the icon's signal at the one from before.
  EXPECT_EQ(SignalCount("NewIcon"), 1u);

  TNotifyIconData Stranger = Record();
  // The same window with another uID is another icon: it can be neither modified nor added beside
  // the first.
  Stranger.uID = 5;
  EXPECT_FALSE(Tray.ShellNotifyIconA(NimModify, Stranger));
  EXPECT_FALSE(Tray.ShellNotifyIconA(NimAdd, Stranger)); // one icon at a time
}

TEST_F(TrayItemTest, TheMenusEntryFollowsTheStateAndItsClickTogglesAsTheRightButton) {
  StartWatcher();
  const TNotifyIconData Data = Record();
  Add(Data);
  Tray.SetMenuText(Data, "Start");
  EXPECT_EQ(MenuLabel(), "Start");
  std::uint32_t Version = 0;
  EXPECT_GE(
      sd_bus_message_read(Property(MenuInterface, "/MenuBar", "Version").get(), "v", "u", &Version),
      0);
  EXPECT_EQ(Version, 3u);
  const char* Status = nullptr;
  // Kept in a variable because Status points into the reply; the version above is a plain number
  // and can be read from a temporary.
  SdBus::TMessage StatusReply = Property(MenuInterface, "/MenuBar", "Status");
  EXPECT_GE(sd_bus_message_read(StatusReply.get(), "v", "s", &Status), 0);
  EXPECT_STREQ(Status, "normal");

  Tray.SetMenuText(Data, "Stop");
  ASSERT_TRUE(PumpUntil([&] { return SignalCount("LayoutUpdated") != 0; }));
  EXPECT_EQ(MenuLabel(), "Stop");
  const char* Label = nullptr;
  SdBus::TMessage LabelReply = Call("/MenuBar", MenuInterface, "GetProperty", "is", 1, "label");
  EXPECT_GE(sd_bus_message_read(LabelReply.get(), "v", "s", &Label), 0);
  EXPECT_STREQ(Label, "Stop");

  Call("/MenuBar", MenuInterface, "AboutToShow", "i", 0);
  // The arguments are the entry, the event's name, a variant holding an empty string, and the
  // time. Neither this nor AboutToShow may post a click.
  Call("/MenuBar", MenuInterface, "Event", "isvu", 1, "opened", "s", "", 0u);
  EXPECT_TRUE(Posted().empty());
  const std::vector<std::pair<std::uintptr_t, std::uint32_t>> Right = {{0, WmRButtonDown},
                                                                       {0, WmRButtonUp}};
  Call("/MenuBar", MenuInterface, "Event", "isvu", 1, "clicked", "s", "", 0u);
  EXPECT_EQ(Posted(), Right);
  // Soon after, a choice again, never a double-click.
  Call("/MenuBar", MenuInterface, "EventGroup", "a(isvu)", 1, 1, "clicked", "s", "", 0u);
  EXPECT_EQ(Posted(), Right);
}

TEST_F(TrayItemTest, DeleteTakesTheItemOffTheBus) {
  StartWatcher();
  const TNotifyIconData Data = Record();
  ASSERT_TRUE(Tray.ShellNotifyIconA(NimAdd, Data));
  ASSERT_TRUE(PumpUntil([&] { return !Registered.empty(); }));
  ASSERT_TRUE(Tray.ShellNotifyIconA(NimDelete, Data));
  // The source goes at once, while the bus drops the name in its own time, so the next line has to
  // pump.
  EXPECT_TRUE(Waits.Sources.empty());
  EXPECT_TRUE(PumpUntil([&] { return ItemName().empty(); }));
  EXPECT_FALSE(Tray.ShellNotifyIconA(NimDelete, Data));
  EXPECT_FALSE(Tray.ShellNotifyIconA(NimModify, Data));
  // Added again: under a new name, registered again.
  ASSERT_TRUE(Tray.ShellNotifyIconA(NimAdd, Data));
  ASSERT_TRUE(PumpUntil([&] { return Registered.size() == 2; }));
  // The names differ though the process is the same, so the part after the process number must
  // change with each add.
  EXPECT_NE(Registered[1], Registered[0]);
}

TEST_F(TrayItemTest, WithoutASessionBusNoIconIsAdded) {
  // Copied into a string, since the pointer from getenv may not survive the setenv that follows.
  const std::string Session = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quiletta-test-bus", 1);
  // Nothing listens at that path, so connecting fails at once and the add returns false, unlike
  // with a bus that accepts and stays silent.
  const bool Added = Tray.ShellNotifyIconA(NimAdd, Record());
  setenv("DBUS_SESSION_BUS_ADDRESS", Session.c_str(), 1);
  EXPECT_FALSE(Added);
  // A failed add leaves nothing behind: no source to wait for, and no icon that the delete below
  // could find.
  EXPECT_TRUE(Waits.Sources.empty());
  EXPECT_FALSE(Tray.ShellNotifyIconA(NimDelete, Record()));
}

} // namespace
