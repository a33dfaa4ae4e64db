#pragma once
// Small key-value settings (integers, floats, texts), kept in one JSON file of the data
// folder ("prefs.json") and written atomically on Save(). The text a save replaces is kept as
// "<file>.prev", the last good copy, used when the file is lost or damaged.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qm {

class FileStore;

class PreferenceStore {
public:
    explicit PreferenceStore(FileStore& files, std::string fileName = "prefs.json");

    // Reads the file; with neither it nor a last good copy the store starts empty (the first
    // run). A damaged file (not a JSON object, unreadable, a broken link) is set aside as
    // "<file>.damaged-<n>" with an error line and the last good copy is read instead. A file with
    // some unusable entries is copied aside the same way, and those entries are taken from the
    // last good copy where it has them.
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
    using Values = std::map<std::string, Value, std::less<>>;
    FileStore& files_;
    std::string fileName_;
    Values values_;
    bool damagedFileInTheWay_ = false;
    std::optional<std::string> goodText_;  // the good text now in place: the next last good copy
    std::optional<std::string> copyText_;  // what the last good copy holds

    std::string CopyName() const;
    bool ReadEntries(const std::string& text, Values& out, std::vector<std::string>& badKeys,
                     std::string& error) const;
    void LoadCopy();
    void SetAsideDamagedFile(const std::string* text);
    void KeepDamagedCopy(const std::string& text);
};

}  // namespace qm
