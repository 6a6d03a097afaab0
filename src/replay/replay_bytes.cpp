/*
 * Turns numbers and strings into the replay's bytes and back, and computes the checksum that
 * guards them. The writer only appends; the reader moves one position forward and keeps a failure
 * flag that nothing resets. The wider reads are built on byte and varint, so most bounds checks
 * happen in byte, and values have to be read in the order and with the types they were written.
 */
#include "replay/replay_bytes.h"

#include <array>
#include <cstring>

namespace mw {
namespace {

constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t i = 0; i < 256; ++i) {
    std::uint32_t c = i;
    for (int k = 0; k < 8; ++k) {
      // One step of the bit-reversed CRC: the low bit leaves first, and the polynomial is mixed in
      // only when that bit was set.
      c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    table[i] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();
// Ten 7-bit groups hold 64 bits.
constexpr int kLongestVarint = 10;

template <class To, class From> To sameBits(const From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to{};
  // memcpy copies the representation without breaking the aliasing rules, so even a NaN's bits are
  // kept.
  std::memcpy(&to, &from, sizeof to);
  return to;
}

} // namespace

std::uint32_t bitsOf(const float value) {
  return sameBits<std::uint32_t>(value);
}
float floatOf(const std::uint32_t bits) {
  return sameBits<float>(bits);
}
std::uint64_t bitsOf(const double value) {
  return sameBits<std::uint64_t>(value);
}
double doubleOf(const std::uint64_t bits) {
  return sameBits<double>(bits);
}

// Small negatives become small unsigned values: 0, -1, 1, -2 give 0, 1, 2, 3. The right shift
// spreads the sign, so a negative flips every bit.
std::uint64_t zigzag(const std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

std::int64_t unzigzag(const std::uint64_t value) {
  return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1u);
}

std::uint32_t crc32(const std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (const std::uint8_t b : bytes) {
    c = kCrcTable[(c ^ b) & 0xFFu] ^ (c >> 8);
  }
  return c ^ 0xFFFFFFFFu;
}

// Low groups go first, with the high bit set on all but the last byte: 300 becomes 0xAC 0x02.
void ByteWriter::varint(std::uint64_t value) {
  while (value >= 0x80u) {
    bytes_.push_back(static_cast<std::uint8_t>(value | 0x80u));
    value >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(value));
}

void ByteWriter::signedVarint(const std::int64_t value) {
  varint(zigzag(value));
}

void ByteWriter::word32(const std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

void ByteWriter::word64(const std::uint64_t value) {
  word32(static_cast<std::uint32_t>(value));
  word32(static_cast<std::uint32_t>(value >> 32));
}

void ByteWriter::floatBits(const float value) {
  word32(bitsOf(value));
}

void ByteWriter::doubleBits(const double value) {
  word64(bitsOf(value));
}

void ByteWriter::text(const std::string_view value) {
  varint(value.size());
  bytes_.insert(bytes_.end(), value.begin(), value.end());
}

void ByteWriter::append(const std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

std::uint8_t ByteReader::byte() {
  if (at_ >= bytes_.size()) {
    failed_ = true;
    return 0;
  }
  return bytes_[at_++];
}

std::uint64_t ByteReader::varint() {
  std::uint64_t value = 0;
  for (int group = 0; group < kLongestVarint; ++group) {
    const std::uint8_t b = byte();
    value |= static_cast<std::uint64_t>(b & 0x7Fu) << (7 * group);
    if ((b & 0x80u) == 0) {
      // A missing byte reads as 0, which looks like a last group, so the flag decides whether the
      // value counts.
      return failed_ ? 0 : value;
    }
  }
  failed_ = true;
  return 0;
}

std::int64_t ByteReader::signedVarint() {
  return unzigzag(varint());
}

std::uint32_t ByteReader::word32() {
  std::uint32_t value = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    value |= static_cast<std::uint32_t>(byte()) << shift;
  }
  return failed_ ? 0 : value;
}

std::uint64_t ByteReader::word64() {
  // The low half is read in its own statement because the operands of | have no fixed order.
  const std::uint64_t low = word32();
  return low | static_cast<std::uint64_t>(word32()) << 32;
}

float ByteReader::floatBits() {
  return floatOf(word32());
}

double ByteReader::doubleBits() {
  return doubleOf(word64());
}

std::string ByteReader::text() {
  const std::uint64_t size = varint();
  // Comparing with the bytes left, rather than adding size to at_, cannot overflow, and it stops a
  // damaged length before anything is allocated.
  if (failed_ || size > bytes_.size() - at_) {
    failed_ = true;
    return {};
  }
  std::string out(reinterpret_cast<const char*>(bytes_.data() + at_),
                  static_cast<std::size_t>(size));
  at_ += static_cast<std::size_t>(size);
  return out;
}

} // namespace mw
