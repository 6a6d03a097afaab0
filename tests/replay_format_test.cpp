/*
 * Sends one sample replay through the binary format, a link and packing, and checks that it comes
 * back unchanged. Encoding and parsing carry the weight: the link and packing tests start from
 * bytes encodeReplay made, and the last packing check ends in parseReplay. Damage is tried by
 * changing or cutting the bytes one place at a time, and the reader has to answer with an error or
 * a shorter match. The sample's values and the order of its events are shared by several tests, so
 * changing them means changing the expectations too.
 */
#include "engine/random.h"
#include "replay/replay_format.h"
#include "replay/replay_link.h"
#include "replay/replay_packing.h"
#include "replay/replay_playback.h"
#include "replay/replay_writer.h"

#include <gtest/gtest.h>
#include <limits>

namespace mw {
namespace {

// The values are picked to be hard to keep: a random word with all 64 bits set, a clock time with
// many decimals. Day 19844 is the day startedAt falls on, as 19844 * 86400 = 1714521600. Rules
// version 3 is what the refusal test counts from.
ReplayStart someStart() {
  ReplayStart start;
  start.rulesVersion = 3;
  start.startedAt = 1714572000;
  start.dailyDay = 19844;
  start.scene = 1;
  start.random = {1, 2, 0xFFFFFFFFFFFFFFFFu, 4};
  start.clock = {1234.5678901, 0, 1.0f / 60.0f, 0};
  start.input = {{10.5f, 20.25f}, {3, 4}, {10.5f, 20.25f}, true, true};
  start.screen = {2400, 1080, 2.75f};
  start.pointerRouter = true;
  return start;
}

// Every kind of event, with positions on the quarter-pixel grid, off it, and odd floats.
std::vector<ReplayEvent> everyKindOfEvent() {
  // Tests pick events out by index (2, 4, 7, 9, 10, 20 and 21), so a new one belongs at the end.
  // The Move and the script line that come twice check that an event equal to the one before it is
  // still kept as its own.
  return {
      FramesEvent{1, 1.0f / 60.0f},
      PointerEvent{Input::EventKind::Down, {523.5f, 176.25f}},
      PointerEvent{Input::EventKind::Move, {523.37109f, 177.00003f}},
      PointerEvent{Input::EventKind::Move, {523.37109f, 177.00003f}},
      PointerEvent{Input::EventKind::Up, {-0.0f, 1e30f}},
      PointerEvent{Input::EventKind::Cancel, {std::numeric_limits<float>::infinity(), 0.1f}},
      FramesEvent{40000, 1.0f / 60.0f},
      FramesEvent{3, 0.1f},
      ZoomEvent{-3},
      PauseEvent{},
      BackEvent{},
      ScreenEvent{Screen{844, 390, 3}},
      OverUiEvent{true},
      StoreReadEvent{"Gems", false, 1234, 0},
      StoreReadEvent{"BonusAttack", true, 0, 100.5f},
      AdLoadedEvent{true},
      AdsInitialisedEvent{false},
      PurchaseEvent{true, true},
      PurchaseEvent{false, false},
      ScriptLineEvent{"call GameController.SetTower1"},
      ScriptLineEvent{"call GameController.SetTower1"},
      TapEvent{4096, true},
      ClickEvent{7},
      FramesEvent{15, 1.0f / 60.0f},
  };
}

Replay someReplay() {
  // 40019 is the sum of the FramesEvent counts above: 1 + 40000 + 3 + 15. Change those and this
  // has to follow.
  return Replay{someStart(), everyKindOfEvent(), ReplayResult{{3732, 31, 37}, 40019}};
}

TEST(ReplayFormatTest, EveryEventComesBackExactly) {
  const Replay original = someReplay();
  const std::vector<std::uint8_t> bytes = encodeReplay(original);
  const ParsedReplay parsed = parseReplay(bytes);
  ASSERT_TRUE(parsed.replay) << parsed.error;
  // Encoding again compares everything the format writes in one go. It cannot notice a field the
  // encoder leaves out, which would be absent both times, so single values are checked below as
  // well.
  EXPECT_EQ(encodeReplay(*parsed.replay), bytes);
  const Replay& back = *parsed.replay;
  EXPECT_EQ(back.start.random, original.start.random);
  EXPECT_EQ(back.start.clock.time, original.start.clock.time);
  EXPECT_EQ(back.start.dailyDay, original.start.dailyDay);
  ASSERT_EQ(back.events.size(), original.events.size());
  const auto move = std::get<PointerEvent>(back.events[2]);
  EXPECT_EQ(bitsOf(move.position.x), bitsOf(523.37109f));
  // Compared as bits because -0.0f == 0.0f is true: a lost sign would pass an ordinary comparison.
  EXPECT_EQ(bitsOf(std::get<PointerEvent>(back.events[4]).position.x), bitsOf(-0.0f));
  EXPECT_EQ(std::get<FramesEvent>(back.events[7]).seconds, 0.1f);
  // A pause request and a back request stay what they were.
  EXPECT_TRUE(std::holds_alternative<PauseEvent>(back.events[9]));
  EXPECT_TRUE(std::holds_alternative<BackEvent>(back.events[10]));
  EXPECT_EQ(std::get<ScriptLineEvent>(back.events[20]).line, "call GameController.SetTower1");
  EXPECT_EQ(std::get<TapEvent>(back.events[21]).object, 4096u);
  EXPECT_EQ(back.result->figures, (MatchFigures{3732, 31, 37}));
}

// What the recorder writes frame by frame, flushed as it goes, reads as the same replay; cut
// off before the result, it reads as a match the game stopped in, up to its last frame.
TEST(ReplayFormatTest, AWriterFlushedEveryFrameLeavesAReplayOfEveryFrameSoFar) {
  MemoryReplaySink sink;
  ReplayWriter writer(someStart(), sink);
  for (int frame = 0; frame < 3000; ++frame) {
    if (frame % 7 == 0) {
      writer.event(PointerEvent{Input::EventKind::Move, {static_cast<float>(frame), 2.5f}});
    }
    writer.frame(1.0f / 60.0f);
    writer.flush();
  }
  // The match has to spread over several blocks, or the test would not show that frames carry on
  // from one block into the next.
  EXPECT_GT(sink.blockCount(), 2u);
  const ParsedReplay unfinished = parseReplay(sink.bytes());
  ASSERT_TRUE(unfinished.replay) << unfinished.error;
  EXPECT_FALSE(unfinished.replay->result);
  EXPECT_EQ(unfinished.replay->frameCount(), 3000u);
  // The result is handed over with 0 frames and read back with 3000: the writer puts in the count
  // it kept itself.
  writer.finish(ReplayResult{{8, 1, 0}, 0});
  const ParsedReplay finished = parseReplay(sink.bytes());
  ASSERT_TRUE(finished.replay) << finished.error;
  EXPECT_EQ(finished.replay->result->frames, 3000u);
}

// Any byte changed is caught by its block's check; any cut is an error or, at a block's end,
// a shorter replay of the same match: never a crash or another match.
TEST(ReplayFormatTest, EveryChangedByteIsAnErrorAndEveryCutAtMostAShorterMatch) {
  const std::vector<std::uint8_t> bytes = encodeReplay(someReplay());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::vector<std::uint8_t> changed = bytes;
    // XOR with a value other than zero changes the byte whatever it was, so no round of the loop
    // tests an undamaged replay.
    changed[i] ^= 0x5A;
    const ParsedReplay parsed = parseReplay(changed);
    EXPECT_FALSE(parsed.replay) << "byte " << i;
    EXPECT_FALSE(parsed.error.empty());
  }
  // Stops one byte short of the whole, so whatever still parses has lost its result. It may have
  // kept every event, if only the end is gone, hence at most as many events and not fewer.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const ParsedReplay parsed = parseReplay(std::span(bytes).first(size));
    if (parsed.replay) {
      EXPECT_FALSE(parsed.replay->result) << "cut at " << size;
      EXPECT_LE(parsed.replay->events.size(), someReplay().events.size());
    } else {
      EXPECT_FALSE(parsed.error.empty());
    }
  }
}

TEST(ReplayFormatTest, ErrorsSayWhatIsWrong) {
  const std::vector<std::uint8_t> bytes = encodeReplay(someReplay());
  std::vector<std::uint8_t> newer = bytes;
  // Byte 4 follows the four letters the format opens with and holds its version, so the 9 written
  // here is the 9 in the message expected below.
  newer[4] = 9;
  struct Case {
    std::vector<std::uint8_t> bytes;
    std::string says;
  };
  const std::vector<Case> cases = {
      {{'P', 'K', 3, 4}, "not a replay"},
      {newer, "replay format 9: this game reads format 1"},
      {std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 3), "cut short"},
  };
  for (const Case& c : cases) {
    EXPECT_NE(parseReplay(c.bytes).error.find(c.says), std::string::npos)
        << parseReplay(c.bytes).error;
  }
}

TEST(ReplayFormatTest, AReplayOfOtherRulesIsRefusedPolitely) {
  const Replay replay = someReplay();
  // The sample was played by rules version 3: a game of version 3 takes it and gives no refusal,
  // version 4 calls it older and version 2 newer.
  EXPECT_FALSE(replayRefusal(replay, 3));
  const std::optional<std::string> older = replayRefusal(replay, 4);
  ASSERT_TRUE(older);
  EXPECT_NE(older->find("an older version of the game's rules (3; this game plays version 4)"),
            std::string::npos);
  EXPECT_NE(replayRefusal(replay, 2)->find("a newer version"), std::string::npos);
}

TEST(ReplayLinkTest, AReplayGoesThroughALinkAndBack) {
  const std::vector<std::uint8_t> bytes = encodeReplay(someReplay());
  const std::string link = replayLink("https://play.example/game/?x=1#old", bytes);
  EXPECT_TRUE(link.starts_with("https://play.example/game/?x=1#replay="));
  // Skips "#replay=", which is 8 characters, to leave the code alone.
  const std::string code = link.substr(link.find('#') + 8);
  // Plain base64's +, / and = have meanings of their own in links, so the code must do without
  // them, padding included.
  EXPECT_EQ(code.find_first_of("+/= "), std::string::npos);
  EXPECT_EQ(replayFromLink(link), bytes);
  EXPECT_EQ(replayFromLink("Watch this: " + link + "\n"), bytes);
  const std::string text = link + "\n";
  // A file may hold the link as text instead of the replay itself; both have to lead to the same
  // bytes.
  EXPECT_EQ(
      replayBytesOf(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())),
      bytes);
  // '*' is no base64url character, so the code is refused as a whole and not read up to it.
  EXPECT_FALSE(replayFromLink("https://play.example/#replay=a*b"));
  EXPECT_FALSE(replayFromLink("https://play.example/"));
}

TEST(ReplayLinkTest, Base64UrlTakesEveryLength) {
  // Base64 works in groups of three bytes, so sizes 0 to 9 meet each remainder, 0, 1 and 2, at
  // least three times. The bytes run 7, 2, 253, 248 and on, wrapping at 256.
  for (std::size_t size = 0; size < 10; ++size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
      bytes[i] = static_cast<std::uint8_t>(251 * i + 7);
    }
    EXPECT_EQ(fromBase64url(base64url(bytes)), bytes) << size;
  }
  // One character carries 6 bits, too few for a byte.
  EXPECT_FALSE(fromBase64url("A"));
}

// Packing gives back every byte of what it packed, repetitive or not, and what it is handed
// apart from that unpacks to nothing rather than to a guess.
TEST(ReplayPackingTest, PackedBytesComeBackAndDamagedOnesDoNot) {
  std::vector<std::vector<std::uint8_t>> cases = {
      {}, {1}, {1, 2, 3, 4, 5}, encodeReplay(someReplay())};
  std::vector<std::uint8_t> runs;
  for (int i = 0; i < 5000; ++i) {
    // Long runs of 3, broken at multiples of 700 by 0, 1, 2 and so on up to 7; at 2100 the value
    // is 3 itself and the run goes on.
    runs.push_back(static_cast<std::uint8_t>(i % 700 == 0 ? i / 700 : 3));
  }
  cases.push_back(runs);
  std::vector<std::uint8_t> noise;
  Random random(5);
  for (int i = 0; i < 3000; ++i) {
    noise.push_back(static_cast<std::uint8_t>(random.rangeInt(0, 256)));
  }
  cases.push_back(noise);
  for (const std::vector<std::uint8_t>& bytes : cases) {
    const std::vector<std::uint8_t> packed = packReplay(bytes);
    EXPECT_EQ(unpackReplay(packed), bytes) << bytes.size();
  }
  EXPECT_LT(packReplay(runs).size(), runs.size() / 10);

  const std::vector<std::uint8_t> packed = packReplay(encodeReplay(someReplay()));
  for (std::size_t size = 0; size < packed.size(); ++size) {
    EXPECT_FALSE(unpackReplay(std::span(packed).first(size))) << "cut at " << size;
  }
  for (std::size_t i = 4; i < packed.size(); ++i) {
    std::vector<std::uint8_t> changed = packed;
    changed[i] ^= 0x40;
    // A changed literal still unpacks, but never as a replay that reads.
    if (const std::optional<std::vector<std::uint8_t>> out = unpackReplay(changed)) {
      // Two guards work together here: a changed byte either stops the unpacking or gives bytes
      // that parseReplay refuses.
      EXPECT_FALSE(parseReplay(*out).replay) << "byte " << i;
    }
  }
}

} // namespace
} // namespace mw
