/*
 * Keeps replays by id, in a folder or in memory, and hands out sinks that take a recording block
 * by block. In a folder, an id becomes a file path, and a sink remembers where each block starts
 * so that the last one can be written again in place as it grows. In memory, the map and the sink
 * share one set of blocks, so a replay can be read while it is still being written. Reopening cuts
 * the kept replay to its whole blocks before anything new goes in.
 */
#include "replay/replay_storage.h"

#include "replay/replay_file.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace mw {
namespace {

class FileSink final : public ReplaySink {
public:
  explicit FileSink(const std::string& path)
      : file_(path, std::ios::binary | std::ios::out | std::ios::trunc) {}
  // After the first `whole.count` blocks of the file, which is cut to them first.
  FileSink(const std::string& path, const WholeBlocks& whole)
      : file_(path, std::ios::binary | std::ios::in | std::ios::out), offsets_(whole.count),
        end_(whole.bytes) {}
  bool good() const { return static_cast<bool>(file_); }

  void putBlock(const std::size_t index, const std::span<const std::uint8_t> bytes) override {
    // A block not met before starts where the last write ended: after blocks of 100 and 40 bytes,
    // block 2 starts at 140.
    if (index >= offsets_.size()) {
      offsets_.resize(index + 1, end_);
    }
    // Blocks only ever grow or follow, so writing over the last one leaves nothing behind.
    file_.seekp(static_cast<std::streamoff>(offsets_[index]));
    file_.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
    file_.flush();
    // The end follows the latest write, so only the last block may be written again; rewriting an
    // earlier one would make the next new block land on those after it.
    end_ = offsets_[index] + bytes.size();
  }

private:
  std::ofstream file_;
  // Where each block starts in the file. After a reopen the kept blocks read 0 here, so writing
  // must go on at index `whole.count` or later.
  std::vector<std::size_t> offsets_;
  std::size_t end_ = 0;
};

} // namespace

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return std::nullopt;
  }
  // The extra parentheses keep this from being parsed as a function declaration. An empty file
  // gives an empty vector, not nothing.
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  if (file.bad()) {
    return std::nullopt;
  }
  return bytes;
}

namespace {

// Writes through to a replay the storage keeps.
class SharedSink final : public ReplaySink {
public:
  explicit SharedSink(std::shared_ptr<MemoryReplaySink> kept) : kept_(std::move(kept)) {}
  void putBlock(const std::size_t index, const std::span<const std::uint8_t> bytes) override {
    kept_->putBlock(index, bytes);
  }

private:
  // Shared with the storage's map, so the sink still has its blocks after the replay is removed or
  // replaced there.
  std::shared_ptr<MemoryReplaySink> kept_;
};

} // namespace

std::vector<std::string> MemoryReplayStorage::ids() {
  std::vector<std::string> out;
  for (const auto& [id, replay] : replays_) {
    out.push_back(id);
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> MemoryReplayStorage::read(const std::string_view id) {
  const auto found = replays_.find(id);
  if (found == replays_.end()) {
    return std::nullopt;
  }
  return found->second->bytes();
}

std::unique_ptr<ReplaySink> MemoryReplayStorage::create(const std::string_view id) {
  auto kept = std::make_shared<MemoryReplaySink>();
  // An id used again gets fresh blocks; a sink still held for the old ones writes on where the
  // storage no longer looks.
  replays_.insert_or_assign(std::string(id), kept);
  return std::make_unique<SharedSink>(std::move(kept));
}

std::unique_ptr<ReplaySink> MemoryReplayStorage::reopen(const std::string_view id,
                                                        const WholeBlocks& whole) {
  const auto found = replays_.find(id);
  if (found == replays_.end()) {
    return nullptr;
  }
  // Blocks are kept apart here, so their count is enough and `whole.bytes` is not needed.
  found->second->keepFirst(whole.count);
  return std::make_unique<SharedSink>(found->second);
}

void MemoryReplayStorage::remove(const std::string_view id) {
  if (const auto found = replays_.find(id); found != replays_.end()) {
    replays_.erase(found);
  }
}

std::string FolderReplayStorage::pathOf(const std::string_view id) const {
  return (std::filesystem::path(folder_) / (std::string(id) + std::string(kExtension))).string();
}

std::vector<std::string> FolderReplayStorage::ids() {
  std::vector<std::string> found;
  std::error_code ec;
  // A folder not made yet sets `ec` and gives an empty range, so there are no ids instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    if (entry.path().extension() == kExtension) {
      found.push_back(entry.path().stem().string());
    }
  }
  // A directory is listed in no fixed order; sorting gives the order the memory storage's map has.
  std::sort(found.begin(), found.end());
  return found;
}

std::optional<std::vector<std::uint8_t>> FolderReplayStorage::read(const std::string_view id) {
  // A file in the folder that is no replay of ours costs no more than the largest replay.
  return readReplayFile(pathOf(id)).bytes;
}

std::unique_ptr<ReplaySink> FolderReplayStorage::create(const std::string_view id) {
  std::error_code ec;
  // The error is not looked at: if the folder could not be made, opening the file fails and the
  // caller gets null.
  std::filesystem::create_directories(folder_, ec);
  auto sink = std::make_unique<FileSink>(pathOf(id));
  if (!sink->good()) {
    return nullptr;
  }
  return sink;
}

std::unique_ptr<ReplaySink> FolderReplayStorage::reopen(const std::string_view id,
                                                        const WholeBlocks& whole) {
  std::error_code ec;
  // The cut comes before the opening, which truncates nothing itself: a torn block longer than the
  // one written over it would leave its tail behind. A missing file fails here and gives null.
  std::filesystem::resize_file(pathOf(id), whole.bytes, ec);
  if (ec) {
    return nullptr;
  }
  auto sink = std::make_unique<FileSink>(pathOf(id), whole);
  if (!sink->good()) {
    return nullptr;
  }
  return sink;
}

void FolderReplayStorage::remove(const std::string_view id) {
  std::error_code ec;
  std::filesystem::remove(pathOf(id), ec);
}

} // namespace mw
