#pragma once

#include "game/balance/balance.h"
#include "game_api/balance_levers.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

class World;

// A number of the Balance by name, with the range of values a match may be played with (both
// ends included) and where it lives. Exactly one of `whole` and `fraction` is set: a lever
// keeps the type of the number it stands for.
struct Lever {
  std::string name;
  std::string meaning;
  std::int32_t wholeLow = 0;
  std::int32_t wholeHigh = 0;
  float fractionLow = 0;
  float fractionHigh = 0;
  std::function<std::int32_t&(Balance&)> whole;
  std::function<float&(Balance&)> fraction;

  bool isFloat() const { return static_cast<bool>(fraction); }
};

// Every lever, in the order they are listed, recorded and written.
const std::vector<Lever>& leverTable();
const Lever* findLever(std::string_view name);

LeverValue normalValue(const Lever& lever);
// "int32" or "float", and the range as "1 to 100000".
std::string_view leverType(const Lever& lever);
std::string leverRange(const Lever& lever);

// Reads `text` as a value of `lever`; nothing, and why in `error`, when it is not a number of
// the lever's type within its range.
std::optional<LeverValue> readLeverValue(const Lever& lever, std::string_view text,
                                         std::string& error);
// Why a match cannot be played with these values (a lever this game does not have, a value of
// the wrong type or outside its range), or nothing.
std::optional<std::string> leverValuesProblem(const LeverValues& values);

// The values that differ from Normal, in the table's order, each lever once (the last counts).
LeverValues changedFromNormal(const LeverValues& values);

// Normal with `changed` applied; values that leverValuesProblem refuses are left out.
Balance balanceWith(const LeverValues& changed);
// The numbers of the match a world loads now: Normal with the levers of its level
// (levelForMatch).
Balance matchBalance(World& world);

} // namespace mw
