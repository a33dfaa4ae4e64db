#pragma once
// The designers' sound table: for each sound type, which clip plays and how.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_type.h"
#include "platform/json/record_fields.h"

namespace qm {

struct Sound {
    SoundType soundType = SoundType::Click;
    std::string clip;  // a synthesiser recipe name (see sound_clips.h)
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed, 0.25..4
    bool loop = false;
    bool mute = false;
    bool isSourced = false;  // has its own channel instead of the shared one-shot channel
    // Kept with the designers' data; the sound switch mutes every sourced channel but the
    // theme's regardless. (`mutable` itself is a C++ keyword.)
    bool isMutable = true;
};
QM_JSON_RECORD(Sound, soundType, clip, volume, pitch, loop, mute, isSourced, isMutable)

struct SoundTableFile {
    std::vector<Sound> sounds;
};
QM_JSON_RECORD(SoundTableFile, sounds)

class SoundTable {
public:
    SoundTable() = default;
    explicit SoundTable(std::vector<Sound> sounds) : sounds_(std::move(sounds)) {}

    const Sound* Find(SoundType type) const;
    const std::vector<Sound>& Sounds() const { return sounds_; }

private:
    std::vector<Sound> sounds_;
};

// Reads and checks the table. Entries that cannot play (unknown type or clip, a second entry
// for the same type) are left out, values out of range are clamped; each problem is logged
// naming the file and the field. Text that is not a table gives an empty table and an error.
SoundTable ParseSoundTable(std::string_view text, const std::string& fileName);
// The same from a file ("audio/sounds.json" below the content folder).
SoundTable LoadSoundTable(const std::string& contentDir);

}  // namespace qm
