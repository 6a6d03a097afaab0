#pragma once

#include "replay/replay_format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mw {

// Where a recording goes as it is made: block by block, the first holding the start. Every
// block before the last is final; the last is written again, longer, as the match goes on.
class ReplaySink {
public:
  virtual ~ReplaySink() = default;
  virtual void putBlock(std::size_t index, std::span<const std::uint8_t> bytes) = 0;
};

// Writes a replay while its match runs. Events collect in an open block that goes out, whole
// and checked, at every `flush` (the recorder flushes after every frame), so a game that stops
// leaves a replay of every frame up to there; a block that has grown past a kilobyte is closed
// and a new one begun. Frames run one after another are counted in one event until something
// else happens, and the frames that follow a pointer event go with it.
class ReplayWriter {
public:
  // The sink must outlive the writer.
  ReplayWriter(const ReplayStart& start, ReplaySink& sink);
  // Goes on with a recording whose first `blocks` blocks, holding `recorded`, are in the sink
  // already: what follows goes into blocks after them, encoded as though the recording had
  // never stopped (positions from the last one, the frame time and the script lines said).
  ReplayWriter(const Replay& recorded, std::size_t blocks, ReplaySink& sink);

  void event(const ReplayEvent& event);
  void frame(float seconds);
  void flush();
  // Closes the replay with its result; nothing may follow.
  void finish(const ReplayResult& result);

  std::uint64_t frames() const { return frames_; }

  static constexpr std::size_t kBlockBytes = 1024;

private:
  // Writes what is pending into `out`: for good when `commit`, else only as it stands.
  void writePending(ByteWriter& out, bool commit);

  ReplaySink& sink_;
  ReplayEventEncoder encoder_;
  ByteWriter open_;
  std::size_t openIndex_ = 1;
  std::optional<PointerEvent> pointer_;
  std::uint32_t runCount_ = 0;
  float runSeconds_ = 0;
  std::uint64_t frames_ = 0;
  bool finished_ = false;
};

// Every block of a replay made or changed in memory, as a recording would write it.
std::vector<std::uint8_t> encodeReplay(const Replay& replay);

// A sink in memory, for tests and for a replay made whole at once.
class MemoryReplaySink final : public ReplaySink {
public:
  void putBlock(std::size_t index, std::span<const std::uint8_t> bytes) override;
  // The blocks as one file.
  std::vector<std::uint8_t> bytes() const;
  std::size_t blockCount() const { return blocks_.size(); }
  // Drops every block after the first `count`.
  void keepFirst(std::size_t count);

private:
  std::vector<std::vector<std::uint8_t>> blocks_;
};

} // namespace mw
