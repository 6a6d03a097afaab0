#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// The replay format's primitives: unsigned LEB128 varints, zigzag for signed ones, little-endian
// fixed words, floats and doubles by their bits (so they come back exactly), strings as a
// varint length and their bytes.
class ByteWriter {
public:
  void varint(std::uint64_t value);
  void signedVarint(std::int64_t value);
  void byte(std::uint8_t value) { bytes_.push_back(value); }
  void word32(std::uint32_t value);
  void word64(std::uint64_t value);
  void floatBits(float value);
  void doubleBits(double value);
  void text(std::string_view value);
  void append(std::span<const std::uint8_t> bytes);

  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

private:
  std::vector<std::uint8_t> bytes_;
};

// Reads what ByteWriter wrote. Running past the end, or a varint longer than its type, marks the
// reader failed and gives zeros from then on, so a decoder checks once at the end of a part.
class ByteReader {
public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint64_t varint();
  std::int64_t signedVarint();
  std::uint8_t byte();
  std::uint32_t word32();
  std::uint64_t word64();
  float floatBits();
  double doubleBits();
  std::string text();

  bool failed() const { return failed_; }
  bool atEnd() const { return at_ == bytes_.size(); }
  std::size_t offset() const { return at_; }

private:
  std::span<const std::uint8_t> bytes_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

// A float's bits and back, exactly (the page's standard library has no std::bit_cast).
std::uint32_t bitsOf(float value);
float floatOf(std::uint32_t bits);
std::uint64_t bitsOf(double value);
double doubleOf(std::uint64_t bits);

std::uint64_t zigzag(std::int64_t value);
std::int64_t unzigzag(std::uint64_t value);

// CRC-32 as zlib and PNG compute it.
std::uint32_t crc32(std::span<const std::uint8_t> bytes);

} // namespace mw
