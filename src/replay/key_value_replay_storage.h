#pragma once

#include "engine/key_value_storage.h"
#include "replay/replay_storage.h"

namespace mw {

// Replays in a key-value storage (the page's local storage), apart from the progress keys: a list
// of the replays kept, and each replay's blocks under keys of their own, so that a match under way
// writes only its last block again. A value the storage refuses leaves that replay short; the game
// plays on.
class KeyValueReplayStorage final : public ReplayStorage {
public:
  // The storage must outlive this.
  explicit KeyValueReplayStorage(KeyValueStorage& storage) : storage_(storage) {}

  std::vector<std::string> ids() override;
  std::optional<std::vector<std::uint8_t>> read(std::string_view id) override;
  std::unique_ptr<ReplaySink> create(std::string_view id) override;
  std::unique_ptr<ReplaySink> reopen(std::string_view id, const WholeBlocks& whole) override;
  void remove(std::string_view id) override;

  static constexpr std::string_view kListKey = "mergewave-replays/list";
  static std::string blockKey(std::string_view id, std::size_t block);

private:
  void writeList(const std::vector<std::string>& ids);
  // Removes the replay's blocks from `first` on.
  void removeBlocks(std::string_view id, std::size_t first);

  KeyValueStorage& storage_;
};

} // namespace mw
