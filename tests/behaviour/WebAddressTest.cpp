// The exact address that each text, ordinary or hostile, gives to the opener, or its refusal.

#include "platform/emulation/WebAddress.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// The address made from `Text`, as ASCII, or nothing when refused.
std::optional<std::string> AddressOf(const std::u16string& Text) {
  // One unit more than MaxLength, because the terminator follows even the longest address.
  char16_t Address[WebAddress::MaxLength + 1];
  // A mark that Make has to overwrite. Without it the check after a refusal would read an
  // uninitialised unit, which could be zero by chance.
  Address[0] = u'?';
  const int Length = WebAddress::Make(Text.c_str(), Address);
  // WebAddress::Refused is Make's integer result. The constant Refused further down is the empty
  // optional that the tables use for the same outcome.
  if (Length == WebAddress::Refused) {
    EXPECT_EQ(Address[0], 0) << "a refusal leaves the address empty";
    return std::nullopt;
  }
  std::string Ascii;
  for (int At = 0; At < Length; ++At) {
    EXPECT_LT(Address[At], 0x80) << "at " << At;
    Ascii += static_cast<char>(Address[At]);
  }
  // Length does not count the terminator. For an address of MaxLength units this reads the last
  // element of the array.
  EXPECT_EQ(Address[Length], 0);
  return Ascii;
}

// One row of the table: What names it in a failure message, and Address is compared with the whole
// result of AddressOf.
struct TCase {
  const char* What;
  std::u16string Text;
  std::optional<std::string> Address; // nothing: refused
};

const std::nullopt_t Refused = std::nullopt;

TEST(WebAddressTest, GivesEachTextItsAddressOrRefusesIt) {
  const TCase Cases[] = {
      {"the about box's link", u"quiletta.example.org", "https://quiletta.example.org"},
      {"blanks around", u" \t quiletta.example.org\t  ", "https://quiletta.example.org"},
      {"http", u"http://example.org/a?b=c#d", "http://example.org/a?b=c#d"},
      {"https in capitals", u"HTTPS://Example.org/", "https://Example.org/"},
      {"http without slashes", u"Http:example.org", "http:example.org"},
      {"a scheme later in the text", u"quiletta.example.org/go?to=https://x",
       "https://quiletta.example.org/go?to=https://x"},
      {"host and port", u"localhost:8080/x", "https://localhost:8080/x"},
      {"host and port alone", u"example.org:443", "https://example.org:443"},
      {"host, port and query", u"example.org:8080?q", "https://example.org:8080?q"},
      {"a digit first is no scheme", u"1http://x", "https://1http://x"},
      {"an IPv6 host", u"[::1]:8080/", "https://[::1]:8080/"},
      {"a file", u"file:///C:/Windows/System32/calc.exe", Refused},
      {"a drive", u"C:\\Windows\\System32\\calc.exe", Refused},
      {"a share", u"\\\\server\\share\\run.exe", "https://%5C%5Cserver%5Cshare%5Crun.exe"},
      {"a longer scheme that starts with http", u"httpx://example.org", Refused},
      {"mail", u"mailto:quiletta@example.org", Refused},
      {"script", u"javascript:alert(1)", Refused},
      {"a system scheme", u"ms-settings:", Refused},
      {"a scheme with + and .", u"a+b.c-d://x", Refused},
      {"credentials look like a scheme", u"user:secret@example.org", Refused},
      {"a colon without a port", u"example.org:/x", Refused},
      {"a port followed by more", u"example.org:80x", Refused},
      {"empty", u"", Refused},
      {"blanks only", u" \t ", Refused},
      {"blanks inside", u"example.org/a b  c", "https://example.org/a%20b%20%20c"},
      {"the encoded ASCII", u"example.org/\"<>\\^`{|}",
       "https://example.org/%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {"a quote that would end the argument", u"example.org/\" --new-window \"x",
       "https://example.org/%22%20--new-window%20%22x"},
      {"encoded already", u"example.org/a%20b%", "https://example.org/a%20b%"},
      {"what stays", u"example.org/~!$&'()*+,;=:@[]-._", "https://example.org/~!$&'()*+,;=:@[]-._"},
      {"two, three and four UTF-8 bytes", u"b\u00FCcher.example/\u20AC\U0001F600",
       "https://b%C3%BCcher.example/%E2%82%AC%F0%9F%98%80"},
      {"a no-break space", u"example.org/\u00A0", "https://example.org/%C2%A0"},
      {"a tab inside", u"example.org/a\tb", Refused},
      {"a line break", u"example.org/\r\nx", Refused},
      {"an escape", u"example.org/\u001B[31m", Refused},
      {"the last C0 control", u"example.org/\u001F", Refused},
      {"DEL", u"example.org/\u007F", Refused},
      {"a C1 control", u"example.org/\u0085", Refused},
      {"the last C1 control", u"example.org/\u009F", Refused},
      {"right-to-left override", u"example.org/\u202Egpj.exe", Refused},
      {"left-to-right embedding", u"example.org/\u202A", Refused},
      {"left-to-right isolate", u"example.org/\u2066", Refused},
      {"pop directional isolate", u"example.org/\u2069", Refused},
      {"left-to-right mark", u"example.org/\u200E", Refused},
      {"right-to-left mark", u"example.org/\u200F", Refused},
      {"Arabic letter mark", u"example.org/\u061C", Refused},
      {"line separator", u"example.org/\u2028", Refused},
      {"paragraph separator", u"example.org/\u2029", Refused},
      {"a lone high surrogate at the end", u"example.org/\xD83D", Refused},
      {"a lone high surrogate inside", u"example.org/\xD83Dx", Refused},
      {"a lone low surrogate", u"example.org/\xDE00", Refused},
      {"a pair the wrong way round", u"example.org/\xDE00\xD83D", Refused},
  };
  // EXPECT rather than ASSERT, so one failing row does not keep the later ones from running. An
  // empty optional equals only another empty one, so a refusal cannot pass for an address.
  for (const TCase& Case : Cases)
    EXPECT_EQ(AddressOf(Case.Text), Case.Address) << Case.What;
}

TEST(WebAddressTest, RefusesAddressesLongerThanBrowsersTake) {
  const std::u16string Http = u"http://";
  const auto Long = [](std::size_t Length, char16_t C) { return std::u16string(Length, C); };
  const std::size_t Room = WebAddress::MaxLength - Http.size();
  struct TLength {
    const char* What;
    std::u16string Text;
    std::size_t Length; // of the address; 0: refused
  };
  // The limit applies to the finished address, not to the text. A < becomes the three units %3C,
  // so Room / 3 + 1 of them exceed Room, while Room / 3 of them plus Room % 3 plain letters fill
  // it exactly. The four-byte character becomes twelve units: after Room - 11 letters that makes
  // Room + 1, one too many. The 100000 trailing blanks do not count, as they are dropped.
  const TLength Lengths[] = {
      {"the longest", Http + Long(Room, u'a'), WebAddress::MaxLength},
      {"one more", Http + Long(Room + 1, u'a'), 0},
      {"far more", Http + Long(100000, u'a'), 0},
      {"the longest with blanks around", u"  " + Http + Long(Room, u'a') + Long(100000, u' '),
       WebAddress::MaxLength},
      {"\"https://\" makes it too long", Long(WebAddress::MaxLength, u'a'), 0},
      {"encoding makes it too long", Http + Long(Room / 3 + 1, u'<'), 0},
      {"encoding fills it", Http + Long(Room / 3, u'<') + Long(Room % 3, u'a'),
       WebAddress::MaxLength},
      {"a four-byte character past the end", Http + Long(Room - 11, u'a') + u"\U0001F600", 0},
  };
  for (const TLength& Case : Lengths) {
    const std::optional<std::string> Address = AddressOf(Case.Text);
    // Only the size is compared here, with 0 standing for a refusal. AddressOf has already checked
    // the terminator and that each unit is ASCII.
    EXPECT_EQ(Address ? Address->size() : 0, Case.Length) << Case.What;
  }
}

} // namespace
