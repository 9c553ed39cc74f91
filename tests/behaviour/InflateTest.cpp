// The inflater: streams that python3's zlib made (raw deflate, all three kinds of block), the
// program's own artwork, and damaged or impossible streams, which it must refuse without reading
// or writing past either buffer (the sanitizers watch that).

#include "toolkit/Inflate.h"
#include "mainwindow/art/Artwork.h"
#include "toolkit/Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

TBytes BytesOf(std::string_view Text) {
  return {Text.begin(), Text.end()};
}

TBytes Inflated(const TBytes& Input, std::size_t Size) {
  TBytes Output(Size);
  Inflate(Input, Output);
  return Output;
}

// Each made with zlib.compressobj(level, zlib.DEFLATED, -15, 9).
struct TStream {
  const char* What;
  TBytes Deflated;
  std::string Text;
};

const TStream& Stored() {
  // Level 0: one stored block.
  static const TStream Stream{"stored",
                              {0x01, 0x14, 0x00, 0xeb, 0xff, 0x53, 0x74, 0x6f, 0x72,
                               0x65, 0x64, 0x20, 0x61, 0x73, 0x20, 0x69, 0x74, 0x20,
                               0x69, 0x73, 0x20, 0x00, 0x01, 0xfe, 0xff},
                              std::string("Stored as it is \x00\x01\xfe\xff", 20)};
  return Stream;
}

const TStream& Fixed() {
  // Level 9 on "ab", 40 "c" and "abcab": one block of the fixed code, whose copies overlap
  // what they write.
  static const TStream Stream{"fixed",
                              {0x4b, 0x4c, 0x4a, 0x26, 0x12, 0x24, 0x26, 0x01, 0x11, 0x00},
                              "ab" + std::string(40, 'c') + "abcab"};
  return Stream;
}

const TStream& Flushed() {
  // Level 9, flushed with Z_SYNC_FLUSH after the first sentence: a dynamic block, an empty
  // stored block, then a block that copies from the first.
  static const TStream Stream{
      "dynamic, stored and fixed",
      {0x7c, 0x8c, 0xc1, 0x09, 0xc0, 0x20, 0x10, 0x04, 0x5b, 0xd9, 0x02, 0x82, 0x7f, 0xc9, 0x33,
       0x2d, 0xa4, 0x01, 0x31, 0x87, 0xfa, 0xc8, 0x5d, 0x38, 0xcf, 0x08, 0xa9, 0x3e, 0x22, 0xe4,
       0x9b, 0xd7, 0x32, 0xec, 0xec, 0xee, 0x99, 0x90, 0xa5, 0x69, 0x45, 0x50, 0x95, 0x0e, 0xa6,
       0x9b, 0x14, 0x49, 0xa8, 0xe2, 0x0a, 0xd5, 0xe0, 0xfd, 0x0a, 0x1b, 0xce, 0x59, 0xb8, 0x19,
       0x7d, 0x56, 0x1c, 0x51, 0x06, 0x15, 0x36, 0x99, 0xf5, 0xbc, 0x70, 0xd8, 0xa4, 0xb1, 0x15,
       0x4e, 0x38, 0xa4, 0xf3, 0x82, 0xf8, 0x83, 0x18, 0xcb, 0x87, 0x54, 0xdc, 0x0b, 0x00, 0x00,
       0xff, 0xff, 0x53, 0xf0, 0xcf, 0x4b, 0x06, 0x9a, 0x9f, 0x5f, 0x94, 0x6a, 0x85, 0x30, 0x0a,
       0xa7, 0x6b, 0x74, 0x14, 0x12, 0xf3, 0x52, 0x88, 0x77, 0x11, 0x00},
      "The hours arrow never goes past 99; the minutes arrow carries into the hours. Counting "
      "down, counting down, counting down to zero. Once more: the hours arrow never goes past "
      "99, and the minutes arrow carries into the hours."};
  return Stream;
}

const TStream* const Streams[] = {&Stored(), &Fixed(), &Flushed()};

TEST(InflateTest, StreamsOfEveryKindOfBlockInflateToWhatWasDeflated) {
  for (const TStream* Stream : Streams)
    EXPECT_EQ(Inflated(Stream->Deflated, Stream->Text.size()), BytesOf(Stream->Text))
        << Stream->What;
}

TEST(InflateTest, TheArtworkInflatesToTheFilesItWasMadeFrom) {
  struct TFile {
    const TDeflated& Deflated;
    const char* Name;
  };
  const TFile Files[] = {
      {Artwork::Skin, "skin.bmp"},
      {Artwork::OnOff, "onoff.bmp"},
      {Artwork::OnOffMask, "onoff-mask.bmp"},
      {Artwork::Arrows, "arrows.bmp"},
      {Artwork::ArrowsMask, "arrows-mask.bmp"},
      {Artwork::CloseHide, "closehide.bmp"},
      {Artwork::CloseHideMask, "closehide-mask.bmp"},
      {Artwork::About, "about.bmp"},
      {Artwork::AboutMask, "about-mask.bmp"},
      {Artwork::MainIcon, "mainicon.ico"},
      {Artwork::FormIcon, "formicon.ico"},
  };
  for (const TFile& File : Files) {
    std::ifstream Source(std::string(QUILETTA_ART_DIR "/") + File.Name, std::ios::binary);
    const TBytes Original{std::istreambuf_iterator<char>(Source), {}};
    ASSERT_FALSE(Original.empty()) << File.Name;
    EXPECT_EQ(Inflate(File.Deflated), Original) << File.Name;
  }
}

TEST(InflateTest, AStreamIsRefusedWhenItEndsEarlyOrDoesNotFitTheOutput) {
  for (const TStream* Stream : Streams) {
    const std::size_t Size = Stream->Text.size();
    EXPECT_THROW(Inflated(Stream->Deflated, Size - 1), Exception) << Stream->What;
    EXPECT_THROW(Inflated(Stream->Deflated, Size + 1), Exception) << Stream->What;
    for (std::size_t Length = 0; Length < Stream->Deflated.size(); ++Length) {
      const TBytes Cut(Stream->Deflated.begin(),
                       Stream->Deflated.begin() + static_cast<std::ptrdiff_t>(Length));
      EXPECT_THROW(Inflated(Cut, Size), Exception) << Stream->What << " cut to " << Length;
    }
  }
}

// Writes a stream bit by bit: fields least significant bit first, Huffman codes most
// significant bit first, as deflate packs them.
class TBitWriter {
 public:
  TBitWriter& Field(std::uint32_t Value, unsigned Count) {
    for (unsigned I = 0; I < Count; ++I)
      Bit(Value >> I & 1);
    return *this;
  }
  TBitWriter& Code(std::uint32_t Value, unsigned Count) {
    for (unsigned I = Count; I-- > 0;)
      Bit(Value >> I & 1);
    return *this;
  }
  TBitWriter& Bytes(const TBytes& More) {
    FUsed = 0;
    FBytes.insert(FBytes.end(), More.begin(), More.end());
    return *this;
  }
  TBytes Done() const { return FBytes; }

 private:
  void Bit(std::uint32_t Value) {
    if (FUsed % 8 == 0)
      FBytes.push_back(0);
    FBytes.back() = static_cast<std::uint8_t>(FBytes.back() | Value << FUsed % 8);
    ++FUsed;
  }
  std::vector<std::uint8_t> FBytes;
  unsigned FUsed = 0;
};

// The start of a block of a kind: 0 stored, 1 fixed, 2 dynamic, 3 reserved.
TBitWriter Block(std::uint32_t Kind, bool Last = true) {
  TBitWriter Writer;
  Writer.Field(Last ? 1 : 0, 1).Field(Kind, 2);
  return Writer;
}

// The start of a last dynamic block of 257 literal and 1 distance codes whose code-length
// code gives one bit each to length 0 (code 0) and to `Other` (code 1).
TBitWriter DynamicWithZerosAnd(std::uint32_t Other) {
  TBitWriter Writer = Block(2);
  Writer.Field(0, 5).Field(0, 5).Field(0, 4); // 257, 1, and four code-length lengths
  // In the order 16, 17, 18, 0.
  for (const std::uint32_t Symbol : {16u, 17u, 18u, 0u})
    Writer.Field(Symbol == 0 || Symbol == Other ? 1 : 0, 3);
  return Writer;
}

// A dynamic block of 257 + `MoreLiterals` literal and 1 + `MoreDistances` distance codes that
// gives one bit to each of `OneBit` and to distance 1, then the codes 0 and 1: with 'a' and the
// end of the block as the one-bit symbols, it inflates to "a".
TBitWriter Dynamic(std::uint32_t MoreLiterals, std::uint32_t MoreDistances,
                   std::vector<std::uint32_t> OneBit, bool Last = true) {
  TBitWriter Writer = Block(2, Last);
  Writer.Field(MoreLiterals, 5).Field(MoreDistances, 5).Field(14, 4);
  // 18 code-length lengths, in the order 16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13,
  // 2, 14, 1: one bit each for lengths 0 (code 0) and 1 (code 1).
  for (std::size_t I = 0; I < 18; ++I)
    Writer.Field(I == 3 || I == 17 ? 1 : 0, 3);
  for (std::uint32_t Symbol = 0; Symbol < 257 + MoreLiterals; ++Symbol)
    Writer.Code(std::find(OneBit.begin(), OneBit.end(), Symbol) != OneBit.end() ? 1 : 0, 1);
  for (std::uint32_t Symbol = 0; Symbol < 1 + MoreDistances; ++Symbol)
    Writer.Code(Symbol == 0 ? 1 : 0, 1);
  return Writer.Code(0, 1).Code(1, 1);
}

TEST(InflateTest, TheLargestCountsOfCodesAreTaken) {
  EXPECT_EQ(Inflated(Dynamic(29, 29, {'a', 256}).Done(), 1), BytesOf("a"));
}

TEST(InflateTest, AStoredBlockStartsAtTheByteAfterShortCodes) {
  // The one-bit codes end the dynamic block well inside a byte that the reader has taken in.
  const TBytes Deflated = Dynamic(0, 0, {'a', 256}, false)
                              .Field(1, 1)
                              .Field(0, 2)
                              .Bytes({2, 0, 0xFD, 0xFF, 'b', 'c'})
                              .Done();
  EXPECT_EQ(Inflated(Deflated, 3), BytesOf("abc"));
}

TEST(InflateTest, ImpossibleStreamsAreRefused) {
  // In the fixed code 'a' is 0x30 + 0x61 in 8 bits, the length 3 (257) is 1 in 7 bits, the end
  // of the block 0 in 7 bits, and the distance 1 is 0 in 5 bits.
  struct TCase {
    const char* What;
    TBytes Deflated;
    std::size_t Size;
  };
  const TCase Cases[] = {
      {"the reserved block type", Block(3).Field(0, 5).Done(), 1},
      {"a stored length that its complement does not match",
       Block(0).Bytes({3, 0, 0, 0, 'a', 'b', 'c'}).Done(), 3},
      {"a stored length whose complement matches in its low byte only",
       Block(0).Bytes({3, 0, 0xFC, 0, 'a', 'b', 'c'}).Done(), 3},
      {"a stored block longer than the input", Block(0).Bytes({5, 0, 0xFA, 0xFF, 'a', 'b'}).Done(),
       5},
      {"a copy from before the start", Block(1).Code(1, 7).Code(0, 5).Code(0, 7).Done(), 3},
      {"a copy from further back than what is written",
       Block(1).Code(0x91, 8).Code(1, 7).Code(1, 5).Code(0, 7).Done(), 4},
      {"length symbol 286", Block(1).Code(0xC6, 8).Code(0, 7).Done(), 3},
      {"distance symbol 30", Block(1).Code(0x91, 8).Code(1, 7).Code(30, 5).Code(0, 7).Done(), 4},
      {"more literal codes than 286", Dynamic(30, 0, {'a', 256}).Done(), 1},
      {"more distance codes than 30", Dynamic(0, 30, {'a', 256}).Done(), 1},
      {"more one-bit codes than there are one-bit numbers", Dynamic(1, 0, {'a', 256, 257}).Done(),
       1},
      {"a repeat of the length before the first", DynamicWithZerosAnd(16).Code(1, 1).Done(), 1},
      {"zeros past the last code",
       DynamicWithZerosAnd(18).Code(1, 1).Field(127, 7).Code(1, 1).Field(127, 7).Done(), 1},
  };
  for (const TCase& Case : Cases)
    EXPECT_THROW(Inflated(Case.Deflated, Case.Size), Exception) << Case.What;
}

TEST(InflateTest, DamagedStreamsInflateOnlyWithinTheirBuffers) {
  // Every single bit flipped, then random bytes: each inflates to its size or is refused.
  const TStream& Stream = Flushed();
  std::size_t Refused = 0;
  for (std::size_t Bit = 0; Bit < 8 * Stream.Deflated.size(); ++Bit) {
    TBytes Damaged = Stream.Deflated;
    Damaged[Bit / 8] = static_cast<std::uint8_t>(Damaged[Bit / 8] ^ 1u << Bit % 8);
    try {
      Inflated(Damaged, Stream.Text.size());
    } catch (const Exception&) {
      ++Refused;
    }
  }
  EXPECT_GT(Refused, 0u);
  std::mt19937 Random(20261218u);
  for (int Run = 0; Run < 3000; ++Run) {
    TBytes Garbage(Random() % 64);
    for (std::uint8_t& Byte : Garbage)
      Byte = static_cast<std::uint8_t>(Random());
    try {
      Inflated(Garbage, Random() % 300);
    } catch (const Exception&) {
    }
  }
}

} // namespace
