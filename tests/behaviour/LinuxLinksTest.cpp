// The Linux link opener (the emulated calls over the xdg-open backend) against a stand-in xdg-open
// first on the PATH, which writes down what it was started with: its arguments, its input and its
// open descriptors.

#include "platform/linux/LinuxLinks.h"
#include "platform/emulation/EmulatedLinks.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A descriptor of ours without close-on-exec, at a number no shell or ls takes for itself.
constexpr int LeakableDescriptor = 57;

// What the stand-in wrote down about one start.
struct TRecord {
  std::vector<std::string> Arguments;
  std::string Input; // where its descriptor 0 leads
  std::vector<std::string> Descriptors;
};

struct TChild {
  pid_t Pid;
  char State;
};

// Our children as /proc lists them, living or not yet reaped.
std::vector<TChild> Children() {
  std::vector<TChild> Found;
  for (const fs::directory_entry& Entry : fs::directory_iterator("/proc")) {
    const std::string Name = Entry.path().filename();
    if (Name.find_first_not_of("0123456789") != std::string::npos)
      continue;
    std::ifstream Stat(Entry.path() / "stat");
    std::string Line;
    if (!std::getline(Stat, Line))
      continue; // ended meanwhile
    // "pid (name) state parent ...", where the name may hold blanks and parentheses.
    std::istringstream Rest(Line.substr(Line.rfind(')') + 1));
    char State = 0;
    pid_t Parent = 0;
    Rest >> State >> Parent;
    if (Parent == getpid())
      Found.push_back({static_cast<pid_t>(std::stol(Name)), State});
  }
  return Found;
}

bool WaitFor(auto Condition) {
  for (int Try = 0; Try < 1000; ++Try) {
    if (Condition())
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

class LinuxLinksTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string Template = (fs::temp_directory_path() / "quiletta-links-XXXXXX").string();
    ASSERT_NE(mkdtemp(Template.data()), nullptr);
    FFolder = Template;
    const fs::path Opener = FFolder / "xdg-open";
    std::ofstream(Opener) << "#!/bin/sh\n"
                             "{\n"
                             "  printf '%s\\n' \"$#\" \"$@\"\n"
                             "  readlink /proc/self/fd/0\n"
                             "  ls /proc/self/fd | tr '\\n' ' '\n"
                             "} > '"
                          << (FFolder / "record.part").string() << "'\nmv '"
                          << (FFolder / "record.part").string() << "' '" << RecordPath().string()
                          << "'\n";
    fs::permissions(Opener, fs::perms::owner_all);

    const char* Path = std::getenv("PATH");
    FOldPath = Path != nullptr ? Path : "/usr/bin:/bin";
    setenv("PATH", (FFolder.string() + ":" + FOldPath).c_str(), 1);

    // Our own input is a file, so that an opener reading it would be seen.
    const int Input = open((FFolder / "input").c_str(), O_RDONLY | O_CREAT, 0600);
    ASSERT_GE(Input, 0);
    FOldInput = dup(STDIN_FILENO);
    ASSERT_EQ(dup2(Input, STDIN_FILENO), STDIN_FILENO);
    ASSERT_EQ(dup2(Input, LeakableDescriptor), LeakableDescriptor); // without close-on-exec
    close(Input);
  }

  void TearDown() override {
    // The openers still running end soon; reaped here, they leave nothing to the next test.
    WaitFor([] {
      for (const TChild& Child : Children())
        if (Child.State != 'Z')
          return false;
      return true;
    });
    FLinks.CloseHyperLink();
    close(LeakableDescriptor);
    if (FOldInput >= 0) {
      dup2(FOldInput, STDIN_FILENO);
      close(FOldInput);
    }
    setenv("PATH", FOldPath.c_str(), 1);
    std::error_code Ignored;
    fs::remove_all(FFolder, Ignored);
  }

  fs::path RecordPath() const { return FFolder / "record"; }

  // The record of the start that HyperLink made, once the stand-in has written it; taken away, so
  // that the next start writes a new one.
  TRecord TakeRecord() {
    if (!WaitFor([&] { return fs::exists(RecordPath()); })) {
      ADD_FAILURE() << "xdg-open was not started";
      return {};
    }
    TRecord Record;
    std::ifstream File(RecordPath());
    std::string Line;
    std::getline(File, Line);
    Record.Arguments.resize(std::stoul(Line));
    for (std::string& Argument : Record.Arguments)
      std::getline(File, Argument);
    std::getline(File, Record.Input);
    for (std::string Descriptor; File >> Descriptor;)
      Record.Descriptors.push_back(Descriptor);
    fs::remove(RecordPath());
    return Record;
  }

  TLinuxLinks FOpener;
  TEmulatedLinks FLinks{FOpener};

 private:
  fs::path FFolder;
  std::string FOldPath;
  int FOldInput = -1;
};

TEST_F(LinuxLinksTest, StartsTheOpenerWithTheExactAddressAsItsOneArgument) {
  const std::pair<std::u16string, std::string> Cases[] = {
      {u"quiletta.example.org", "https://quiletta.example.org"},
      // no shell sees it: the quote, the blank and the $( ) reach the opener as they were given
      {u" http://example.org/it's a $(test)", "http://example.org/it's%20a%20$(test)"},
      {u"HTTPS://example.org/\"caf\u00E9\"", "https://example.org/%22caf%C3%A9%22"},
  };
  for (const auto& [Text, Address] : Cases) {
    FLinks.HyperLink(Text.c_str());
    EXPECT_EQ(TakeRecord().Arguments, std::vector<std::string>{Address}) << Address;
  }
}

TEST_F(LinuxLinksTest, TheOpenerReadsNothingAndInheritsNoneOfOurDescriptors) {
  FLinks.HyperLink(u"quiletta.example.org");
  const TRecord Record = TakeRecord();
  EXPECT_EQ(Record.Input, "/dev/null");
  ASSERT_FALSE(Record.Descriptors.empty());
  for (const std::string& Descriptor : Record.Descriptors)
    EXPECT_NE(Descriptor, std::to_string(LeakableDescriptor));
}

TEST_F(LinuxLinksTest, ARefusedAddressStartsNothing) {
  FLinks.HyperLink(u"file:///etc/passwd");
  EXPECT_TRUE(Children().empty());
  FLinks.CloseHyperLink();
  EXPECT_FALSE(fs::exists(RecordPath()));
}

TEST_F(LinuxLinksTest, AnOpenerThatEndedIsReapedAtTheNextCallAndAtTheClose) {
  const auto OneZombie = [] {
    const std::vector<TChild> Now = Children();
    return Now.size() == 1 && Now[0].State == 'Z';
  };
  FLinks.HyperLink(u"quiletta.example.org");
  TakeRecord();
  ASSERT_TRUE(WaitFor(OneZombie)) << "the opener should have ended, unreaped";
  const pid_t First = Children()[0].Pid;

  FLinks.HyperLink(u"quiletta.example.org/again");
  for (const TChild& Child : Children())
    EXPECT_NE(Child.Pid, First) << "the first opener is still a zombie";
  TakeRecord();
  ASSERT_TRUE(WaitFor(OneZombie));

  FLinks.CloseHyperLink();
  EXPECT_TRUE(Children().empty());
}

} // namespace
