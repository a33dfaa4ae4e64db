#pragma once
// An in-memory data folder for tests that can make a chosen write, rename or delete fail,
// or "kill the process": after a given number of changes every further change fails.
#include <map>
#include <optional>
#include <string>

#include "platform/store/file_store.h"

namespace qm::testing {

class FaultFileStore final : public FileStore {
public:
    std::map<std::string, std::string, std::less<>> files;
    int changes = 0;    // writes, renames and deletes attempted so far
    int dieAfter = -1;  // >= 0: changes from this index on fail (the process died)
    int failAt = -1;    // >= 0: only the change of this index fails
    bool failReads = false;

    bool Exists(std::string_view name) const override { return files.find(name) != files.end(); }
    std::optional<std::string> Read(std::string_view name) const override {
        if (failReads) return std::nullopt;
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    bool Write(std::string_view name, std::string_view text) override {
        if (!Allowed()) return false;
        files[std::string(name)] = std::string(text);
        return true;
    }
    bool Delete(std::string_view name) override {
        if (!Allowed()) return false;
        if (auto it = files.find(name); it != files.end()) files.erase(it);
        return true;
    }
    bool Rename(std::string_view from, std::string_view to) override {
        if (!Allowed()) return false;
        auto it = files.find(from);
        if (it == files.end()) return false;
        std::string text = std::move(it->second);
        files.erase(it);
        files[std::string(to)] = std::move(text);
        return true;
    }
    std::string Describe() const override { return "memory"; }

    void Heal() {
        dieAfter = failAt = -1;
        failReads = false;
    }

private:
    bool Allowed() {
        int index = changes++;
        if (dieAfter >= 0 && index >= dieAfter) return false;
        return index != failAt;
    }
};

}  // namespace qm::testing
