#!/usr/bin/env bash
# Draws the interface's main screens at a phone's, a tablet's and a wide window's shape into
# docs/images/interface/ (no display needed), for the docs and for looking at after a change.
# Each picture is drawn at the screen's size in points; the layout is the one that screen gets.
# The phone's menu, match and a board of every tier and enemy are also shown as the colour blind
# see them (docs/images/interface/colour-vision/, by tools/colour_vision).
#   scripts/screenshots.sh [BUILD_DIR]      (default build/ci, already built)
set -euo pipefail
cd "$(dirname "$0")/.."

game="${1:-build/ci}/mergewave"
colour_vision="${1:-build/ci}/mergewave_colour_vision"
out=docs/images/interface
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# name, the screen as pixels and pixels per point, the picture's size in points. The tablet
# (2048 x 1536 at 2) is given as 1024 x 768 at 1, which lays out the same canvas: drawn at its
# size in points at 2 it would get the canvas of a smaller screen.
shapes=("phone 2220 1080 3 740x360" "tablet 1024 768 1 1024x768" "wide 2560 1080 1 1280x540")
start='store set int privacy 1
seed 3'
# A keen player's records, with the days their achievements were earned.
records="$start
store set int Records.MatchesPlayed.0 42
store set int Records.MatchesWon.0 7
store set int Records.BestWave.0 31
store set int Records.BestScore.0 3560
store set int Records.MatchesPlayed.1 5
store set int Records.BestWave.1 24
store set int Records.BestScore.1 2112
store set int Records.HighestTier 6
store set int Records.Merges 1234
store set int Records.EnemiesStopped 15872
store set int Records.DailyRun 4
store set int Records.LongestDailyRun 9
store set int Records.LastDailyDay 1
store set int Achievement.FirstMerge 19803
store set int Achievement.TopTier 19820
store set int Achievement.Wave10 19803
store set int Achievement.Wave20 19811
scene 0
frame
click \"@Records Button\""
declare -A states=(
  [menu]="$start
store set int Gems 1234
scene 0
frame 0.1 3"
  [match]="$start
scene 1
frame 0.1 200"
  [start]="$start
store set int Settings.TipsDone 3
scene 1
frame 0.1 3
click \"@Build Tower\"
frame"
  [left-hand]="$start
store set int Settings.LeftHanded 1
scene 1
frame 0.1 3"
  [tower-menu]="$start
scene 1
frame 0.1 2
set GameController.GoldCoins 5000
click \"@Build Tower\"
frame
tap #TowerCell[0]
frame 0.1 2
click \"@Build Tower\"
frame
tap #TowerCell[1]
frame 0.1 2
tap #TowerCell[0]
frame 0.1 3"
  [settings]="$start
scene 0
frame
click \"@Game Settings Button\"
frame 0.1 3"
  [fight]="$start
store set int Settings.TipsDone 3
scene 1
frame
click \"@Speed Button\"
click \"@Speed Button\"
set GameController.GoldCoins 100000
set GameController.ManaCoins 1000
call GameController.SetTower1
frame
tap #TowerCell[0]
call GameController.SetTower1
frame
tap #TowerCell[1]
call GameController.SetTower1
frame
tap #TowerCell[2]
call GameController.SetTower1
frame
tap #TowerCell[3]
call GameController.SetTower2
frame
tap #TowerCell[4]
call GameController.SetTower2
frame
tap #TowerCell[5]
until GameController.totalMobsKilled >= 6
frame 0.016666668 8"
  [colours]="$start
store set int Settings.TipsDone 3
scene 1
frame
set GameController.GoldCoins 100000
set GameController.ManaCoins 1000
call GameController.SetTower1
frame
tap #TowerCell[0]
call GameController.SetTower1
frame
tap #TowerCell[1]
call GameController.SetTower1
frame
tap #TowerCell[2]
call GameController.SetTower2
frame
tap #TowerCell[9]
call GameController.SetTower2
frame
tap #TowerCell[10]
set GameController.wantCreate true
set GameController.canSetRandom true
frame
tap #TowerCell[11]
set GameController.wantCreate true
set GameController.canSetRandom true
frame
tap #TowerCell[21]
call GameController.SetGenerator
frame
tap #TowerCell[22]
until GameController.WaveIndex == 1
frame 0.1 40
call WaveSpawner.SpawnSuperEnemy1
frame 0.1 30
call WaveSpawner.SpawnSuperEnemy2
frame 0.1 30
call WaveSpawner.SpawnSuperEnemy3
frame 0.1 20"
  [shop]="$start
store set int Gems 1234
scene 0
frame
click \"@Shop Button\"
frame 0.1 3"
  [bonus]="$start
store set int Settings.TipsDone 3
scene 1
frame 0.1 2
set GameController.BonusCount 1
click \"@Bonus Button\"
frame 0.1 3"
  [figure-tip]="$start
store set int Settings.TipsDone 3
scene 1
frame 0.1 60
set GameController.GoldCoins 500
click \"@Buy Button 25\"
frame 0.1 20
click \"@Mana Tip Area\"
frame"
  [records]="$records
frame 0.1 3"
  [achievements]="$records
click \"@Records Next\"
frame 0.1 3"
  [pause]="$start
scene 1
frame 0.1 60
click \"@Pause Button\"
frame"
  [game-over]="$start
scene 1
frame 0.1 300
set GameController.playerHP 0
frame 0.1 3"
)
for shape in "${shapes[@]}"; do
  read -r name width height ppp size <<<"$shape"
  for state in "${!states[@]}"; do
    script="$work/$name-$state.mw"
    printf 'screen %s %s %s\n%s\n' "$width" "$height" "$ppp" "${states[$state]}" >"$script"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" play --script "$script" --size "$size" \
      --screenshot "$out/$name-$state.png" >/dev/null 2>"$work/said"
    grep -v '^mergewave: \(saved\|using the\)' "$work/said" >&2 || true
  done
done
# A larger phone in other languages, pixel for pixel at three pixels a point (the fields still
# English, as scripts read them).
read -r name width height ppp size <<<"phone 2532 1170 3 2532x1170"
for language in de ru; do
  for state in menu match tower-menu; do
    script="$work/$name-$language-$state.mw"
    printf 'screen %s %s %s\n%s\n' "$width" "$height" "$ppp" "${states[$state]}" >"$script"
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" play --script "$script" --size "$size" \
      --language "$language" --screenshot "$out/$name-$language-$state.png" >/dev/null 2>"$work/said"
    grep -v '^mergewave: \(saved\|using the\)' "$work/said" >&2 || true
  done
done
mkdir -p "$out/colour-vision"
for state in menu match colours; do
  "$colour_vision" "$out/phone-$state.png" "$out/colour-vision/phone-$state.png"
done
# A phone with a notch at the left and the home bar below, at a match's start.
printf 'screen 2532 1170 3 132 0 0 63\n%s\nscene 1\nframe 0.1 3\n' "$start" >"$work/cut-outs.mw"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" play --script "$work/cut-outs.mw" \
  --size 844x390 --screenshot "$out/phone-cut-outs.png" >/dev/null 2>"$work/said"
grep -v '^mergewave: \(saved\|using the\)' "$work/said" >&2 || true
echo "screenshots: $(ls "$out"/*.png | wc -l) pictures in $out, and $(ls "$out/colour-vision" | wc -l) as the colour blind see them"
