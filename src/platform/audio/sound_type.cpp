/*
 * Converts sound types to names and integers to sound types, checking the range both ways; an
 * out-of-range type is named by its number.
 */
#include "platform/audio/sound_type.h"

namespace qm {

std::string SoundTypeName(SoundType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= kSoundTypeCount) return std::to_string(i);
    return std::string(kSoundTypeNames[i]);
}

std::optional<SoundType> SoundTypeFromInt(int value) {
    if (value < 0 || value >= kSoundTypeCount) return std::nullopt;
    return static_cast<SoundType>(value);
}

}  // namespace qm
