// Apart from ToUtf16, so that a program that only converts one way carries only that way.

#include "platform/Utf16.h"

std::string ToUtf8(std::u16string_view Utf16) {
  std::string Result;
  Result.reserve(Utf16.size());
  for (std::size_t At = 0; At < Utf16.size(); ++At) {
    char32_t Code = Utf16[At];
    if (Unicode::IsLeadSurrogate(Code) && At + 1 < Utf16.size() &&
        Unicode::IsTrailSurrogate(Utf16[At + 1]))
      Code = Unicode::FromSurrogates(Code, Utf16[++At]);
    else if (Unicode::IsLeadSurrogate(Code) || Unicode::IsTrailSurrogate(Code))
      Code = 0xFFFD;
    std::uint8_t Bytes[4];
    Result.append(reinterpret_cast<const char*>(Bytes),
                  static_cast<std::size_t>(Unicode::EncodeUtf8(Code, Bytes)));
  }
  return Result;
}
