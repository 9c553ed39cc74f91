#include "platform/emulation/WebAddress.h"

#include "platform/Utf16.h"

#include <cstddef>

namespace WebAddress {
namespace {

bool IsBlank(char16_t C) {
  return C == u' ' || C == u'\t';
}

bool IsLetter(char16_t C) {
  return (C >= u'a' && C <= u'z') || (C >= u'A' && C <= u'Z');
}

bool IsDigit(char16_t C) {
  return C >= u'0' && C <= u'9';
}

char16_t Lower(char16_t C) {
  return C >= u'A' && C <= u'Z' ? static_cast<char16_t>(C - u'A' + u'a') : C;
}

// Controls, and the marks that reorder or break what the user reads as the address.
bool IsControlOrFormat(char32_t C) {
  return C < 0x20 || (C >= 0x7F && C <= 0x9F) || C == 0x061C || C == 0x200E || C == 0x200F ||
         (C >= 0x2028 && C <= 0x202E) || (C >= 0x2066 && C <= 0x2069);
}

// The ASCII that stands in an address as it is; the rest is percent-encoded. '%' stays, so that
// an address encoded already keeps its meaning.
bool StandsAsIs(char32_t C) {
  if (C <= 0x20 || C >= 0x7F)
    return false;
  switch (C) {
  case u'"':
  case u'<':
  case u'>':
  case u'\\':
  case u'^':
  case u'`':
  case u'{':
  case u'|':
  case u'}':
    return false;
  default:
    return true;
  }
}

// The length of the scheme that [First, End) starts with, up to its ':', or 0 for none. A name
// followed by a port number and then nothing, '/', '?' or '#' is a host with its port
// ("localhost:8080/x"): no web address has a scheme of that shape, and the text then opens
// with "https://" before it, which starts nothing but the browser either way.
std::ptrdiff_t SchemeLength(const char16_t* First, const char16_t* End) {
  if (!IsLetter(*First))
    return 0;
  const char16_t* At = First + 1;
  while (At < End && (IsLetter(*At) || IsDigit(*At) || *At == u'+' || *At == u'-' || *At == u'.'))
    ++At;
  if (At == End || *At != u':')
    return 0;
  const char16_t* Port = At + 1;
  while (Port < End && IsDigit(*Port))
    ++Port;
  if (Port > At + 1 && (Port == End || *Port == u'/' || *Port == u'?' || *Port == u'#'))
    return 0;
  return At - First;
}

// Whether the scheme of `Length` characters at `Text` is `Web` (lower case) in any case.
bool IsScheme(const char16_t* Text, std::ptrdiff_t Length, const char16_t* Web) {
  std::ptrdiff_t At = 0;
  for (; Web[At] != 0; ++At)
    if (At >= Length || Lower(Text[At]) != Web[At])
      return false;
  return At == Length;
}

// Appends to the address, and notes when it would grow past the limit.
class TAddressWriter {
 public:
  explicit TAddressWriter(char16_t (&Address)[MaxLength + 1]) : FAddress(Address) {}

  bool Overflowed() const { return FLength > MaxLength; }
  // The length written, zero-terminated, or Refused when it did not fit.
  int Finish() {
    if (Overflowed())
      return Refused;
    FAddress[FLength] = 0;
    return FLength;
  }

  void Put(char16_t C) {
    if (FLength < MaxLength)
      FAddress[FLength] = C;
    if (FLength <= MaxLength)
      ++FLength;
  }

  void PutEncoded(unsigned Byte) {
    static constexpr char16_t Hex[] = u"0123456789ABCDEF";
    Put(u'%');
    Put(Hex[Byte >> 4]);
    Put(Hex[Byte & 0xF]);
  }

  // The character as it is, or its UTF-8 bytes percent-encoded.
  void PutCharacter(char32_t C) {
    if (StandsAsIs(C)) {
      Put(static_cast<char16_t>(C));
      return;
    }
    std::uint8_t Bytes[4];
    const int Count = Unicode::EncodeUtf8(C, Bytes);
    for (int At = 0; At < Count; ++At)
      PutEncoded(Bytes[At]);
  }

 private:
  char16_t (&FAddress)[MaxLength + 1];
  int FLength = 0;
};

// Make, but for leaving nothing in `Address` when it refuses.
int MakeInto(const char16_t* Text, char16_t (&Address)[MaxLength + 1]) {
  const char16_t* First = Text;
  while (IsBlank(*First))
    ++First;
  // The end after trimming; a text that cannot fit is refused before its end is reached.
  const char16_t* End = First;
  for (const char16_t* At = First; *At != 0; ++At) {
    if (IsBlank(*At))
      continue;
    if (At - First >= MaxLength)
      return Refused;
    End = At + 1;
  }
  if (First == End)
    return Refused;

  TAddressWriter Writer(Address);
  const char16_t* At = First;
  if (const std::ptrdiff_t Scheme = SchemeLength(First, End); Scheme > 0) {
    if (!IsScheme(First, Scheme, u"http") && !IsScheme(First, Scheme, u"https"))
      return Refused;
    for (; At < First + Scheme; ++At)
      Writer.Put(Lower(*At));
  } else {
    for (const char16_t* Https = u"https://"; *Https != 0; ++Https)
      Writer.Put(*Https);
  }
  while (At < End && !Writer.Overflowed()) {
    char32_t C = *At++;
    if (Unicode::IsLeadSurrogate(C) && At < End && Unicode::IsTrailSurrogate(*At))
      C = Unicode::FromSurrogates(C, *At++);
    else if (Unicode::IsLeadSurrogate(C) || Unicode::IsTrailSurrogate(C))
      return Refused; // half of a pair
    if (IsControlOrFormat(C))
      return Refused;
    Writer.PutCharacter(C);
  }
  return Writer.Finish();
}

} // namespace

int Make(const char16_t* Text, char16_t (&Address)[MaxLength + 1]) {
  const int Length = MakeInto(Text, Address);
  if (Length == Refused)
    Address[0] = 0;
  return Length;
}

} // namespace WebAddress
