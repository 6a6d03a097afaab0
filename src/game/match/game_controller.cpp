/*
 * Holds the match controller's start-up, its frame loop and the small services that change hit
 * points, mana, gold and energy. awake copies the numbers of the played level into the members,
 * and start then adds the player's stored bonuses and looks up the components on the same object.
 * From there update drives the clocks, each switched on by a flag: training, roundStart or an
 * entry of buy. reflect ties members and methods to the names by which they are reached from
 * outside.
 */
#include "game/match/game_controller.h"

#include "engine/number_format.h"
#include "engine/persistent_store.h"
#include "engine/scene_refs.h"
#include "engine/world.h"
#include "game/balance/lever_table.h"
#include "game/balance/match_rules.h"
#include "game/enemies/wave_spawner.h"
#include "game/menu/progress_keys.h"

#include <algorithm>

namespace mw {

namespace {

// Names for the Tier array in index order, so Tier[0] is reflected as "Tier1". Scenes and scripts
// use these names, so changing one cuts their link to the member.
constexpr std::array<std::string_view, kTierCount> kTierNames = {"Tier1", "Tier2", "Tier3",
                                                                 "Tier4", "Tier5", "Tier6"};

// Entry n - 1 names the list of tag n. The array's size is fixed by kTowerTagCount, so if that
// count grew without new names here, the extra entries would be empty views and the code would
// still compile.
constexpr std::array<std::string_view, kTowerTagCount> kTowerTagNames = {
    "TowerTag1",  "TowerTag2",  "TowerTag3",  "TowerTag4",  "TowerTag5",  "TowerTag6",
    "TowerTag7",  "TowerTag8",  "TowerTag9",  "TowerTag10", "TowerTag11", "TowerTag12",
    "TowerTag13", "TowerTag14", "TowerTag15", "TowerTag16", "TowerTag17", "TowerTag18",
    "TowerTag19", "TowerTag20", "TowerTag21", "TowerTag22", "TowerTag23", "TowerTag24",
    "TowerTag25", "TowerTag26", "TowerTag27", "TowerTag28", "TowerTag29", "TowerTag30"};

// These names count from 1 while the arrays count from 0: "buy1" is buy[0], and the text and
// cooldown names follow the same rule.
constexpr std::array<std::string_view, kBuyButtonCount> kBuyNames = {"buy1", "buy2", "buy3"};
constexpr std::array<std::string_view, kBuyButtonCount> kBuyTextNames = {
    "buyButtonText1", "buyButtonText2", "buyButtonText3"};
constexpr std::array<std::string_view, kBuyButtonCount> kCooldownNames = {"cdTime1", "cdTime2",
                                                                          "cdTime3"};

} // namespace

// Each tag gets a list of its own. start puts the same lists into towers, so two tags sharing one
// would mix their towers.
std::array<ObjectList, kTowerTagCount> GameController::makeTagLists() {
  std::array<ObjectList, kTowerTagCount> lists;
  for (ObjectList& list : lists) {
    list = makeObjectList();
  }
  return lists;
}

// The name given here, not the C++ identifier, is what links a member to its data, so renaming a
// member must leave its string alone. The access passed along repeats the one the member has in
// the class and has to be changed together with it.
void GameController::reflect(Reflection& r) {
  r.field("_score", _score, kPrivate);
  r.field("_extraScore", _extraScore, kPublic);
  r.field("totalMobsKilled", totalMobsKilled, kPublic);
  r.field("TimeToReady", TimeToReady, kPrivate);
  r.field("timeBetweenWaves", timeBetweenWaves, kPrivate);
  r.field("_timeBetweenWaves", _timeBetweenWaves, kPrivate);
  r.field("timeToFirstIncome", timeToFirstIncome, kPrivate);
  r.field("timeToIncome", timeToIncome, kPrivate);
  // An ad handle is not plain data, so it is shown as text computed at each read: the ad service's
  // description, or "none" when no ad is held.
  r.property(
      "interstitial",
      [this]() -> ComputedValue {
        return interstitial ? world().ads().describe(interstitial) : std::string("none");
      },
      kPrivate);
  r.field("gameExtraScore", gameExtraScore, kPublic);
  r.field("score", score, kPublic);
  r.field("timerText", timerText, kPublic);
  r.field("roundsText", roundsText, kPublic);
  r.field("playerHpText", playerHpText, kPublic);
  r.field("_timeToIncome", _timeToIncome, kPublic);
  r.field("mana", mana, kPublic);
  r.field("gold", gold, kPublic);
  r.field("_IncomeText", _IncomeText, kPublic);
  r.field("_RoundText", _RoundText, kPublic);
  r.field("IncomeText", IncomeText, kPublic);
  r.field("RoundText", RoundText, kPublic);
  r.field("energyCost", energyCost, kPublic);
  r.field("_energy", _energy, kPublic);
  r.field("PausePopUp", PausePopUp, kPublic);
  r.field("_gems", _gems, kPublic);
  r.field("_progress", _progress, kPublic);
  r.field("BonusCountText", BonusCountText, kPublic);
  r.field("BonusCount", BonusCount, kPrivate);
  r.field("BonusPopUp", BonusPopUp, kPublic);
  r.field("_BonusAttack", _BonusAttack, kPublic);
  r.field("_BonusSale", _BonusSale, kPublic);
  r.field("EndPopUp", EndPopUp, kPublic);
  r.field("endScore", endScore, kPublic);
  r.field("endExtraScore", endExtraScore, kPublic);
  r.field("endTotalMobs", endTotalMobs, kPublic);
  r.field("addedGems", addedGems, kPublic);
  r.field("TotalGemes", TotalGemes, kPublic);
  r.field("towerMenu", towerMenu, kPublic);
  r.field("towerImage", towerImage, kPublic);
  r.field("range", range, kPublic);
  r.field("damage", damage, kPublic);
  r.field("rate", rate, kPublic);
  r.field("waveSpawner", waveSpawner, kPrivate);
  r.field("training", training, kPrivate);
  r.field("roundStart", roundStart, kPrivate);
  r.field("canSetTower", canSetTower, kPrivate);
  r.field("canSetRandom", canSetRandom, kPublic);
  r.field("WantUpgrade", WantUpgrade, kPublic);
  r.field("WaveIndex", WaveIndex, kPublic);
  r.field("playerHP", playerHP, kPrivate);
  r.field("GoldCoins", GoldCoins, kPrivate);
  r.field("ManaCoins", ManaCoins, kPrivate);
  r.field("EnergyCoins", EnergyCoins, kPrivate);
  r.field("CostEnergyCoins", CostEnergyCoins, kPrivate);
  r.field("Tower1Cost", Tower1Cost, kPrivate);
  r.field("Tower2Cost", Tower2Cost, kPrivate);
  r.field("GeneratorCost", GeneratorCost, kPrivate);
  r.field("GoldIncome", GoldIncome, kPrivate);
  r.field("wantCreate", wantCreate, kPublic);
  r.field("towerBonusAttack", towerBonusAttack, kPublic);
  r.field("SellBonus", SellBonus, kPublic);
  r.field("dmgPlayerEff", dmgPlayerEff, kPublic);
  // An array is reflected as separate fields, one name to each element, so scenes can set each
  // tier by itself.
  for (std::size_t i = 0; i < Tier.size(); ++i) {
    r.field(kTierNames[i], Tier[i], kPublic);
  }
  r.field("Generators", Generators, kPublic);
  r.field("towers", towers, kPublic);
  for (std::size_t i = 0; i < TowerTag.size(); ++i) {
    r.field(kTowerTagNames[i], TowerTag[i], kPublic);
  }
  for (std::size_t i = 0; i < buy.size(); ++i) {
    r.field(kBuyNames[i], buy[i], kPrivate);
  }
  r.field("buyButton25", buyButton25, kPublic);
  r.field("buyButton50", buyButton50, kPublic);
  r.field("buyButton100", buyButton100, kPublic);
  for (std::size_t i = 0; i < buyButtonText.size(); ++i) {
    r.field(kBuyTextNames[i], buyButtonText[i], kPublic);
  }
  for (std::size_t i = 0; i < cdTime.size(); ++i) {
    r.field(kCooldownNames[i], cdTime[i], kPrivate);
  }
  r.field("animWantSet", animWantSet, kPublic);
  r.field("r_animWantSet", r_animWantSet, kPrivate);
  r.field("_cancelButton", _cancelButton, kPublic);
  r.field("prioritySound", prioritySound, kPublic);
  r.field("audioData", audioData, kPublic);
  r.field("SpeedGame", SpeedGame, kPublic);
  r.field("canSetT1", canSetT1, kPublic);
  r.field("canSetT2", canSetT2, kPublic);
  r.field("canSetGenerator", canSetGenerator, kPublic);
  r.field("gemsAdded", gemsAdded, kPrivate);

  // The operations are lambdas that capture this, so they may be called only while this controller
  // exists.
  r.operation(
      "PlaySound", [this] { PlaySound(); }, kPublic);
  r.operationInt(
      "enemyDmgYou", [this](const std::int32_t v) { enemyDmgYou(v); }, kPublic);
  r.operationInt(
      "AddMana", [this](const std::int32_t v) { AddMana(v); }, kPublic);
  r.operationInt(
      "AddGoldForEnemy", [this](const std::int32_t v) { AddGoldForEnemy(v); }, kPublic);
  r.operation(
      "GetEnergyCoins", [this] { GetEnergyCoins(); }, kPublic);
  r.operation(
      "Training", [this] { Training(); }, kPrivate);
  r.operation(
      "StartRound", [this] { StartRound(); }, kPrivate);
  r.operation(
      "StartNextRound", [this] { StartNextRound(); }, kPrivate);

  r.operation(
      "SetTower1", [this] { SetTower1(); }, kPublic);
  r.operation(
      "SetTower2", [this] { SetTower2(); }, kPublic);
  r.operation(
      "SetGenerator", [this] { SetGenerator(); }, kPublic);
  r.operation(
      "CancelTower", [this] { CancelTower(); }, kPublic);
  r.operation(
      "CloseTowerMenu", [this] { CloseTowerMenu(); }, kPublic);
  r.operation(
      "SellEnergyCoins", [this] { SellEnergyCoins(); }, kPublic);
  r.operation(
      "TowerSetted1", [this] { TowerSetted1(); }, kPublic);
  r.operation(
      "TowerSetted2", [this] { TowerSetted2(); }, kPublic);
  r.operation(
      "GeneratorSetted", [this] { GeneratorSetted(); }, kPublic);
  r.operationObject(
      "SellTower", [this](const ObjectRef slot) { SellTower(slot); }, kPublic);

  r.operation(
      "BuyButton1", [this] { BuyButton1(); }, kPublic);
  r.operation(
      "BuyButton2", [this] { BuyButton2(); }, kPublic);
  r.operation(
      "BuyButton3", [this] { BuyButton3(); }, kPublic);
  r.operation(
      "BuyButton1Timer", [this] { BuyButton1Timer(); }, kPrivate);
  r.operation(
      "BuyButton2Timer", [this] { BuyButton2Timer(); }, kPrivate);
  r.operation(
      "BuyButton3Timer", [this] { BuyButton3Timer(); }, kPrivate);
  r.operation(
      "ButtonBonus", [this] { ButtonBonus(); }, kPublic);
  r.operationInt(
      "TakeBonus", [this](const std::int32_t n) { TakeBonus(n); }, kPublic);
  r.operation(
      "SetRandomTower", [this] { SetRandomTower(); }, kPrivate);
  r.operationInt(
      "PauseGame", [this](const std::int32_t n) { PauseGame(n); }, kPublic);
  r.operation(
      "GameOver", [this] { GameOver(); }, kPublic);
}

// The order matters: the level is found first, the balance is built from it, and the other members
// are copied from the balance. start relies on this having run, because it adds to the hit points
// set here and reads the starting gold from the balance.
void GameController::awake() {
  // The private numbers take the match's levers as the scene loads, before a script or a
  // start-up step can read them; Normal's are the constructor's.
  level_ = levelForMatch(world());
  balance_ = balanceWith(level_.level.changed);
  TimeToReady = balance_.trainingSeconds;
  timeBetweenWaves = balance_.waveSeconds;
  _timeBetweenWaves = balance_.waveSeconds;
  timeToFirstIncome = balance_.firstIncomeSeconds;
  timeToIncome = balance_.incomeSeconds;
  playerHP = balance_.hitPoints;
  Tower1Cost = balance_.tower1Cost;
  Tower2Cost = balance_.tower2Cost;
  GeneratorCost = balance_.generatorCost;
  GoldIncome = balance_.goldIncome;
  // Every buy button begins with a full clock, which does not run until a press sets its buy flag.
  cdTime.fill(balance_.buyCooldown);
}

// Puts the stored bonuses on top of the level's numbers: 30 hit points and a stored bonus of 5
// begin the match at 35. The gold is assigned and not added to, so whatever GoldCoins held before
// is replaced.
void GameController::start() {
  PersistentStore& store = world().store();
  towerBonusAttack += store.getFloat(progress::kBonusAttack);
  SellBonus = wrapAdd(SellBonus, store.getInt(progress::kBonusSell));
  playerHP = wrapAdd(playerHP, store.getInt(progress::kBonusHp));
  GoldCoins = wrapAdd(balance_.startGold, store.getInt(progress::kBonusGold));

  if (!setText(_BonusAttack, "Attack Bonus: " + formatGeneral(towerBonusAttack) + "%") ||
      !setText(_BonusSale, "Sale Bonus: " + std::to_string(SellBonus) + "%")) {
    return;
  }
  for (const ObjectList& list : TowerTag) {
    // The registry takes the lists themselves and not the towers in them, so towers placed in a
    // TowerTag list later are reached through the registry too.
    towers->push_back(list);
  }
  audioData = gameObject().getComponent<AudioSource>();
  if (!animWantSet) {
    return;
  }
  // Kept for enterBuildMode, which moves the hint to a different place for each build kind.
  r_animWantSet = animWantSet->getComponent<RectTransform>();
  // From here on update calls Training on each frame until the flag is cleared.
  training = true;
  waveSpawner = gameObject().getComponent<WaveSpawner>();
  if (!setText(roundsText, "Round: Training") || !setText(playerHpText, std::to_string(playerHP))) {
    return;
  }
  rollEnergyPrice();
  setText(_energy, std::to_string(EnergyCoins));
}

// The steps of a frame run in a fixed order: game speed, the check for a lost match, the two
// counters, the tower registry and then the clocks.
void GameController::update() {
  // Set again on each update, so a change of pace has to go through SpeedGame; a time scale set
  // elsewhere would last only until the next update.
  world().time().setTimeScale(SpeedGame);
  // This does not end the frame, and it is reached again on each update while the hit points stay
  // at zero or below. GameOver therefore has to bear repeated calls.
  if (playerHP <= 0) {
    GameOver();
  }
  const auto decimal = [](const std::int32_t n) { return std::to_string(n); };
  // Gold and mana are shown from here, so the code that changes them need not touch their labels.
  // When either label cannot be written, the frame ends before the clocks and none of them
  // advances.
  if (!showText(gold, goldText_.of(GoldCoins, decimal)) ||
      !showText(mana, manaText_.of(ManaCoins, decimal))) {
    return;
  }
  // Comes before Training and the clocks, so they find the lists without dead entries.
  pruneTowerRegistry();
  if (training) {
    Training();
  }
  if (roundStart) {
    runRoundClock();
  }
  // Each button has its own flag and clock, so several cooldowns can run at the same time.
  if (buy[0]) {
    BuyButton1Timer();
  }
  if (buy[1]) {
    BuyButton2Timer();
  }
  if (buy[2]) {
    BuyButton3Timer();
  }
}

// Drops the references whose object is gone. The lists are shared with TowerTag, so those shrink
// as well. Erasing moves the later entries forward: if the second of three towers is gone, the
// third becomes the second, so an index into a list should not be kept from one frame to the next.
void GameController::pruneTowerRegistry() {
  for (const ObjectList& list : *towers) {
    if (list) {
      std::erase_if(*list, [](const ObjectRef& tower) { return !tower; });
    }
  }
}

// Without an audio source this does nothing, so callers need not check for one.
void GameController::PlaySound() {
  if (AudioSource* const source = audioData.get()) {
    source->play();
  }
}

// The hit points may drop below zero: 2 less 5 leaves -3. Nothing ends the match here; update does
// that when it next finds them at zero or less.
void GameController::enemyDmgYou(const std::int32_t amount) {
  if (!activate(dmgPlayerEff)) {
    return;
  }
  playerHP = wrapSub(playerHP, amount);
  setText(playerHpText, std::to_string(playerHP));
}

// Changes only the number, since update writes the mana label.
void GameController::AddMana(const std::int32_t amount) {
  ManaCoins = wrapAdd(ManaCoins, amount);
}

// The argument is the enemy's level and not a sum of gold; goldForKill turns it into one. The
// score rises by the same killScore whatever the level. Its label is written here because update
// refreshes only gold and mana.
void GameController::AddGoldForEnemy(const std::int32_t lvl) {
  GoldCoins = wrapAdd(GoldCoins, goldForKill(lvl));
  _score = wrapAdd(_score, balance_.killScore);
  setText(score, "Score: " + std::to_string(_score));
}

// Each call adds one coin. The label has to be written at once, as update does not refresh the
// energy count.
void GameController::GetEnergyCoins() {
  EnergyCoins = wrapAdd(EnergyCoins, 1);
  setText(_energy, std::to_string(EnergyCoins));
}

// Only counts the merge for the records; it changes neither money nor towers.
void GameController::noteMerge() {
  deeds_.merges = wrapAdd(deeds_.merges, 1);
}

} // namespace mw
