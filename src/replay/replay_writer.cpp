/*
 * Turns a match, as it runs, into blocks for a sink. Events and frames first wait as one pointer
 * event and one run of equal frames, then are encoded into the open block, which each flush sends
 * out again under the same index until it is full. The encoder carries state from one event to the
 * next, so what is committed must go through it once and in order. After the result is written,
 * further calls do nothing.
 */
#include "replay/replay_writer.h"

namespace mw {

ReplayWriter::ReplayWriter(const ReplayStart& start, ReplaySink& sink)
    : sink_(sink), encoder_(start.input.queuedPosition) {
  sink_.putBlock(0, encodeStart(start));
}

ReplayWriter::ReplayWriter(const Replay& recorded, const std::size_t blocks, ReplaySink& sink)
    : sink_(sink), encoder_(recorded.start.input.queuedPosition), openIndex_(blocks),
      frames_(recorded.frameCount()) {
  // The decoder carries the same state from block to block: encoding the events again, to
  // nowhere, brings the encoder to where the decoder stands after the last of them.
  ByteWriter nowhere;
  for (const ReplayEvent& event : recorded.events) {
    encoder_.encode(event, nowhere);
    nowhere.bytes().clear();
  }
}

void ReplayWriter::writePending(ByteWriter& out, const bool commit) {
  std::uint32_t frames = runCount_;
  // The pointer event goes first because the waiting frames came after it: `event` writes out the
  // earlier ones before it stores a new pointer.
  if (pointer_) {
    // Frames fold into the pointer event only if their time equals the encoder's current one bit
    // for bit; otherwise they follow as a run of their own.
    const bool folds = frames > 0 && bitsOf(runSeconds_) == bitsOf(encoder_.frameSeconds());
    encoder_.encodePointer(*pointer_, folds ? frames : 0, out, commit);
    frames = folds ? 0 : frames;
  }
  encoder_.encodeFrames(frames, runSeconds_, out, commit);
  if (commit) {
    pointer_.reset();
    runCount_ = 0;
  }
}

void ReplayWriter::event(const ReplayEvent& event) {
  if (finished_) {
    return;
  }
  writePending(open_, true);
  if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
    pointer_ = *pointer;
  } else {
    encoder_.encode(event, open_);
  }
}

void ReplayWriter::frame(const float seconds) {
  if (finished_) {
    return;
  }
  // A run holds one frame time and a 32-bit count, so a new time or a full count writes it out
  // before `runSeconds_` changes.
  if (runCount_ > 0 && (bitsOf(seconds) != bitsOf(runSeconds_) || runCount_ == 0xFFFFFFFFu)) {
    writePending(open_, true);
  }
  runSeconds_ = seconds;
  ++runCount_;
  ++frames_;
}

void ReplayWriter::flush() {
  if (finished_) {
    return;
  }
  // Only committed bytes count towards the size, and what is pending still joins the block, so a
  // closed block can be longer than `kBlockBytes`.
  if (open_.bytes().size() >= kBlockBytes) {
    writePending(open_, true);
    sink_.putBlock(openIndex_++, encodeBlock(ReplayBlock::Events, open_.bytes()));
    open_.bytes().clear();
  }
  // The pending part goes into a copy, uncommitted, so the next flush can write it again with more
  // frames under the same index.
  ByteWriter tail;
  tail.append(open_.bytes());
  writePending(tail, false);
  if (!tail.bytes().empty()) {
    sink_.putBlock(openIndex_, encodeBlock(ReplayBlock::Events, tail.bytes()));
  }
}

void ReplayWriter::finish(const ReplayResult& result) {
  if (finished_) {
    return;
  }
  writePending(open_, true);
  std::size_t index = openIndex_;
  if (!open_.bytes().empty()) {
    sink_.putBlock(index++, encodeBlock(ReplayBlock::Events, open_.bytes()));
  }
  ReplayResult counted = result;
  // The writer's own count replaces the caller's, and it includes the frames recorded before a
  // resume.
  counted.frames = frames_;
  sink_.putBlock(index, encodeResult(counted));
  finished_ = true;
}

std::vector<std::uint8_t> encodeReplay(const Replay& replay) {
  MemoryReplaySink sink;
  ReplayWriter writer(replay.start, sink);
  for (const ReplayEvent& event : replay.events) {
    if (const auto* run = std::get_if<FramesEvent>(&event)) {
      for (std::uint32_t i = 0; i < run->count; ++i) {
        writer.frame(run->seconds);
      }
      // A recording flushes every frame; once a run is as good, blocks close as they would.
    } else {
      writer.event(event);
    }
    writer.flush();
  }
  if (replay.result) {
    writer.finish(*replay.result);
  }
  return sink.bytes();
}

void MemoryReplaySink::putBlock(const std::size_t index,
                                const std::span<const std::uint8_t> bytes) {
  if (index >= blocks_.size()) {
    blocks_.resize(index + 1);
  }
  blocks_[index].assign(bytes.begin(), bytes.end());
}

void MemoryReplaySink::keepFirst(const std::size_t count) {
  if (count < blocks_.size()) {
    blocks_.resize(count);
  }
}

std::vector<std::uint8_t> MemoryReplaySink::bytes() const {
  std::vector<std::uint8_t> out;
  for (const std::vector<std::uint8_t>& block : blocks_) {
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

} // namespace mw
