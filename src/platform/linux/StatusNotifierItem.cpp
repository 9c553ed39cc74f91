// The StatusNotifierItem over sd-bus.
// Implements: the item's name org.kde.StatusNotifierItem-<pid>-<n>, its object with the
// properties a tray reads (the pictures as IconPixmap, the tip as ToolTip), Activate and
// ContextMenu as whole clicks at their places, NewIcon and NewToolTip; the name, the watcher's
// match and the registration asked for without waiting, their answers taken in the message
// wait; registering again whenever the watcher's name changes owner, and after a refusal or a
// failure 1, 2, 4, 8 and 16 s later, then not until it changes owner; a second's patience with
// an unanswered request before the item counts as taken by none; one line on standard error for
// each failed call (BusFailure.h); the dbusmenu object with one entry whose "clicked" event
// counts as the menu's entry chosen; the connection in the message wait's poll().
// Leaves out: SecondaryActivate and Scroll (answered, ignored: the icon has nothing for a host's
// middle click or the wheel to do), attention and overlay icons, icon names and themes, a menu of
// more than one entry; a line for a watcher that is not there (the registration's ServiceUnknown:
// the usual state of an XEmbed desktop, which the owner's change ends); a name the bus refused
// (the item stays unregistered); a lost connection ends the item's service (nothing
// reconnects).

#include "platform/linux/StatusNotifierItem.h"

#include "platform/linux/BusFailure.h"
#include "platform/linux/MonotonicClock.h"
#include "platform/linux/SdBusRefs.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* ItemPath = "/StatusNotifierItem";
constexpr const char* ItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* MenuPath = "/MenuBar";
constexpr const char* MenuInterface = "com.canonical.dbusmenu";
constexpr const char* WatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* WatcherPath = "/StatusNotifierWatcher";
constexpr const char* BusName = "org.freedesktop.DBus";
constexpr const char* WatcherCall = "RegisterStatusNotifierItem";
// How long an unanswered request keeps the XEmbed icon away: a watcher answers within
// milliseconds, a bus that hangs never.
constexpr std::uint64_t PatienceMs = 1000;
// The waits before each new request after a refusal; then none until the watcher changes.
constexpr std::uint64_t RetryWaitsMs[] = {1000, 2000, 4000, 8000, 16000};
constexpr std::int32_t MenuRootId = 0;
constexpr std::int32_t MenuEntryId = 1;

class TSdBusItem;
TSdBusItem& ItemOf(void* UserData) {
  return *static_cast<TSdBusItem*>(UserData);
}

class TSdBusItem final : public TStatusNotifierItem, private TWaitSource {
 public:
  TSdBusItem(SdBus::TFlushedBus Bus, TTrayItemClient& Client, TWaitSources& Waits,
             const TTrayLook& Look)
      : FBus(std::move(Bus)), FClient(Client), FWaits(Waits), FLook(Look) {}
  ~TSdBusItem() override;

  // Puts the item on the bus; false when the bus refuses any part of it.
  bool Start();

  void Show(const TTrayLook& Look) override;
  TWatcherState WatcherState() const override { return FWatcherState; }

 private:
  int Descriptor() const override;
  short Events() const override;
  std::optional<std::uint64_t> Deadline() const override;
  void Process() override;

  void Register();
  // A refused or failed request: asked again after the next wait, if one is left.
  void Refused();
  // Tells the client when the state changes.
  void SetWatcherState(TWatcherState State);
  static int OnNameAcquired(sd_bus_message* Reply, void* UserData, sd_bus_error*);
  static int OnMatchAdded(sd_bus_message* Reply, void*, sd_bus_error*);
  static int OnRegistered(sd_bus_message* Reply, void* UserData, sd_bus_error*);
  static int OnNameOwnerChanged(sd_bus_message* Signal, void* UserData, sd_bus_error*);

  // The item's object.
  static int GetText(sd_bus*, const char*, const char*, const char* Property, sd_bus_message* Reply,
                     void* UserData, sd_bus_error*);
  static int GetMenu(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply, void*,
                     sd_bus_error*);
  static int GetItemIsMenu(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply,
                           void*, sd_bus_error*);
  static int GetIconPixmap(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply,
                           void* UserData, sd_bus_error*);
  static int GetToolTip(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply,
                        void* UserData, sd_bus_error*);
  static int OnActivate(sd_bus_message* Call, void* UserData, sd_bus_error*);
  static int OnContextMenu(sd_bus_message* Call, void* UserData, sd_bus_error*);
  static int OnIgnored(sd_bus_message* Call, void*, sd_bus_error*);

  // The menu's object.
  static int GetMenuVersion(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply,
                            void*, sd_bus_error*);
  static int GetMenuText(sd_bus*, const char*, const char*, const char* Property,
                         sd_bus_message* Reply, void*, sd_bus_error*);
  static int GetIconThemePath(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply,
                              void*, sd_bus_error*);
  static int OnGetLayout(sd_bus_message* Call, void* UserData, sd_bus_error* Error);
  static int OnGetGroupProperties(sd_bus_message* Call, void* UserData, sd_bus_error*);
  static int OnGetProperty(sd_bus_message* Call, void* UserData, sd_bus_error* Error);
  static int OnEvent(sd_bus_message* Call, void* UserData, sd_bus_error*);
  static int OnEventGroup(sd_bus_message* Call, void* UserData, sd_bus_error*);
  static int OnAboutToShow(sd_bus_message* Call, void*, sd_bus_error*);
  static int OnAboutToShowGroup(sd_bus_message* Call, void*, sd_bus_error*);

  int AppendPictures(sd_bus_message* Message) const;
  // The entry `Id` with the properties named in `Names` (all when empty), and its children when
  // `Depth` is not 0.
  int AppendMenuItem(sd_bus_message* Message, std::int32_t Id, std::int32_t Depth,
                     const std::vector<std::string>& Names) const;
  int AppendMenuProperties(sd_bus_message* Message, std::int32_t Id,
                           const std::vector<std::string>& Names) const;

  static const sd_bus_vtable ItemTable[];
  static const sd_bus_vtable MenuTable[];

  SdBus::TFlushedBus FBus;
  TTrayItemClient& FClient;
  TWaitSources& FWaits;
  TTrayLook FLook;
  std::string FName;
  TWatcherState FWatcherState = TWatcherState::NoWatcher;
  bool FLost = false;  // the connection failed: nothing more is read from it
  bool FNamed = false; // the bus gave the item its name
  bool FWaiting = false;
  std::size_t FRetries = 0;                    // refusals since the last success or new watcher
  std::optional<std::uint64_t> FRetryAt;       // the next request after a refusal
  std::optional<std::uint64_t> FPatienceUntil; // the end of a second's patience, while asked
  std::uint32_t FMenuRevision = 1;
  SdBus::TSlot FItemObject, FMenuObject, FNameCall, FWatcherMatch, FRegisterCall;
};

const sd_bus_vtable TSdBusItem::ItemTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Category", "s", GetText, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Id", "s", GetText, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Title", "s", GetText, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Status", "s", GetText, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconName", "s", GetText, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Menu", "o", GetMenu, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("ItemIsMenu", "b", GetItemIsMenu, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    // These two change with NewIcon and NewToolTip, not with PropertiesChanged.
    SD_BUS_PROPERTY("IconPixmap", "a(iiay)", GetIconPixmap, 0, 0),
    SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", GetToolTip, 0, 0),
    SD_BUS_METHOD("Activate", "ii", "", OnActivate, 0),
    SD_BUS_METHOD("SecondaryActivate", "ii", "", OnIgnored, 0),
    SD_BUS_METHOD("ContextMenu", "ii", "", OnContextMenu, 0),
    SD_BUS_METHOD("Scroll", "is", "", OnIgnored, 0), SD_BUS_SIGNAL("NewIcon", "", 0),
    SD_BUS_SIGNAL("NewToolTip", "", 0), SD_BUS_VTABLE_END};

const sd_bus_vtable TSdBusItem::MenuTable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Version", "u", GetMenuVersion, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("TextDirection", "s", GetMenuText, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Status", "s", GetMenuText, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconThemePath", "as", GetIconThemePath, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("GetLayout", "iias", "u(ia{sv}av)", OnGetLayout, 0),
    SD_BUS_METHOD("GetGroupProperties", "aias", "a(ia{sv})", OnGetGroupProperties, 0),
    SD_BUS_METHOD("GetProperty", "is", "v", OnGetProperty, 0),
    SD_BUS_METHOD("Event", "isvu", "", OnEvent, 0),
    SD_BUS_METHOD("EventGroup", "a(isvu)", "ai", OnEventGroup, 0),
    SD_BUS_METHOD("AboutToShow", "i", "b", OnAboutToShow, 0),
    SD_BUS_METHOD("AboutToShowGroup", "ai", "aiai", OnAboutToShowGroup, 0),
    SD_BUS_SIGNAL("ItemsPropertiesUpdated", "a(ia{sv})a(ias)", 0),
    SD_BUS_SIGNAL("LayoutUpdated", "ui", 0),
    SD_BUS_SIGNAL("ItemActivationRequested", "iu", 0),
    SD_BUS_VTABLE_END};

bool TSdBusItem::Start() {
  // One name per item of the process, as trays expect it.
  static unsigned Count = 0;
  FName =
      std::string(ItemInterface) + "-" + std::to_string(getpid()) + "-" + std::to_string(++Count);
  sd_bus* Bus = FBus.get();
  sd_bus_slot* Slot = nullptr;
  if (sd_bus_add_object_vtable(Bus, &Slot, ItemPath, ItemInterface, ItemTable, this) < 0)
    return false;
  FItemObject.reset(Slot);
  if (sd_bus_add_object_vtable(Bus, &Slot, MenuPath, MenuInterface, MenuTable, this) < 0)
    return false;
  FMenuObject.reset(Slot);
  const std::string Match = std::string("type='signal',sender='org.freedesktop.DBus',"
                                        "path='/org/freedesktop/DBus',"
                                        "interface='org.freedesktop.DBus',"
                                        "member='NameOwnerChanged',arg0='") +
                            WatcherName + "'";
  if (sd_bus_add_match_async(Bus, &Slot, Match.c_str(), OnNameOwnerChanged, OnMatchAdded, this) < 0)
    return false;
  FWatcherMatch.reset(Slot);
  // The registration follows the name's answer.
  if (sd_bus_request_name_async(Bus, &Slot, FName.c_str(), 0, OnNameAcquired, this) < 0)
    return false;
  FNameCall.reset(Slot);
  FWaits.AddWaitSource(*this);
  FWaiting = true;
  FWatcherState = TWatcherState::Registering; // the first request: nothing changed to tell
  FPatienceUntil = MonotonicMs() + PatienceMs;
  return true;
}

TSdBusItem::~TSdBusItem() {
  if (FWaiting)
    FWaits.RemoveWaitSource(*this);
  FRegisterCall.reset();
  FWatcherMatch.reset();
  FNameCall.reset();
  FMenuObject.reset();
  FItemObject.reset();
  // The name goes with the connection. One that never got going is closed at once: its flush
  // would wait for the bus to answer.
  if (sd_bus_is_ready(FBus.get()) <= 0)
    sd_bus_close(FBus.get());
}

int TSdBusItem::OnMatchAdded(sd_bus_message* Reply, void*, sd_bus_error*) {
  // Without it a watcher that starts later goes unseen; the item still registers now.
  ReportIfFailed("AddMatch", BusName, Reply);
  return 0;
}

int TSdBusItem::OnNameAcquired(sd_bus_message* Reply, void* UserData, sd_bus_error*) {
  // RequestName's answers "primary owner" and "already the owner".
  constexpr std::uint32_t Owner = 1, AlreadyOwner = 4;
  TSdBusItem& Item = ItemOf(UserData);
  if (!ReportIfFailed("RequestName", BusName, Reply)) {
    std::uint32_t Answer = 0;
    if (sd_bus_message_read(Reply, "u", &Answer) >= 0 &&
        (Answer == Owner || Answer == AlreadyOwner)) {
      Item.FNamed = true;
      Item.Register();
      return 0;
    }
    ReportBusFailure("RequestName", BusName, nullptr, -EEXIST); // queued behind another owner
  }
  Item.FPatienceUntil.reset();
  Item.SetWatcherState(TWatcherState::NoWatcher);
  return 0;
}

void TSdBusItem::Register() {
  FRetryAt.reset();
  FPatienceUntil = MonotonicMs() + PatienceMs;
  SetWatcherState(TWatcherState::Registering);
  sd_bus_slot* Slot = nullptr;
  // A newer request replaces one still unanswered (dropping its slot forgets its answer).
  const int Sent =
      sd_bus_call_method_async(FBus.get(), &Slot, WatcherName, WatcherPath, WatcherName,
                               WatcherCall, OnRegistered, this, "s", FName.c_str());
  FRegisterCall.reset(Slot);
  if (Sent < 0) {
    ReportBusFailure(WatcherCall, WatcherName, nullptr, Sent);
    Refused();
  }
}

void TSdBusItem::Refused() {
  FPatienceUntil.reset();
  if (FRetries < std::size(RetryWaitsMs))
    FRetryAt = MonotonicMs() + RetryWaitsMs[FRetries++];
  SetWatcherState(TWatcherState::NoWatcher);
}

void TSdBusItem::SetWatcherState(TWatcherState State) {
  if (State == FWatcherState)
    return;
  FWatcherState = State;
  FClient.TrayChanged();
}

int TSdBusItem::OnRegistered(sd_bus_message* Reply, void* UserData, sd_bus_error*) {
  TSdBusItem& Item = ItemOf(UserData);
  // The call's slot stays until the next request or the item's end.
  const sd_bus_error* Error = sd_bus_message_get_error(Reply);
  if (sd_bus_error_has_names(Error, SD_BUS_ERROR_SERVICE_UNKNOWN, SD_BUS_ERROR_NAME_HAS_NO_OWNER)) {
    // No watcher: the owner's change says when there is one.
    Item.FPatienceUntil.reset();
    Item.SetWatcherState(TWatcherState::NoWatcher);
  } else if (ReportIfFailed(WatcherCall, WatcherName, Reply)) {
    Item.Refused();
  } else {
    Item.FRetries = 0;
    Item.FPatienceUntil.reset();
    Item.SetWatcherState(TWatcherState::Registered);
  }
  return 0;
}

int TSdBusItem::OnNameOwnerChanged(sd_bus_message* Signal, void* UserData, sd_bus_error*) {
  const char* Name = nullptr;
  const char* OldOwner = nullptr;
  const char* NewOwner = nullptr;
  if (sd_bus_message_read(Signal, "sss", &Name, &OldOwner, &NewOwner) < 0)
    return 0;
  TSdBusItem& Item = ItemOf(UserData);
  if (std::strcmp(Name, WatcherName) != 0)
    return 0;
  Item.FRetries = 0; // a new watcher has all its tries
  if (NewOwner[0] != '\0') {
    if (Item.FNamed) // else the name's answer registers
      Item.Register();
    return 0;
  }
  Item.FRegisterCall.reset();
  Item.FRetryAt.reset();
  Item.FPatienceUntil.reset();
  Item.SetWatcherState(TWatcherState::NoWatcher);
  return 0;
}

void TSdBusItem::Show(const TTrayLook& Look) {
  const bool NewIcon = Look.Pictures != FLook.Pictures;
  const bool NewTip = Look.Tip != FLook.Tip;
  const bool NewMenu = Look.MenuText != FLook.MenuText;
  FLook = Look;
  if (FLost)
    return;
  sd_bus* Bus = FBus.get();
  if (NewIcon)
    sd_bus_emit_signal(Bus, ItemPath, ItemInterface, "NewIcon", "");
  if (NewTip)
    sd_bus_emit_signal(Bus, ItemPath, ItemInterface, "NewToolTip", "");
  if (NewMenu)
    sd_bus_emit_signal(Bus, MenuPath, MenuInterface, "LayoutUpdated", "ui", ++FMenuRevision,
                       MenuRootId);
}

int TSdBusItem::Descriptor() const {
  return FLost ? -1 : sd_bus_get_fd(FBus.get());
}

short TSdBusItem::Events() const {
  const int Wanted = FLost ? 0 : sd_bus_get_events(FBus.get());
  return static_cast<short>(Wanted < 0 ? 0 : Wanted);
}

std::optional<std::uint64_t> TSdBusItem::Deadline() const {
  if (FLost)
    return std::nullopt;
  std::optional<std::uint64_t> Due = FRetryAt;
  if (FPatienceUntil)
    Due = std::min(Due.value_or(*FPatienceUntil), *FPatienceUntil);
  std::uint64_t Usec = UINT64_MAX;
  if (sd_bus_get_timeout(FBus.get(), &Usec) >= 0 && Usec != UINT64_MAX) {
    const std::uint64_t Ms = (Usec + 999) / 1000; // not earlier than sd-bus wants: a wait cut
                                                  // short spins
    Due = std::min(Due.value_or(Ms), Ms);
  }
  return Due;
}

void TSdBusItem::Process() {
  if (FLost)
    return;
  int Result = 0;
  while ((Result = sd_bus_process(FBus.get(), nullptr)) > 0) {
  }
  if (Result < 0) {
    // The bus went away: its descriptor would stay readable for ever.
    ReportBusFailure("the connection", "the session bus", nullptr, Result);
    FLost = true;
    FRetryAt.reset();
    FPatienceUntil.reset();
    SetWatcherState(TWatcherState::NoWatcher);
    return;
  }
  const std::uint64_t Now = MonotonicMs();
  if (FPatienceUntil && *FPatienceUntil <= Now) {
    FPatienceUntil.reset();
    SetWatcherState(TWatcherState::NoWatcher); // still listening for the answer
  }
  if (FRetryAt && *FRetryAt <= Now)
    Register();
}

int TSdBusItem::GetText(sd_bus*, const char*, const char*, const char* Property,
                        sd_bus_message* Reply, void*, sd_bus_error*) {
  const std::string_view Name = Property;
  const char* Text = Name == "Category" ? "ApplicationStatus"
                     : Name == "Id"     ? "quiletta"
                     : Name == "Title"  ? "Quiletta"
                     : Name == "Status" ? "Active"
                                        : ""; // IconName: the pixmaps only
  return sd_bus_message_append(Reply, "s", Text);
}

int TSdBusItem::GetMenu(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply,
                        void*, sd_bus_error*) {
  return sd_bus_message_append(Reply, "o", MenuPath);
}

int TSdBusItem::GetItemIsMenu(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply,
                              void*, sd_bus_error*) {
  return sd_bus_message_append(Reply, "b", 0);
}

int TSdBusItem::AppendPictures(sd_bus_message* Message) const {
  int Result = sd_bus_message_open_container(Message, 'a', "(iiay)");
  for (const TTrayPicture& Picture : FLook.Pictures) {
    if (Result >= 0)
      Result = sd_bus_message_open_container(Message, 'r', "iiay");
    if (Result >= 0)
      Result = sd_bus_message_append(Message, "ii", Picture.Size, Picture.Size);
    if (Result >= 0)
      Result = sd_bus_message_append_array(Message, 'y', Picture.Argb.data(), Picture.Argb.size());
    if (Result >= 0)
      Result = sd_bus_message_close_container(Message);
  }
  return Result < 0 ? Result : sd_bus_message_close_container(Message);
}

int TSdBusItem::GetIconPixmap(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply,
                              void* UserData, sd_bus_error*) {
  return ItemOf(UserData).AppendPictures(Reply);
}

int TSdBusItem::GetToolTip(sd_bus*, const char*, const char*, const char*, sd_bus_message* Reply,
                           void* UserData, sd_bus_error*) {
  const TSdBusItem& Item = ItemOf(UserData);
  // No icon of its own and no description: the tip's text is its title.
  int Result = sd_bus_message_open_container(Reply, 'r', "sa(iiay)ss");
  if (Result >= 0)
    Result = sd_bus_message_append(Reply, "s", "");
  if (Result >= 0)
    Result = sd_bus_message_append(Reply, "a(iiay)", 0);
  if (Result >= 0)
    Result = sd_bus_message_append(Reply, "ss", Item.FLook.Tip.c_str(), "");
  return Result < 0 ? Result : sd_bus_message_close_container(Reply);
}

// Activate and ContextMenu: the click's place on the screen, then the click.
int WholeClick(sd_bus_message* Call, TTrayItemClient& Client, TMouseButton Button) {
  TPoint Where;
  const int Result = sd_bus_message_read(Call, "ii", &Where.X, &Where.Y);
  if (Result < 0)
    return Result;
  // The reply goes first: the toggle may take a while and the host waits for it.
  const int Replied = sd_bus_reply_method_return(Call, "");
  Client.Clicked(Button, Where);
  return Replied;
}

int TSdBusItem::OnActivate(sd_bus_message* Call, void* UserData, sd_bus_error*) {
  return WholeClick(Call, ItemOf(UserData).FClient, TMouseButton::Left);
}

int TSdBusItem::OnContextMenu(sd_bus_message* Call, void* UserData, sd_bus_error*) {
  // Sent for the right click where the item is no menu.
  return WholeClick(Call, ItemOf(UserData).FClient, TMouseButton::Right);
}

int TSdBusItem::OnIgnored(sd_bus_message* Call, void*, sd_bus_error*) {
  return sd_bus_reply_method_return(Call, "");
}

int TSdBusItem::GetMenuVersion(sd_bus*, const char*, const char*, const char*,
                               sd_bus_message* Reply, void*, sd_bus_error*) {
  return sd_bus_message_append(Reply, "u", 3u);
}

int TSdBusItem::GetMenuText(sd_bus*, const char*, const char*, const char* Property,
                            sd_bus_message* Reply, void*, sd_bus_error*) {
  return sd_bus_message_append(Reply, "s",
                               std::string_view(Property) == "Status" ? "normal" : "ltr");
}

int TSdBusItem::GetIconThemePath(sd_bus*, const char*, const char*, const char*,
                                 sd_bus_message* Reply, void*, sd_bus_error*) {
  return sd_bus_message_append(Reply, "as", 0);
}

bool KnownEntry(std::int32_t Id) {
  return Id == MenuRootId || Id == MenuEntryId;
}

// The strings of an "as" argument.
int ReadNames(sd_bus_message* Message, std::vector<std::string>& Names) {
  char** Strings = nullptr;
  const int Result = sd_bus_message_read_strv(Message, &Strings);
  if (Result < 0)
    return Result;
  for (char** Each = Strings; Each != nullptr && *Each != nullptr; ++Each) {
    Names.emplace_back(*Each);
    std::free(*Each);
  }
  std::free(Strings);
  return Result;
}

// The integers of an "ai" argument.
int ReadIds(sd_bus_message* Message, std::vector<std::int32_t>& Ids) {
  const void* Data = nullptr;
  std::size_t Size = 0;
  const int Result = sd_bus_message_read_array(Message, 'i', &Data, &Size);
  if (Result < 0)
    return Result;
  Ids.resize(Size / sizeof(std::int32_t));
  if (Size != 0)
    std::memcpy(Ids.data(), Data, Ids.size() * sizeof(std::int32_t));
  return Result;
}

int TSdBusItem::AppendMenuProperties(sd_bus_message* Message, std::int32_t Id,
                                     const std::vector<std::string>& Names) const {
  // The root holds the entries as a submenu; the entry shows the text.
  const char* Name = Id == MenuRootId ? "children-display" : "label";
  const char* Value = Id == MenuRootId ? "submenu" : FLook.MenuText.c_str();
  const bool Wanted = Names.empty() || std::find(Names.begin(), Names.end(), Name) != Names.end();
  int Result = sd_bus_message_open_container(Message, 'a', "{sv}");
  if (Wanted && Result >= 0)
    Result = sd_bus_message_append(Message, "{sv}", Name, "s", Value);
  return Result < 0 ? Result : sd_bus_message_close_container(Message);
}

int TSdBusItem::AppendMenuItem(sd_bus_message* Message, std::int32_t Id, std::int32_t Depth,
                               const std::vector<std::string>& Names) const {
  int Result = sd_bus_message_open_container(Message, 'r', "ia{sv}av");
  if (Result >= 0)
    Result = sd_bus_message_append(Message, "i", Id);
  if (Result >= 0)
    Result = AppendMenuProperties(Message, Id, Names);
  if (Result >= 0)
    Result = sd_bus_message_open_container(Message, 'a', "v");
  if (Id == MenuRootId && Depth != 0) {
    if (Result >= 0)
      Result = sd_bus_message_open_container(Message, 'v', "(ia{sv}av)");
    if (Result >= 0)
      Result = AppendMenuItem(Message, MenuEntryId, Depth - 1, Names);
    if (Result >= 0)
      Result = sd_bus_message_close_container(Message);
  }
  if (Result >= 0)
    Result = sd_bus_message_close_container(Message);
  return Result < 0 ? Result : sd_bus_message_close_container(Message);
}

int TSdBusItem::OnGetLayout(sd_bus_message* Call, void* UserData, sd_bus_error* Error) {
  std::int32_t Parent = 0, Depth = 0;
  std::vector<std::string> Names;
  int Result = sd_bus_message_read(Call, "ii", &Parent, &Depth);
  if (Result >= 0)
    Result = ReadNames(Call, Names);
  if (Result < 0)
    return Result;
  if (!KnownEntry(Parent))
    return sd_bus_error_set(Error, SD_BUS_ERROR_INVALID_ARGS, "No such menu entry");
  const TSdBusItem& Item = ItemOf(UserData);
  sd_bus_message* Reply = nullptr;
  Result = sd_bus_message_new_method_return(Call, &Reply);
  if (Result < 0)
    return Result;
  const SdBus::TMessage Owned(Reply);
  Result = sd_bus_message_append(Reply, "u", Item.FMenuRevision);
  if (Result >= 0)
    Result = Item.AppendMenuItem(Reply, Parent, Depth, Names);
  return Result < 0 ? Result : sd_bus_send(nullptr, Reply, nullptr);
}

int TSdBusItem::OnGetGroupProperties(sd_bus_message* Call, void* UserData, sd_bus_error*) {
  std::vector<std::int32_t> Ids;
  std::vector<std::string> Names;
  int Result = ReadIds(Call, Ids);
  if (Result >= 0)
    Result = ReadNames(Call, Names);
  if (Result < 0)
    return Result;
  const TSdBusItem& Item = ItemOf(UserData);
  sd_bus_message* Reply = nullptr;
  Result = sd_bus_message_new_method_return(Call, &Reply);
  if (Result < 0)
    return Result;
  const SdBus::TMessage Owned(Reply);
  Result = sd_bus_message_open_container(Reply, 'a', "(ia{sv})");
  for (const std::int32_t Id : Ids) {
    if (!KnownEntry(Id))
      continue;
    if (Result >= 0)
      Result = sd_bus_message_open_container(Reply, 'r', "ia{sv}");
    if (Result >= 0)
      Result = sd_bus_message_append(Reply, "i", Id);
    if (Result >= 0)
      Result = Item.AppendMenuProperties(Reply, Id, Names);
    if (Result >= 0)
      Result = sd_bus_message_close_container(Reply);
  }
  if (Result >= 0)
    Result = sd_bus_message_close_container(Reply);
  return Result < 0 ? Result : sd_bus_send(nullptr, Reply, nullptr);
}

int TSdBusItem::OnGetProperty(sd_bus_message* Call, void* UserData, sd_bus_error* Error) {
  std::int32_t Id = 0;
  const char* Name = nullptr;
  const int Result = sd_bus_message_read(Call, "is", &Id, &Name);
  if (Result < 0)
    return Result;
  const std::string_view Wanted = Name;
  if (Id == MenuRootId && Wanted == "children-display")
    return sd_bus_reply_method_return(Call, "v", "s", "submenu");
  if (Id == MenuEntryId && Wanted == "label")
    return sd_bus_reply_method_return(Call, "v", "s", ItemOf(UserData).FLook.MenuText.c_str());
  return sd_bus_error_set(Error, SD_BUS_ERROR_INVALID_ARGS, "No such menu entry or property");
}

int TSdBusItem::OnEvent(sd_bus_message* Call, void* UserData, sd_bus_error*) {
  std::int32_t Id = 0;
  const char* Event = nullptr;
  const int Result = sd_bus_message_read(Call, "is", &Id, &Event);
  if (Result < 0)
    return Result;
  // The reply goes first: the toggle may take a while and the host waits for it.
  const int Replied = sd_bus_reply_method_return(Call, "");
  if (Id == MenuEntryId && std::string_view(Event) == "clicked")
    ItemOf(UserData).FClient.MenuEntryChosen();
  return Replied;
}

int TSdBusItem::OnEventGroup(sd_bus_message* Call, void* UserData, sd_bus_error*) {
  std::vector<std::int32_t> Unknown;
  bool Clicked = false;
  int Result = sd_bus_message_enter_container(Call, 'a', "(isvu)");
  while (Result >= 0 && (Result = sd_bus_message_enter_container(Call, 'r', "isvu")) > 0) {
    std::int32_t Id = 0;
    const char* Event = nullptr;
    Result = sd_bus_message_read(Call, "is", &Id, &Event);
    if (Result >= 0)
      Result = sd_bus_message_skip(Call, "vu");
    if (Result >= 0)
      Result = sd_bus_message_exit_container(Call);
    if (Result < 0)
      break;
    if (!KnownEntry(Id))
      Unknown.push_back(Id);
    else if (Id == MenuEntryId && std::string_view(Event) == "clicked")
      Clicked = true;
  }
  if (Result < 0)
    return Result;
  sd_bus_message* Reply = nullptr;
  Result = sd_bus_message_new_method_return(Call, &Reply);
  if (Result < 0)
    return Result;
  const SdBus::TMessage Owned(Reply);
  Result = sd_bus_message_append_array(Reply, 'i', Unknown.data(),
                                       Unknown.size() * sizeof(std::int32_t));
  if (Result >= 0)
    Result = sd_bus_send(nullptr, Reply, nullptr);
  if (Clicked) // once, however many clicks came together
    ItemOf(UserData).FClient.MenuEntryChosen();
  return Result;
}

int TSdBusItem::OnAboutToShow(sd_bus_message* Call, void*, sd_bus_error*) {
  return sd_bus_reply_method_return(Call, "b", 0); // the layout is always up to date
}

int TSdBusItem::OnAboutToShowGroup(sd_bus_message* Call, void*, sd_bus_error*) {
  std::vector<std::int32_t> Ids, Unknown;
  const int Result = ReadIds(Call, Ids);
  if (Result < 0)
    return Result;
  for (const std::int32_t Id : Ids)
    if (!KnownEntry(Id))
      Unknown.push_back(Id);
  sd_bus_message* Reply = nullptr;
  int Sent = sd_bus_message_new_method_return(Call, &Reply);
  if (Sent < 0)
    return Sent;
  const SdBus::TMessage Owned(Reply);
  Sent = sd_bus_message_append(Reply, "ai", 0);
  if (Sent >= 0)
    Sent = sd_bus_message_append_array(Reply, 'i', Unknown.data(),
                                       Unknown.size() * sizeof(std::int32_t));
  return Sent < 0 ? Sent : sd_bus_send(nullptr, Reply, nullptr);
}

} // namespace

std::unique_ptr<TStatusNotifierItem>
OpenStatusNotifierItem(TTrayItemClient& Client, TWaitSources& Waits, const TTrayLook& Look) {
  sd_bus* Bus = nullptr;
  if (sd_bus_open_user(&Bus) < 0)
    return nullptr;
  auto Item = std::make_unique<TSdBusItem>(SdBus::TFlushedBus(Bus), Client, Waits, Look);
  if (!Item->Start())
    return nullptr;
  return Item;
}
