// The training countdown, the round clock with its income, and the start of every wave.
#include "engine/number_format.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/balance/match_rules.h"
#include "game/board/generator.h"
#include "game/enemies/wave_spawner.h"
#include "game/match/game_controller.h"

namespace mw {

// Counts down to the first wave; if the timer label cannot be set, the match does not start on
// that frame.
void GameController::Training() {
  TimeToReady -= world().time().deltaTime();
  if (!setText(timerText, "Training: " + displayRound(TimeToReady))) {
    return;
  }
  if (TimeToReady <= 0) {
    training = false;
    // Replaces the mana rather than adding to it. A StartRound() that brings WaveIndex to 1 adds
    // no waveMana, so the first wave begins with exactly startMana.
    ManaCoins = balance_.startMana;
    StartRound();
  }
}

// Runs both countdowns through the last regular wave. Income falls due before the wave change, so
// when both run out on one frame the payout still sees the old WaveIndex.
void GameController::runRoundClock() {
  if (WaveIndex <= kLastRegularWave) {
    const float dt = world().time().deltaTime();
    timeBetweenWaves -= dt;
    timeToFirstIncome -= dt;
    if (timeToFirstIncome <= 0) {
      payIncome();
    }
  } else {
    timeToFirstIncome = 0;
    timeBetweenWaves = 0;
  }
  const std::string& income =
      incomeClockText_.of(roundHalfEven(timeToFirstIncome), [](const float seconds) {
        return "Next income in: " + formatGeneral(seconds);
      });
  const std::string& wave = waveClockText_.of(roundHalfEven(timeBetweenWaves), [](const float s) {
    return "Next wave in: " + formatGeneral(s);
  });
  if (!showText(_timeToIncome, income) || !showText(timerText, wave)) {
    return;
  }
  // The wave test is repeated because past the last regular wave the timer is held at 0, which
  // would otherwise start a new round every frame.
  if (timeBetweenWaves <= 0 && WaveIndex <= kLastRegularWave) {
    // Must precede StartRound(), which raises WaveIndex: on the change from wave 4 to wave 5 the
    // price adds 4.
    rollEnergyPrice();
    wearGenerators();
    StartRound();
    _timeBetweenWaves =
        grownInterval(_timeBetweenWaves, balance_.waveIntervalRise, balance_.waveIntervalCap);
    // Restarts from the full, newly grown interval; time run past zero is not carried over.
    timeBetweenWaves = _timeBetweenWaves;
    if (!activate(_RoundText) || !setText(RoundText, "Round: " + std::to_string(WaveIndex))) {
      return;
    }
  }
  // Holds on every frame while WaveIndex stays at the extra wave, so runExtraWave() repeats.
  if (WaveIndex == kExtraWave) {
    runExtraWave();
  }
}

void GameController::payIncome() {
  // Wave 1 pays the starting income unchanged, however many payouts it sees.
  if (WaveIndex != 1) {
    // Raised before it is paid: an income of 10 with a rise of 5 pays 15 now. The interval
    // likewise grows before the clock is reset from it.
    GoldIncome = wrapAdd(GoldIncome, balance_.incomeRise);
    timeToIncome =
        grownInterval(timeToIncome, balance_.incomeIntervalRise, balance_.incomeIntervalCap);
  }
  timeToFirstIncome = timeToIncome;
  GoldCoins = wrapAdd(GoldCoins, GoldIncome);
  if (!activate(_IncomeText)) {
    return;
  }
  setText(IncomeText, "Gold Income: " + std::to_string(GoldIncome));
}

void GameController::rollEnergyPrice() {
  const std::int32_t low = balance_.energyPriceLow;
  // Draws from the world's generator, which a daily match seeds, so an added or moved draw changes
  // what later draws give.
  CostEnergyCoins =
      wrapAdd(world().random().rangeInt(low, wrapAdd(low, balance_.energyPriceSpread)), WaveIndex);
  setText(energyCost, std::to_string(CostEnergyCoins));
}

void GameController::wearGenerators() {
  // Gathered afresh at each wave change and left in the member, where runExtraWave() finds the
  // generators to destroy.
  Generators = makeObjectList(world().findAllWithTag("Generator"));
  for (const ObjectRef& found : *Generators) {
    if (Generator* const generator = found ? found->getComponent<Generator>() : nullptr) {
      generator->DamageGen();
    }
  }
}

void GameController::StartRound() {
  roundStart = true;
  // Raised first, so the wave counts even if the label or spawner is missing, and everything below
  // uses the new number.
  WaveIndex = wrapAdd(WaveIndex, 1);
  if (!setText(roundsText, "Round: " + std::to_string(WaveIndex))) {
    return;
  }
  WaveSpawner* const spawner = waveSpawner.get();
  if (spawner == nullptr) {
    return;
  }
  spawner->WaveID = WaveIndex;
  spawner->WaweSpawnBool = true;
  if (WaveIndex >= 2) {
    StartNextRound();
  }
}

void GameController::StartNextRound() {
  ManaCoins = wrapAdd(ManaCoins, balance_.waveMana);
  WaveSpawner* const spawner = waveSpawner.get();
  if (spawner == nullptr) {
    return;
  }
  spawner->CountOfEnemy = wrapAdd(WaveIndex, balance_.waveSizeOffset);
  spawner->currentEnemy = 0;
  // Waves 5, 10, 15 and so on each grant one bonus.
  if (WaveIndex % 5 == 0) {
    BonusCount = wrapAdd(BonusCount, 1);
    if (!setText(BonusCountText, std::to_string(BonusCount))) {
      return;
    }
  }
  // Starts from the spawner's current health, so the raises build on one another from wave to
  // wave.
  spawner->enemyHealth = raisedEnemyHealth(spawner->enemyHealth, WaveIndex, balance_);
}

void GameController::runExtraWave() {
  if (!setText(roundsText, "Round: EXTRA WAVE") ||
      !setText(gameExtraScore, std::to_string(_extraScore))) {
    return;
  }
  if (Generators) {
    for (const ObjectRef& generator : *Generators) {
      world().destroy(generator);
    }
  }
  // Repeated each frame, so mana gained during the extra wave does not last.
  ManaCoins = 0;
  if (WaveSpawner* const spawner = waveSpawner.get()) {
    spawner->WaveID = kExtraWave;
    spawner->WaweSpawnBool = true;
  }
}

} // namespace mw
