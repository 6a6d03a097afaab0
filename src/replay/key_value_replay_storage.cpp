/*
 * Stores each replay as base64url text split over numbered keys, beside one newline-separated list
 * that decides which replays exist. Reading and reopening consult that list first, then walk the
 * blocks upwards until the first absent or empty value, so a replay's blocks must stay contiguous
 * from 0.
 */
#include "replay/key_value_replay_storage.h"

#include "replay/replay_link.h"

#include <algorithm>

namespace mw {
namespace {

class BlockSink final : public ReplaySink {
public:
  BlockSink(KeyValueStorage& storage, std::string id) : storage_(storage), id_(std::move(id)) {}
  void putBlock(const std::size_t index, const std::span<const std::uint8_t> bytes) override {
    storage_.write(KeyValueReplayStorage::blockKey(id_, index), base64url(bytes));
  }

private:
  KeyValueStorage& storage_;
  std::string id_;
};

} // namespace

std::string KeyValueReplayStorage::blockKey(const std::string_view id, const std::size_t block) {
  return "mergewave-replays/" + std::string(id) + "/" + std::to_string(block);
}

std::vector<std::string> KeyValueReplayStorage::ids() {
  std::vector<std::string> out;
  const std::string list = storage_.read(kListKey).value_or("");
  std::size_t start = 0;
  while (start < list.size()) {
    // The last id may lack its newline: `find` then gives npos, which the minimum brings down to
    // the list's size. "a\nb" yields "a", then "b", and `end + 1` passes the size and ends the
    // loop.
    const std::size_t end = std::min(list.find('\n', start), list.size());
    if (end > start) {
      out.push_back(list.substr(start, end - start));
    }
    start = end + 1;
  }
  return out;
}

void KeyValueReplayStorage::writeList(const std::vector<std::string>& ids) {
  std::string list;
  for (const std::string& id : ids) {
    // The newline is the only separator, so an id holding one would come back from `ids()` as two.
    list += id + "\n";
  }
  storage_.write(kListKey, list);
}

std::optional<std::vector<std::uint8_t>> KeyValueReplayStorage::read(const std::string_view id) {
  const std::vector<std::string> known = ids();
  if (std::find(known.begin(), known.end(), id) == known.end()) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  for (std::size_t block = 0;; ++block) {
    const std::optional<std::string> text = storage_.read(blockKey(id, block));
    // A removed block is gone, or written empty by an earlier page; a kept block never is.
    if (!text || text->empty()) {
      return out;
    }
    const std::optional<std::vector<std::uint8_t>> bytes = fromBase64url(*text);
    // Text that does not decode ends the replay there; the blocks before it are still returned.
    if (!bytes) {
      return out;
    }
    out.insert(out.end(), bytes->begin(), bytes->end());
  }
}

std::unique_ptr<ReplaySink> KeyValueReplayStorage::create(const std::string_view id) {
  std::vector<std::string> known = ids();
  // An id already listed keeps its place, so creating it again adds no duplicate.
  if (std::find(known.begin(), known.end(), id) == known.end()) {
    known.emplace_back(id);
    writeList(known);
  }
  return std::make_unique<BlockSink>(storage_, std::string(id));
}

std::unique_ptr<ReplaySink> KeyValueReplayStorage::reopen(const std::string_view id,
                                                          const WholeBlocks& whole) {
  const std::vector<std::string> known = ids();
  if (std::find(known.begin(), known.end(), id) == known.end()) {
    return nullptr;
  }
  // With a count of 3, blocks 0 to 2 stay and those from 3 on go, so no old tail can follow what
  // the sink writes next.
  removeBlocks(id, whole.count);
  return std::make_unique<BlockSink>(storage_, std::string(id));
}

void KeyValueReplayStorage::remove(const std::string_view id) {
  std::vector<std::string> known = ids();
  std::erase(known, std::string(id));
  // The list goes first: if the removal stops midway, the leftover blocks belong to an id that
  // `read` no longer finds.
  writeList(known);
  removeBlocks(id, 0);
}

void KeyValueReplayStorage::removeBlocks(const std::string_view id, const std::size_t first) {
  for (std::size_t block = first;; ++block) {
    const std::string key = blockKey(id, block);
    const std::optional<std::string> text = storage_.read(key);
    if (!text || text->empty()) {
      return;
    }
    storage_.remove(key);
  }
}

} // namespace mw
