#pragma once

#include "engine/color.h"

#include <cstdint>

// One flat style for the whole game: saturated fills, a single dark ink for every outline, and
// light from the top left (highlights up and left, shading down and right).
namespace mw::palette {

inline constexpr Color kInk{36, 30, 46, 255};
inline constexpr Color kShadow{20, 24, 18, 70};
inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kHighlight{255, 255, 255, 90};

// Ground
inline constexpr Color kGrass{112, 178, 78, 255};
inline constexpr Color kGrassLight{128, 191, 86, 255};
inline constexpr Color kGrassDark{98, 164, 70, 255};
inline constexpr Color kTuft{70, 132, 54, 255};
inline constexpr Color kTuftLight{150, 210, 100, 255};
inline constexpr Color kBush{62, 128, 58, 255};
inline constexpr Color kBushLight{96, 166, 74, 255};
inline constexpr Color kFlowerYellow{255, 222, 96, 255};
inline constexpr Color kFlowerWhite{246, 244, 232, 255};
inline constexpr Color kStone{150, 154, 158, 255};
inline constexpr Color kStoneLight{190, 194, 196, 255};
inline constexpr Color kStoneDark{104, 108, 116, 255};

// Road and base
inline constexpr Color kRoad{226, 196, 136, 255};
inline constexpr Color kWall{176, 170, 160, 255};
inline constexpr Color kWallLight{210, 204, 192, 255};
inline constexpr Color kWallDark{128, 122, 116, 255};
inline constexpr Color kRoof{218, 88, 64, 255};
inline constexpr Color kRoofLight{244, 140, 104, 255};
inline constexpr Color kRoofDark{164, 56, 46, 255};
inline constexpr Color kWood{150, 96, 56, 255};
inline constexpr Color kFlag{66, 130, 230, 255};

// Cells and their markers
inline constexpr Color kPad{124, 132, 146, 255};
inline constexpr Color kPadTop{150, 158, 170, 255};
inline constexpr Color kPadSide{88, 94, 108, 255};
inline constexpr Color kFree{104, 236, 120, 255};
inline constexpr Color kFreeGlow{104, 236, 120, 70};
inline constexpr Color kTaken{240, 70, 70, 255};
inline constexpr Color kTakenGlow{240, 70, 70, 70};
inline constexpr Color kMerge{255, 210, 50, 255};
inline constexpr Color kSelect{255, 248, 200, 255};
inline constexpr Color kSelectGlow{255, 248, 200, 60};

// Towers: the same metals for every kind, one colour per tier.
inline constexpr Color kGunmetal{70, 76, 90, 255};
inline constexpr Color kGunmetalLight{110, 118, 134, 255};
inline constexpr Color kSteel{168, 176, 188, 255};
inline constexpr Color kBrass{226, 180, 72, 255};
inline constexpr Color kTread{52, 54, 62, 255};
// Used for tier marks and nothing else, so that a mark can be told from any other shape.
inline constexpr Color kTierMark{255, 226, 92, 255};
inline constexpr Color kTierColors[6] = {
    {160, 170, 182, 255}, {88, 194, 98, 255},  {66, 148, 236, 255},
    {164, 102, 230, 255}, {246, 150, 44, 255}, {230, 62, 78, 255},
};
inline constexpr Color kLaserCore{255, 96, 84, 255};
inline constexpr Color kLaserGlow{255, 140, 120, 130};

// Enemies
inline constexpr Color kSlime{82, 198, 234, 255};
inline constexpr Color kBeetle{242, 140, 46, 255};
inline constexpr Color kImp{156, 92, 212, 255};
inline constexpr Color kCrab{228, 82, 74, 255};
inline constexpr Color kRobot{122, 148, 178, 255};
inline constexpr Color kBeast{84, 64, 104, 255};
inline constexpr Color kArmour{150, 164, 184, 255};
inline constexpr Color kArmourBlue{54, 96, 170, 255};
inline constexpr Color kRhino{132, 112, 98, 255};
inline constexpr Color kGolem{92, 90, 100, 255};
inline constexpr Color kMagma{255, 128, 36, 255};
inline constexpr Color kBossSkin{168, 36, 44, 255};
inline constexpr Color kCape{90, 40, 140, 255};
inline constexpr Color kIvory{244, 232, 200, 255};
inline constexpr Color kEvilEye{255, 60, 50, 255};
inline constexpr Color kGlowEye{255, 232, 80, 255};
inline constexpr Color kVisor{90, 230, 255, 255};

// Effects
inline constexpr Color kFlashOuter{255, 140, 40, 200};
inline constexpr Color kFlashInner{255, 226, 90, 255};
inline constexpr Color kPortal{150, 90, 240, 255};
inline constexpr Color kPortalLight{210, 170, 255, 255};
inline constexpr Color kEnergy{255, 226, 64, 255};
inline constexpr Color kCopper{206, 122, 64, 255};

// Interface
inline constexpr Color kPanel{22, 30, 46, 246};
inline constexpr Color kPanelBorder{156, 186, 226, 240};
inline constexpr Color kButton{42, 126, 226, 255};
inline constexpr Color kButtonTop{92, 166, 246, 255};
inline constexpr Color kButtonLip{24, 76, 156, 255};
inline constexpr Color kHintBorder{120, 232, 132, 240};
inline constexpr Color kPopupBorder{246, 196, 74, 240};
inline constexpr Color kTip{30, 70, 60, 248};
inline constexpr Color kTipBorder{120, 232, 132, 255};
inline constexpr Color kGold{255, 204, 48, 255};
inline constexpr Color kGoldLight{255, 236, 140, 255};
inline constexpr Color kGoldDark{204, 136, 24, 255};
inline constexpr Color kMana{96, 170, 255, 255};
inline constexpr Color kManaLight{176, 224, 255, 255};
inline constexpr Color kManaDark{84, 80, 220, 255};
// The four currencies each have a shape and a colour of their own: a gold coin, a violet drop
// of mana, a green bolt of energy and a pink cut gem.
// Light enough to stand out on the dark top bar to every eye.
inline constexpr Color kManaDrop{172, 124, 255, 255};
inline constexpr Color kManaDropLight{226, 208, 255, 255};
inline constexpr Color kManaDropDark{122, 80, 222, 255};
inline constexpr Color kCharge{64, 214, 150, 255};
inline constexpr Color kChargeLight{178, 250, 214, 255};
inline constexpr Color kGem{238, 84, 172, 255};
inline constexpr Color kGemLight{255, 186, 226, 255};
inline constexpr Color kGemDark{168, 36, 116, 255};
inline constexpr Color kHeart{234, 56, 80, 255};
inline constexpr Color kHeartDark{178, 30, 56, 255};
inline constexpr Color kHealth{96, 222, 84, 255};
inline constexpr Color kHealthLight{176, 246, 150, 255};
inline constexpr Color kDamage{220, 20, 30, 255};

} // namespace mw::palette
