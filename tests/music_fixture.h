#pragma once

#include "music/score.h"
#include "music/score_parser.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace mw {

// The game's own score, as the desktop reads it.
inline music::Score gameScore() {
  const std::filesystem::path path = std::filesystem::path(__FILE__).parent_path().parent_path() /
                                     "assets" / "music" / "mergewave.score";
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  music::ParsedScore parsed = music::parseScore(text.str());
  EXPECT_TRUE(parsed.score) << path << ": " << parsed.error;
  return parsed.score ? std::move(*parsed.score) : music::Score{};
}

// A score from text that must parse.
inline music::Score scoreOf(const std::string& text) {
  music::ParsedScore parsed = music::parseScore(text);
  EXPECT_TRUE(parsed.score) << parsed.error;
  return parsed.score ? std::move(*parsed.score) : music::Score{};
}

} // namespace mw
