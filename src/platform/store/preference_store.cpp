#include "platform/store/preference_store.h"

#include <limits>

#include "platform/json/record_json.h"
#include "platform/log.h"
#include "platform/store/file_store.h"

namespace qm {
namespace {

constexpr int kMaxDamagedCopies = 1000;

}  // namespace

PreferenceStore::PreferenceStore(FileStore& files, std::string fileName)
    : files_(files), fileName_(std::move(fileName)) {}

void PreferenceStore::Load() {
    values_.clear();
    damagedFileInTheWay_ = false;
    if (!files_.Exists(fileName_)) return;  // first run

    const std::optional<std::string> text = files_.Read(fileName_);
    json::Json root;
    std::string error = "cannot be read";
    if (!text || !json::ParseObject(*text, root, &error)) {
        log::Errorf("Settings file {} in {} is damaged ({}); starting with empty settings", fileName_,
                    files_.Describe(), error);
        SetAsideDamagedFile(text ? &*text : nullptr);
        return;
    }

    // One bad entry costs only that entry, not the whole file.
    for (const auto& [key, value] : root.items()) {
        if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
            value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
            values_[key] = static_cast<int>(value.get<std::int64_t>());
        } else if (float f = 0;
                   value.is_number_float() && json::detail::NarrowFinite(value.get<double>(), f)) {
            values_[key] = f;
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else {
            log::Warningf("Settings file {}: entry \"{}\" holds {}, not an integer, float or text; dropped",
                          fileName_, key, value.dump(-1, ' ', false, json::Json::error_handler_t::replace));
        }
    }
}

// Keeps the damaged file under a new name so that nothing the player had is overwritten unseen.
void PreferenceStore::SetAsideDamagedFile(const std::string* text) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        const std::string aside = fileName_ + ".damaged-" + std::to_string(n);
        if (files_.Exists(aside)) continue;
        if (files_.Rename(fileName_, aside) || (text && files_.Write(aside, *text))) {
            log::Errorf("The damaged settings file was kept as {}", aside);
            return;
        }
        break;
    }
    damagedFileInTheWay_ = true;
    log::Errorf("Could not set the damaged settings file {} aside; settings will not be saved this session",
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
    return files_.Write(fileName_, root.dump(2, ' ', false, json::Json::error_handler_t::replace));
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
