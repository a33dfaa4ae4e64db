#pragma once
// The fixed sound table of the game: one entry per kind of sound, stored as an integer in the
// designers' sound table.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

enum class SoundType {
    MainTheme = 0,
    CreationIngredients = 1,
    Update = 2,
    CantUpdate = 3,
    ShopBuy = 4,
    Click = 5,
    CreationColor = 6,
    CreationLabel = 7,
    MoneySound = 8,
    LevelUpCollect = 9,
    LevelUpCongrat = 10,
    LevelUpCardChoose = 11,
};

inline constexpr int kSoundTypeCount = 12;

inline constexpr std::array<std::string_view, kSoundTypeCount> kSoundTypeNames = {
    "MainTheme",      "CreationIngredients", "Update",        "CantUpdate", "ShopBuy",
    "Click",          "CreationColor",       "CreationLabel", "MoneySound", "LevelUpCollect",
    "LevelUpCongrat", "LevelUpCardChoose",
};

// The name of a sound type as the log writes it; a value outside the table is written as its number.
std::string SoundTypeName(SoundType type);
std::optional<SoundType> SoundTypeFromInt(int value);

}  // namespace qm
