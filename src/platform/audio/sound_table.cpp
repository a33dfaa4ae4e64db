/*
 * Turns the JSON sound table into a list with at most one playable entry per sound type. Loading
 * reads the whole file and hands its text to the parser, which drops bad entries one by one and
 * keeps the rest in file order. A file that cannot be read or parsed gives an empty table, so
 * callers get a usable value either way.
 */
#include "platform/audio/sound_table.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/audio/sound_clips.h"
#include "platform/json/record_json.h"
#include "platform/log.h"

namespace qm {

// The pointer leads into the table's own vector, so it must not outlive the table. Null means no
// entry.
const Sound* SoundTable::Find(SoundType type) const {
    for (const Sound& s : sounds_) {
        if (s.soundType == type) return &s;
    }
    return nullptr;
}

namespace {

// Returns the nearest bound and logs a warning, so a volume of 1.5 becomes 1 and the entry still
// plays.
float ClampField(float value, float lo, float hi, const std::string& where) {
    if (value >= lo && value <= hi) return value;
    const float clamped = std::clamp(value, lo, hi);
    log::Warningf("{}: {} is out of range [{}, {}]; using {}", where, json::FloatText(value),
                  json::FloatText(lo), json::FloatText(hi), json::FloatText(clamped));
    return clamped;
}

}  // namespace

SoundTable ParseSoundTable(std::string_view text, const std::string& fileName) {
    SoundTableFile file;
    json::ReadReport report;
    std::string error;
    if (!json::FromText(text, file, report, &error)) {
        log::Errorf("{}: not a sound table ({}); playing no sounds", fileName, error);
        return {};
    }
    for (const std::string& w : report.warnings)
        log::Warningf("{}: {}", fileName, w);

    std::vector<Sound> kept;
    const auto clips = ClipNames();
    for (std::size_t i = 0; i < file.sounds.size(); ++i) {
        Sound s = file.sounds[i];
        // Counts entries as they stand in the file, skipped ones included, so the message leads to
        // the right one.
        const std::string where = fileName + ": sounds[" + std::to_string(i) + "]";
        // The enum may hold a number that matches no sound type, so it is tested as an int before
        // anything uses it as a type.
        if (!SoundTypeFromInt(static_cast<int>(s.soundType))) {
            log::Errorf("{}.soundType: {} is not a sound type; entry skipped", where,
                        static_cast<int>(s.soundType));
            continue;
        }
        if (std::find(clips.begin(), clips.end(), s.clip) == clips.end()) {
            log::Errorf("{}.clip: no clip named \"{}\"; entry skipped", where, s.clip);
            continue;
        }
        // Compares with kept entries only: if sounds[0] is dropped for its clip, a good sounds[1]
        // of the same type is still accepted.
        const bool duplicate =
            std::any_of(kept.begin(), kept.end(), [&](const Sound& k) { return k.soundType == s.soundType; });
        if (duplicate) {
            log::Errorf("{}.soundType: a second entry for {}; entry skipped", where,
                        SoundTypeName(s.soundType));
            continue;
        }
        s.volume = ClampField(s.volume, 0, 1, where + ".volume");
        s.pitch = ClampField(s.pitch, 0.25f, 4, where + ".pitch");
        kept.push_back(std::move(s));
    }
    return SoundTable(std::move(kept));
}

SoundTable LoadSoundTable(const std::string& contentDir) {
    const std::string path = contentDir + "/audio/sounds.json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::Errorf("{}: cannot be read; playing no sounds", path);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSoundTable(text.str(), path);
}

}  // namespace qm
