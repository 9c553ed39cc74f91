#include "toolkit/Inflate.h"

#include "toolkit/Exception.h"

#include <algorithm>
#include <array>

namespace {

[[noreturn]] void Refuse() {
  throw Exception("Compressed data is not valid");
}

constexpr unsigned MaxCodeBits = 15;
constexpr std::size_t EndOfBlock = 256;
constexpr std::size_t MaxLiteralCodes = 286;
constexpr std::size_t MaxDistanceCodes = 30;

// The input's bits, least significant first, read only inside its bounds.
class TBitReader {
 public:
  explicit TBitReader(std::span<const std::uint8_t> Input) : FInput(Input) {}

  // The next `Count` bits (at most 16), those past the end of the input read as 0.
  std::uint32_t Peek(unsigned Count) {
    while (FCount < Count && FAt < FInput.size()) {
      FBuffer |= static_cast<std::uint32_t>(FInput[FAt++]) << FCount;
      FCount += 8;
    }
    return FBuffer & ((1u << Count) - 1);
  }

  // Only bits that the input has.
  void Drop(unsigned Count) {
    if (Count > FCount)
      Refuse();
    FBuffer >>= Count;
    FCount -= Count;
  }

  std::uint32_t Take(unsigned Count) {
    const std::uint32_t Value = Peek(Count);
    Drop(Count);
    return Value;
  }

  // A stored block's length starts at the next byte: the bits left of this one are padding,
  // and the whole bytes that a look ahead took in go back to the input.
  void SkipToByte() {
    FAt -= FCount / 8;
    FBuffer = 0;
    FCount = 0;
  }

  // After SkipToByte.
  std::span<const std::uint8_t> Bytes(std::size_t Count) {
    if (Count > FInput.size() - FAt)
      Refuse();
    const auto Taken = FInput.subspan(FAt, Count);
    FAt += Count;
    return Taken;
  }

 private:
  std::span<const std::uint8_t> FInput;
  std::size_t FAt = 0;
  std::uint32_t FBuffer = 0;
  unsigned FCount = 0;
};

// The output, written only inside its bounds; copies look back only at what is written.
class TOutput {
 public:
  explicit TOutput(std::span<std::uint8_t> Output) : FOutput(Output) {}

  bool Full() const { return FAt == FOutput.size(); }

  void Put(std::uint8_t Byte) {
    if (Full())
      Refuse();
    FOutput[FAt++] = Byte;
  }

  void Append(std::span<const std::uint8_t> Bytes) {
    if (Bytes.size() > FOutput.size() - FAt)
      Refuse();
    for (const std::uint8_t Byte : Bytes)
      FOutput[FAt++] = Byte;
  }

  // Byte by byte: a copy may overlap what it writes.
  void CopyBack(std::size_t Distance, std::size_t Length) {
    if (Distance > FAt || Length > FOutput.size() - FAt)
      Refuse();
    for (; Length > 0; --Length, ++FAt)
      FOutput[FAt] = FOutput[FAt - Distance];
  }

 private:
  std::span<std::uint8_t> FOutput;
  std::size_t FAt = 0;
};

// A canonical Huffman code: how many codes there are of each length, and the symbols in code
// order. An incomplete code is taken (one distance code alone is one); its missing codes are
// refused when they are read. The codes of up to FastBits bits are also looked up in a table
// indexed by the next FastBits bits of the input.
class THuffman {
 public:
  explicit THuffman(std::span<const std::uint8_t> Lengths) {
    for (const std::uint8_t Length : Lengths)
      ++FCount[Length];
    FCount[0] = 0;
    // More codes of a length than the shorter ones leave room for cannot be told apart.
    std::int32_t Left = 1;
    for (unsigned Length = 1; Length <= MaxCodeBits; ++Length) {
      Left = 2 * Left - FCount[Length];
      if (Left < 0)
        Refuse();
    }
    // The codes of one length are consecutive numbers, following on from the shorter codes'
    // numbers doubled; symbols of one length take them in their order.
    std::array<std::uint16_t, MaxCodeBits + 1> NextIndex{};
    std::array<std::uint32_t, MaxCodeBits + 1> NextCode{};
    for (unsigned Length = 1; Length < MaxCodeBits; ++Length) {
      NextIndex[Length + 1] = static_cast<std::uint16_t>(NextIndex[Length] + FCount[Length]);
      NextCode[Length + 1] = (NextCode[Length] + FCount[Length]) << 1;
    }
    for (std::size_t Symbol = 0; Symbol < Lengths.size(); ++Symbol) {
      const unsigned Length = Lengths[Symbol];
      if (Length == 0)
        continue;
      FSymbols[NextIndex[Length]++] = static_cast<std::uint16_t>(Symbol);
      const std::uint32_t Code = NextCode[Length]++;
      if (Length <= FastBits) {
        // The input holds a code's bits most significant first, so the table sees them reversed.
        std::uint32_t Reversed = 0;
        for (unsigned Bit = 0; Bit < Length; ++Bit)
          Reversed |= (Code >> Bit & 1) << (Length - 1 - Bit);
        for (std::uint32_t Rest = Reversed; Rest < FFast.size(); Rest += 1u << Length)
          FFast[Rest] = {static_cast<std::uint16_t>(Symbol), static_cast<std::uint8_t>(Length)};
      }
    }
  }

  std::size_t Decode(TBitReader& Bits) const {
    const TFast Fast = FFast[Bits.Peek(FastBits)];
    if (Fast.Length != 0) {
      Bits.Drop(Fast.Length);
      return Fast.Symbol;
    }
    // A longer code (or a missing one), bit by bit.
    std::int32_t Code = 0;
    std::int32_t First = 0; // the first code of this length
    std::int32_t Index = 0; // the first symbol of this length
    for (unsigned Length = 1; Length <= MaxCodeBits; ++Length) {
      Code |= static_cast<std::int32_t>(Bits.Take(1));
      const std::int32_t Count = FCount[Length];
      if (Code - First < Count)
        return FSymbols[static_cast<std::size_t>(Index + Code - First)];
      Index += Count;
      First = (First + Count) << 1;
      Code <<= 1;
    }
    Refuse();
  }

 private:
  static constexpr unsigned FastBits = 9;
  struct TFast {
    std::uint16_t Symbol = 0;
    std::uint8_t Length = 0; // 0: not in the table
  };

  std::array<std::uint16_t, MaxCodeBits + 1> FCount{};
  std::array<std::uint16_t, 288> FSymbols{};
  std::array<TFast, 1u << FastBits> FFast{};
};

void InflateStored(TBitReader& Bits, TOutput& Output) {
  Bits.SkipToByte();
  const auto Header = Bits.Bytes(4);
  const auto Length = static_cast<std::uint32_t>(Header[0] | Header[1] << 8);
  const auto Check = static_cast<std::uint32_t>(Header[2] | Header[3] << 8);
  if ((Length ^ 0xFFFF) != Check)
    Refuse();
  Output.Append(Bits.Bytes(Length));
}

void InflateCodes(TBitReader& Bits, TOutput& Output, const THuffman& Literals,
                  const THuffman& Distances) {
  static constexpr std::uint16_t LengthBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                 15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static constexpr std::uint8_t LengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static constexpr std::uint16_t DistanceBase[] = {
      1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
      193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  static constexpr std::uint8_t DistanceExtra[] = {0, 0, 0,  0,  1,  1,  2,  2,  3,  3,
                                                   4, 4, 5,  5,  6,  6,  7,  7,  8,  8,
                                                   9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
  for (;;) {
    const std::size_t Symbol = Literals.Decode(Bits);
    if (Symbol < EndOfBlock) {
      Output.Put(static_cast<std::uint8_t>(Symbol));
      continue;
    }
    if (Symbol == EndOfBlock)
      return;
    const std::size_t LengthCode = Symbol - EndOfBlock - 1;
    if (LengthCode >= std::size(LengthBase))
      Refuse(); // 286 and 287: in the fixed code, but never used
    const std::size_t Length = LengthBase[LengthCode] + Bits.Take(LengthExtra[LengthCode]);
    const std::size_t DistanceCode = Distances.Decode(Bits);
    if (DistanceCode >= MaxDistanceCodes)
      Refuse(); // 30 and 31 likewise
    const std::size_t Distance =
        DistanceBase[DistanceCode] + Bits.Take(DistanceExtra[DistanceCode]);
    Output.CopyBack(Distance, Length);
  }
}

void InflateFixed(TBitReader& Bits, TOutput& Output) {
  std::array<std::uint8_t, 288> Lengths{};
  std::fill(Lengths.begin(), Lengths.begin() + 144, 8);
  std::fill(Lengths.begin() + 144, Lengths.begin() + 256, 9);
  std::fill(Lengths.begin() + 256, Lengths.begin() + 280, 7);
  std::fill(Lengths.begin() + 280, Lengths.end(), 8);
  std::array<std::uint8_t, 32> DistanceLengths{};
  DistanceLengths.fill(5);
  InflateCodes(Bits, Output, THuffman(Lengths), THuffman(DistanceLengths));
}

void InflateDynamic(TBitReader& Bits, TOutput& Output) {
  const std::size_t LiteralCount = Bits.Take(5) + 257;
  const std::size_t DistanceCount = Bits.Take(5) + 1;
  const std::size_t LengthCount = Bits.Take(4) + 4;
  if (LiteralCount > MaxLiteralCodes || DistanceCount > MaxDistanceCodes)
    Refuse();

  // The code lengths are themselves Huffman coded, their own lengths given in this order.
  static constexpr std::uint8_t Order[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                             11, 4,  12, 3, 13, 2, 14, 1, 15};
  std::array<std::uint8_t, 19> LengthLengths{};
  for (std::size_t I = 0; I < LengthCount; ++I)
    LengthLengths[Order[I]] = static_cast<std::uint8_t>(Bits.Take(3));
  const THuffman LengthCode(LengthLengths);

  // One run for both codes: a repeat may go on from the literals into the distances.
  std::array<std::uint8_t, MaxLiteralCodes + MaxDistanceCodes> Lengths{};
  const std::size_t Total = LiteralCount + DistanceCount;
  for (std::size_t At = 0; At < Total;) {
    const std::size_t Symbol = LengthCode.Decode(Bits);
    if (Symbol < 16) {
      Lengths[At++] = static_cast<std::uint8_t>(Symbol);
      continue;
    }
    std::uint8_t Repeated = 0;
    std::size_t Times = 0;
    if (Symbol == 16) {
      if (At == 0)
        Refuse(); // nothing before to repeat
      Repeated = Lengths[At - 1];
      Times = 3 + Bits.Take(2);
    } else if (Symbol == 17) {
      Times = 3 + Bits.Take(3);
    } else {
      Times = 11 + Bits.Take(7);
    }
    if (Times > Total - At)
      Refuse();
    for (; Times > 0; --Times)
      Lengths[At++] = Repeated;
  }
  const std::span<const std::uint8_t> All(Lengths.data(), Total);
  InflateCodes(Bits, Output, THuffman(All.first(LiteralCount)),
               THuffman(All.subspan(LiteralCount)));
}

} // namespace

void Inflate(std::span<const std::uint8_t> Input, std::span<std::uint8_t> Output) {
  TBitReader Bits(Input);
  TOutput Out(Output);
  bool Last = false;
  while (!Last) {
    Last = Bits.Take(1) != 0;
    switch (Bits.Take(2)) {
    case 0:
      InflateStored(Bits, Out);
      break;
    case 1:
      InflateFixed(Bits, Out);
      break;
    case 2:
      InflateDynamic(Bits, Out);
      break;
    default:
      Refuse(); // the reserved block type
    }
  }
  if (!Out.Full())
    Refuse();
}

std::vector<std::uint8_t> Inflate(const TDeflated& Deflated) {
  std::vector<std::uint8_t> Bytes(Deflated.Size);
  Inflate(Deflated.Data, Bytes);
  if (Deflated.Stride > 0)
    for (std::size_t At = Deflated.Stride; At < Bytes.size(); ++At)
      Bytes[At] = static_cast<std::uint8_t>(Bytes[At] + Bytes[At - Deflated.Stride]);
  return Bytes;
}
