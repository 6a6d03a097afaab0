/*
 * Builds a whole PNG in memory without a compression library, then writes it out in one go. The
 * rows are joined into one raw buffer, which is wrapped as a zlib stream of stored blocks and
 * placed in a chunk between the header and end chunks. Two checksums guard the result: Adler-32
 * over the raw rows inside the stream, and CRC-32 over each chunk.
 */
#include "drivers/sdl/png_writer.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace mw {
namespace {

// Entry n is the CRC of the single byte n, pushed through eight shifts of the bit-reversed
// polynomial. For n = 128, seven shifts leave 1 and the eighth gives 0xEDB88320.
constexpr std::array<std::uint32_t, 256> makeCrcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) {
      c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    }
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kCrcTable = makeCrcTable();
// The largest payload of one stored deflate block.
constexpr std::size_t kStoredBlockLimit = 65535;

void putBigEndian(std::vector<std::uint8_t>& out, const std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 24));
  out.push_back(static_cast<std::uint8_t>(value >> 16));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// `type` is four letters plus the terminator, which is not written. The length counts the data
// alone, while the CRC covers type and data but not the length.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              const std::vector<std::uint8_t>& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBigEndian(out, crc32(std::span<const std::uint8_t>(out).subspan(typeStart)));
}

// Each block costs 5 bytes, the zlib header 2 and the checksum 4. 70000 raw bytes become blocks of
// 65535 and 4465, 70016 bytes in all, within the 70021 reserved.
std::vector<std::uint8_t> zlibStored(const std::vector<std::uint8_t>& raw) {
  std::vector<std::uint8_t> z;
  z.reserve(raw.size() + raw.size() / kStoredBlockLimit * 5 + 16);
  // Deflate with a 32 KiB window, no preset dictionary; 0x7801 is divisible by 31 as required.
  z.push_back(0x78);
  z.push_back(0x01);
  std::size_t offset = 0;
  // The body runs at least once, so empty input still gets the final block that deflate requires.
  do {
    const std::size_t length = std::min(kStoredBlockLimit, raw.size() - offset);
    const bool last = offset + length == raw.size();
    z.push_back(last ? 1 : 0);
    // Deflate stores the length and its complement low byte first, unlike the big-endian numbers
    // of PNG and the Adler sum.
    z.push_back(static_cast<std::uint8_t>(length));
    z.push_back(static_cast<std::uint8_t>(length >> 8));
    z.push_back(static_cast<std::uint8_t>(~length));
    z.push_back(static_cast<std::uint8_t>(~length >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
             raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
    offset += length;
  } while (offset < raw.size());
  putBigEndian(z, adler32(raw));
  return z;
}

} // namespace

std::uint32_t crc32(const std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFU;
  for (const std::uint8_t b : bytes) {
    c = kCrcTable[(c ^ b) & 0xFFU] ^ (c >> 8);
  }
  return c ^ 0xFFFFFFFFU;
}

// `a` starts at 1, so empty input gives 1. The single byte 97 makes both sums 98, giving
// 0x00620062.
std::uint32_t adler32(const std::span<const std::uint8_t> bytes) {
  constexpr std::uint32_t kModulus = 65521;
  // 5552 bytes is the longest run whose sums cannot overflow 32 bits before the reduction.
  constexpr std::size_t kRun = 5552;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t end = std::min(bytes.size(), i + kRun);
    for (; i < end; ++i) {
      a += bytes[i];
      b += a;
    }
    a %= kModulus;
    b %= kModulus;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> encodePng(const RgbaImage& image) {
  std::vector<std::uint8_t> png;
  if (!image.valid()) {
    return png;
  }
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
  std::vector<std::uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
  for (int y = 0; y < image.height; ++y) {
    // Each row starts with its own filter byte, hence the rowBytes + 1 in the reservation.
    raw.push_back(0); // filter: none
    const std::uint8_t* row = image.at(0, y);
    raw.insert(raw.end(), row, row + rowBytes);
  }

  std::vector<std::uint8_t> header;
  putBigEndian(header, static_cast<std::uint32_t>(image.width));
  putBigEndian(header, static_cast<std::uint32_t>(image.height));
  // 8 bits a channel, colour type RGBA, deflate, adaptive filtering, no interlace.
  header.insert(header.end(), {8, 6, 0, 0, 0});

  png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  putChunk(png, "IHDR", header);
  putChunk(png, "IDAT", zlibStored(raw));
  putChunk(png, "IEND", {});
  return png;
}

bool writePng(const std::string& path, const RgbaImage& image, std::string& error) {
  const std::vector<std::uint8_t> png = encodePng(image);
  if (png.empty()) {
    error = "the image has no pixels or the wrong number of them";
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes the buffered bytes, so a failure at that point still shows in the check below.
  file.close();
  if (!file) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

} // namespace mw
