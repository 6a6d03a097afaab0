#pragma once

#include "engine/ad_service.h"
#include "engine/audio.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/number_text.h"
#include "engine/reflection.h"
#include "engine/ui_components.h"
#include "game/balance/balance.h"
#include "game/match/match_deeds.h"
#include "game/match/played_level.h"

#include <array>
#include <cstdint>
#include <string>

namespace mw {

class WaveSpawner;

inline constexpr int kTowerTagCount = 30;
inline constexpr int kTierCount = 6;
inline constexpr int kBuyButtonCount = 3;

// The match controller: economy, hit points, score, the round clock, build mode, the timed buy
// buttons, round bonuses, pause and game over, and the tower registry. Members keep the
// names the scenes and scripts use, in the order of the data model.
class GameController final : public ComponentOf<GameController> {
public:
  static constexpr std::string_view kTypeName = "GameController";

  void reflect(Reflection& r) override;
  void awake() override;
  void start() override;
  void update() override;

  void PlaySound();
  void enemyDmgYou(std::int32_t amount);
  void AddMana(std::int32_t amount);
  void AddGoldForEnemy(std::int32_t lvl);
  void GetEnergyCoins();

  // Build mode and the money services outside it.
  void SetTower1();
  void SetTower2();
  void SetGenerator();
  void CancelTower();
  void CloseTowerMenu();
  void SellEnergyCoins();
  void TowerSetted1();
  void TowerSetted2();
  void GeneratorSetted();
  void SellTower(ObjectRef Slot);

  // Timed buy buttons and round bonuses.
  void BuyButton1() { pressBuyButton(0); }
  void BuyButton2() { pressBuyButton(1); }
  void BuyButton3() { pressBuyButton(2); }
  void ButtonBonus();
  void TakeBonus(std::int32_t buttonNum);

  // Pause menu and game over.
  void PauseGame(std::int32_t num);
  void GameOver();

  // Read-only views for the rest of the match.
  std::int32_t goldCoins() const { return GoldCoins; }
  std::int32_t manaCoins() const { return ManaCoins; }
  std::int32_t playerHitPoints() const { return playerHP; }
  std::int32_t currentScore() const { return _score; }
  std::int32_t energyCoins() const { return EnergyCoins; }
  std::int32_t towerCost() const { return Tower1Cost; }
  std::int32_t bigTowerCost() const { return Tower2Cost; }
  std::int32_t generatorCost() const { return GeneratorCost; }
  // The gold a buy button takes, whether its cooldown runs and the seconds it has left.
  bool buyButtonCooling(std::size_t index) const { return buy[index]; }
  float buyButtonCooldown(std::size_t index) const { return cdTime[index]; }
  // What game over, or leaving past the last wave, added to the gem balance; 0 before.
  std::int32_t gemsEarned() const { return gemsAdded ? earnedGems() : 0; }
  // The numbers this match plays by: Normal, or the levers of its level as it loaded.
  const Balance& balance() const { return balance_; }
  // What the player did that the records count; a merge is the board's to tell.
  const MatchDeeds& deeds() const { return deeds_; }
  void noteMerge();
  // The level those are: the difficulty chosen, or what the world was lent.
  const PlayedLevel& playedLevel() const { return level_; }

private:
  void Training();
  void runRoundClock();
  void payIncome();
  void StartRound();
  void StartNextRound();
  void rollEnergyPrice();
  void wearGenerators();
  void runExtraWave();
  void pruneTowerRegistry();

  enum class BuildKind { FirstTower, SecondTower, Generator };
  void enterBuildMode(BuildKind kind);
  void pressBuyButton(std::size_t index);
  void runBuyButtonTimer(std::size_t index);
  void BuyButton1Timer() { runBuyButtonTimer(0); }
  void BuyButton2Timer() { runBuyButtonTimer(1); }
  void BuyButton3Timer() { runBuyButtonTimer(2); }
  void SetRandomTower();
  ObjectRef buyButton(std::size_t index) const;
  void leaveMatch(int scene);
  std::int32_t earnedGems() const;
  void addEarnedGems(std::int32_t gems);
  void storeBestScores();

  std::int32_t _score = 0;

public:
  std::int32_t _extraScore = 0;
  std::int32_t totalMobsKilled = 0;

private:
  float TimeToReady = 5;
  float timeBetweenWaves = 45;
  float _timeBetweenWaves = 45;
  float timeToFirstIncome = 20;
  float timeToIncome = 45;
  AdHandle interstitial;

public:
  // Game UI
  ComponentRef<Label> gameExtraScore;
  ComponentRef<Label> score;
  ComponentRef<Label> timerText;
  ComponentRef<Label> roundsText;
  ComponentRef<Label> playerHpText;
  ComponentRef<Label> _timeToIncome;
  ComponentRef<Label> mana;
  ComponentRef<Label> gold;
  ObjectRef _IncomeText;
  ObjectRef _RoundText;
  ComponentRef<Label> IncomeText;
  ComponentRef<Label> RoundText;
  ComponentRef<Label> energyCost;
  ComponentRef<Label> _energy;
  ObjectRef PausePopUp;
  ComponentRef<Label> _gems;
  ObjectRef _progress;

  // BonusUI
  ComponentRef<Label> BonusCountText;

private:
  std::int32_t BonusCount = 0;

public:
  ObjectRef BonusPopUp;
  ComponentRef<Label> _BonusAttack;
  ComponentRef<Label> _BonusSale;

  // EndMenu
  ObjectRef EndPopUp;
  ComponentRef<Label> endScore;
  ComponentRef<Label> endExtraScore;
  ComponentRef<Label> endTotalMobs;
  ComponentRef<Label> addedGems;
  ComponentRef<Label> TotalGemes;

  // Tower UI
  ObjectRef towerMenu;
  ComponentRef<Image> towerImage;
  ComponentRef<Label> range;
  ComponentRef<Label> damage;
  ComponentRef<Label> rate;

private:
  ComponentRef<WaveSpawner> waveSpawner;
  bool training = false;
  bool roundStart = false;
  bool canSetTower = true;

public:
  bool canSetRandom = false;
  bool WantUpgrade = false;
  std::int32_t WaveIndex = 0;

private:
  std::int32_t playerHP = 30;

  // Other
  std::int32_t GoldCoins = 0;
  std::int32_t ManaCoins = 0;
  std::int32_t EnergyCoins = 0;
  std::int32_t CostEnergyCoins = 0;
  std::int32_t Tower1Cost = 170;
  std::int32_t Tower2Cost = 1550;
  std::int32_t GeneratorCost = 100;
  std::int32_t GoldIncome = 170;

public:
  bool wantCreate = false;
  float towerBonusAttack = 0;
  std::int32_t SellBonus = 0;
  ObjectRef dmgPlayerEff;
  // Tier1 .. Tier6: five tower templates each, index = variant.
  std::array<ObjectList, kTierCount> Tier{};
  ObjectList Generators;
  ObjectListList towers = std::make_shared<std::vector<ObjectList>>();
  // TowerTag1 .. TowerTag30: list n - 1 holds the placed towers tagged "Tower<n>".
  std::array<ObjectList, kTowerTagCount> TowerTag = makeTagLists();

  // SuperEnemy
private:
  std::array<bool, kBuyButtonCount> buy{};

public:
  ObjectRef buyButton25;
  ObjectRef buyButton50;
  ObjectRef buyButton100;
  std::array<ComponentRef<Label>, kBuyButtonCount> buyButtonText{};

private:
  std::array<float, kBuyButtonCount> cdTime{250, 250, 250};

public:
  // Other
  ObjectRef animWantSet;

private:
  ComponentRef<RectTransform> r_animWantSet;

public:
  ObjectRef _cancelButton;
  std::int32_t prioritySound = 255;
  ComponentRef<AudioSource> audioData;
  float SpeedGame = 1;
  bool canSetT1 = false;
  bool canSetT2 = false;
  bool canSetGenerator = false;

private:
  bool gemsAdded = false;
  // The game-over interstitial is shown at most once, when the player leaves the panel.
  bool interstitialShown_ = false;
  Balance balance_;
  // The counters and clocks the controller writes every frame.
  NumberText goldText_;
  NumberText manaText_;
  NumberText incomeClockText_;
  NumberText waveClockText_;
  std::array<NumberText, kBuyButtonCount> cooldownTexts_;
  MatchDeeds deeds_;
  PlayedLevel level_;

  static std::array<ObjectList, kTowerTagCount> makeTagLists();
};

} // namespace mw
