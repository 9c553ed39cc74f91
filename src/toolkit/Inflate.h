#pragma once
// Inflating raw deflate data (RFC 1951: stored, fixed and dynamic Huffman blocks, no zlib or gzip
// wrapper), such as the artwork that the program carries compressed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Data stored deflated, with the number of bytes it inflates to. With a stride, each byte from
// the stride on was deflated as its difference from the byte a stride before it: an image's row
// length as the stride makes rows that look like the row before them compress well.
struct TDeflated {
  std::span<const std::uint8_t> Data;
  std::size_t Size = 0;
  std::size_t Stride = 0;
};

// Inflates `Input` into all of `Output`. Raises Exception, having read and written nothing out of
// bounds, when the input is not deflate data, ends early, or inflates to more or fewer bytes
// than `Output` holds; bytes after the last block are ignored.
void Inflate(std::span<const std::uint8_t> Input, std::span<std::uint8_t> Output);

// The bytes `Deflated` holds, differences undone.
std::vector<std::uint8_t> Inflate(const TDeflated& Deflated);
