#include "replay/replay_writer.h"


namespace mw {

ReplayWriter::ReplayWriter(const ReplayStart& start, ReplaySink& sink)
    : sink_(sink), encoder_(start.input.queuedPosition) {
  sink_.putBlock(0, encodeStart(start));
}

void ReplayWriter::commitFrames() {
  encoder_.encodeFrames(runCount_, runSeconds_, open_, true);
  runCount_ = 0;
}

void ReplayWriter::event(const ReplayEvent& event) {
  if (finished_) {
    return;
  }
  commitFrames();
  encoder_.encode(event, open_);
}

void ReplayWriter::frame(const float seconds) {
  if (finished_) {
    return;
  }
  if (runCount_ > 0 &&
      (bitsOf(seconds) != bitsOf(runSeconds_) ||
       runCount_ == 0xFFFFFFFFu)) {
    commitFrames();
  }
  runSeconds_ = seconds;
  ++runCount_;
  ++frames_;
}

void ReplayWriter::flush() {
  if (finished_) {
    return;
  }
  if (open_.bytes().size() >= kBlockBytes) {
    commitFrames();
    sink_.putBlock(openIndex_++, encodeBlock(ReplayBlock::Events, open_.bytes()));
    open_.bytes().clear();
  }
  ByteWriter tail;
  tail.append(open_.bytes());
  encoder_.encodeFrames(runCount_, runSeconds_, tail, false);
  if (!tail.bytes().empty()) {
    sink_.putBlock(openIndex_, encodeBlock(ReplayBlock::Events, tail.bytes()));
  }
}

void ReplayWriter::finish(const ReplayResult& result) {
  if (finished_) {
    return;
  }
  commitFrames();
  std::size_t index = openIndex_;
  if (!open_.bytes().empty()) {
    sink_.putBlock(index++, encodeBlock(ReplayBlock::Events, open_.bytes()));
  }
  ReplayResult counted = result;
  counted.frames = frames_;
  sink_.putBlock(index, encodeResult(counted));
  finished_ = true;
}

void MemoryReplaySink::putBlock(const std::size_t index, const std::span<const std::uint8_t> bytes) {
  if (index >= blocks_.size()) {
    blocks_.resize(index + 1);
  }
  blocks_[index].assign(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> MemoryReplaySink::bytes() const {
  std::vector<std::uint8_t> out;
  for (const std::vector<std::uint8_t>& block : blocks_) {
    out.insert(out.end(), block.begin(), block.end());
  }
  return out;
}

} // namespace mw
