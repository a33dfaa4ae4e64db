/*
 * Keeps typed settings in a map, rebuilt from JSON text by Load and written back whole by Save.
 * Load takes the main file when it parses, falls back on the last good copy when it does not, and
 * merges the two when only some entries are unusable. goodText_ and copyText_ remember the last
 * good text and the copy's content, and together they decide when Save renews the copy. The
 * setters and deletes touch only the map, so their changes last only once Save succeeds.
 */
#include "platform/store/preference_store.h"

#include <cstdint>
#include <utility>

#include "platform/json/record_json.h"
#include "platform/log.h"
#include "platform/store/file_store.h"

namespace qm {
namespace {

// Bounds the search for a free name; with all 1000 taken, the damaged file counts as still in the
// way and Save refuses to write.
constexpr int kMaxDamagedCopies = 1000;

}  // namespace

PreferenceStore::PreferenceStore(FileStore& files, std::string fileName)
    : files_(files), fileName_(std::move(fileName)) {}

std::string PreferenceStore::CopyName() const {
    return fileName_ + ".prev";
}

// False means the text as a whole did not parse. Unusable entries are listed in badKeys and still
// give true, so callers must look at both.
bool PreferenceStore::ReadEntries(const std::string& text, Values& out, std::vector<std::string>& badKeys,
                                  std::string& error) const {
    json::Json root;
    if (!json::ParseObject(text, root, &error)) return false;
    // One bad entry costs only that entry, not the whole file.
    for (const auto& [key, value] : root.items()) {
        float f = 0;
        // A parsed non-negative number is unsigned, and a huge one read as int64 would wrap, so
        // the two kinds are tested apart. With a 32-bit int, 7 is stored here, -5 in the next
        // branch, and 3000000000 ends in badKeys.
        if (value.is_number_unsigned() && std::in_range<int>(value.get<std::uint64_t>())) {
            out[key] = static_cast<int>(value.get<std::uint64_t>());
        } else if (value.is_number_integer() && !value.is_number_unsigned() &&
                   std::in_range<int>(value.get<std::int64_t>())) {
            out[key] = static_cast<int>(value.get<std::int64_t>());
        } else if (value.is_number_float() && json::detail::NarrowFinite(value.get<double>(), f)) {
            out[key] = f;
        } else if (value.is_string()) {
            out[key] = value.get<std::string>();
        } else {
            badKeys.push_back(key);
            log::Warningf("Settings file {}: entry \"{}\" holds {}, not an integer, float or text", fileName_,
                          key, json::Excerpt(value));
        }
    }
    return true;
}

// Discards unsaved changes. goodText_ stays empty after a first run, a partly unusable file or a
// useless copy, and the next Save then leaves the copy alone.
void PreferenceStore::Load() {
    values_.clear();
    damagedFileInTheWay_ = false;
    goodText_.reset();
    // Read up front: LoadCopy, the repair of single entries below and Save's check of the copy all
    // use it.
    copyText_ = files_.Read(CopyName());

    if (!files_.Exists(fileName_)) {
        if (files_.Occupied(fileName_)) {
            log::Errorf("Settings file {} in {} is not a readable file", fileName_, files_.Describe());
            SetAsideDamagedFile(nullptr);
            LoadCopy();
        } else if (copyText_) {
            log::Warningf("Settings file {} is missing; using its last good copy {}", fileName_, CopyName());
            LoadCopy();
        }
        return;  // else the first run
    }

    const std::optional<std::string> text = files_.Read(fileName_);
    // Stands as the reason when Read returns nothing.
    std::string error = "cannot be read";
    std::vector<std::string> badKeys;
    if (!text || !ReadEntries(*text, values_, badKeys, error)) {
        values_.clear();
        log::Errorf("Settings file {} in {} is damaged ({})", fileName_, files_.Describe(), error);
        SetAsideDamagedFile(text ? &*text : nullptr);
        LoadCopy();
        return;
    }
    // Only a text without bad entries becomes goodText_; otherwise the next Save would replace the
    // copy with the partly unusable text.
    if (badKeys.empty()) {
        goodText_ = text;
        return;
    }
    // Kept as found before the next save writes over it; the unreadable entries come from the
    // last good copy where it has them.
    KeepDamagedCopy(*text);
    Values copy;
    std::vector<std::string> badInCopy;
    std::string copyError;
    if (copyText_ && ReadEntries(*copyText_, copy, badInCopy, copyError)) {
        // If "volume" is 0.5 and "lives" is null here, while the copy has "lives" as 3, volume
        // stays 0.5 and lives becomes 3. Without it in the copy, lives stays absent and its getter
        // returns the default.
        for (const auto& key : badKeys) {
            if (auto it = copy.find(key); it != copy.end()) {
                values_[key] = it->second;
                log::Warningf("Settings file {}: entry \"{}\" taken from the last good copy", fileName_, key);
            }
        }
    }
}

void PreferenceStore::LoadCopy() {
    values_.clear();
    if (!copyText_) {
        log::Error("No last good copy of the settings; starting with empty settings");
        return;
    }
    std::vector<std::string> badKeys;
    std::string error;
    if (!ReadEntries(*copyText_, values_, badKeys, error)) {
        values_.clear();
        log::Errorf("The last good copy {} is damaged too ({}); starting with empty settings", CopyName(),
                    error);
        return;
    }
    log::Warningf("Settings loaded from the last good copy {}", CopyName());
    // Equal texts tell Save that the copy is already current, so the next Save does not write it
    // again.
    goodText_ = copyText_;
}

// Keeps the damaged file under a new name so that nothing the player had is overwritten unseen.
void PreferenceStore::SetAsideDamagedFile(const std::string* text) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string aside = fileName_ + ".damaged-" + std::to_string(n);
        if (files_.Occupied(aside)) continue;
        // Renaming needs no text and frees the name. Writing the text aside is the fallback: the
        // damaged file stays in place, but its content is kept, so Save may overwrite it.
        if (files_.Rename(fileName_, aside) || (text && files_.Write(aside, *text))) {
            log::Errorf("The damaged settings file was kept as {}", aside);
            return;
        }
        // Only occupied names lead on to the next number; a failure at the first free one ends the
        // search.
        break;
    }
    damagedFileInTheWay_ = true;
    log::Errorf("Could not set the damaged settings file {} aside; settings will not be saved this session",
                fileName_);
}

// Copies instead of renaming, since the main file's usable entries are already loaded. If the copy
// fails, those values can still be read, but Save is blocked until another Load so that the file
// stays as found.
void PreferenceStore::KeepDamagedCopy(const std::string& text) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string aside = fileName_ + ".damaged-" + std::to_string(n);
        if (files_.Occupied(aside)) continue;
        if (files_.Write(aside, text)) {
            log::Errorf("The settings file with unreadable entries was kept as {}", aside);
            return;
        }
        break;
    }
    damagedFileInTheWay_ = true;
    log::Errorf(
        "Could not keep a copy of the damaged settings file {}; settings will not be saved this session",
        fileName_);
}

bool PreferenceStore::Save() {
    if (damagedFileInTheWay_) {
        log::Errorf("Settings not saved: the damaged {} is still in the way", fileName_);
        return false;
    }
    json::Json root = json::Json::object();
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            root[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            root[key] = json::ToJson(*f);
        else
            root[key] = std::get<std::string>(value);
    }
    // Invalid UTF-8 becomes the replacement character; the default handler would throw out of
    // Save.
    const std::string text = root.dump(2, ' ', false, json::Json::error_handler_t::replace);
    // The text now in place becomes the last good copy, so one bad write or outside damage
    // never costs every setting.
    if (goodText_ && *goodText_ != text && goodText_ != copyText_) {
        // Saving A, then B, then B again writes A to the copy at the second save and nothing at
        // the third, where copying B would make both files the same. A failure here does not stop
        // the main save.
        if (files_.Write(CopyName(), *goodText_))
            copyText_ = goodText_;
        else
            log::Warningf("Could not keep the last good copy of the settings {}", CopyName());
    }
    if (!files_.Write(fileName_, text)) return false;
    // Set only after a successful write, so a failed save never marks unsaved text as good.
    goodText_ = text;
    return true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void PreferenceStore::DeleteAll() {
    values_.clear();
}

// A value of another type counts as absent: on a key holding 1.5 this returns defaultValue and
// does not round. GetFloat and GetString follow the same rule.
int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

// Replaces the old value along with its type, so after SetInt over a text, GetString returns its
// default.
void PreferenceStore::SetInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

}  // namespace qm
