#pragma once
// Small key-value settings (integers, floats, texts), kept in one JSON file of the data
// folder ("prefs.json") and written atomically on Save().
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace qm {

class FileStore;

class PreferenceStore {
public:
    explicit PreferenceStore(FileStore& files, std::string fileName = "prefs.json");

    // Reads the file; a missing file is an empty store, a damaged one is set aside (renamed to
    // "<file>.damaged-<n>") with an error line and the store starts empty.
    void Load();
    // Writes the whole store atomically; false (the old file kept) when the write fails, or when
    // a damaged file could not be set aside, so that it is never overwritten unseen.
    bool Save();

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

private:
    using Value = std::variant<int, float, std::string>;
    FileStore& files_;
    std::string fileName_;
    std::map<std::string, Value, std::less<>> values_;
    bool damagedFileInTheWay_ = false;

    void SetAsideDamagedFile(const std::string* text);
};

}  // namespace qm
