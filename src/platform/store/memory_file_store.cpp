/*
 * Keeps file texts in a map instead of on disk and fails on request. Read, Write and Rename
 * consult the injected faults; Delete has none. Get and WriteCountOf skip both the faults and the
 * name check, so they show the stored state directly.
 */
#include "platform/store/memory_file_store.h"

#include "platform/log.h"

namespace qm {
bool MemoryFileStore::Exists(std::string_view name) const {
    return CheckFileName(name, "look for") && files_.find(name) != files_.end();
}

std::optional<std::string> MemoryFileStore::Read(std::string_view name) const {
    if (!CheckFileName(name, "read")) return std::nullopt;
    // The fault applies only to a file that exists; a missing one gives nullopt without a warning.
    if (failingReads_.contains(name) && files_.find(name) != files_.end()) {
        log::Warningf("Cannot read {}: injected fault", name);
        return std::nullopt;
    }
    return Get(name);
}

std::optional<std::string> MemoryFileStore::Get(std::string_view name) const {
    auto it = files_.find(name);
    if (it == files_.end()) return std::nullopt;
    return it->second;
}

bool MemoryFileStore::Write(std::string_view name, std::string_view text) {
    if (!CheckFileName(name, "write")) return false;
    // The counter runs down to 0 and stays there: from 2, two writes succeed and later ones fail
    // until it is set anew. A negative value means no limit.
    const bool limitReached = writesBeforeFailure_ == 0;
    if (limitReached || failingWrites_.contains(name)) {
        ++failedWriteCount_;
        log::Warningf("Saving {} failed (injected fault); the previous copy is kept", name);
        return false;
    }
    if (writesBeforeFailure_ > 0) --writesBeforeFailure_;
    files_[std::string(name)] = text;
    ++writesByName_[std::string(name)];
    ++writeCount_;
    return true;
}

bool MemoryFileStore::Delete(std::string_view name) {
    if (!CheckFileName(name, "delete")) return false;
    auto it = files_.find(name);
    if (it != files_.end()) files_.erase(it);
    return true;
}

bool MemoryFileStore::Rename(std::string_view from, std::string_view to) {
    if (!CheckFileName(from, "rename") || !CheckFileName(to, "rename to")) return false;
    auto it = files_.find(from);
    if (failRenames_ || it == files_.end()) {
        log::Warningf("Cannot rename {} to {}: {}", from, to,
                      failRenames_ ? "injected fault" : "no such file");
        return false;
    }
    // The text is moved out before erase destroys it. Inserting only after the erase also keeps
    // the file when both names are the same.
    std::string text = std::move(it->second);
    files_.erase(it);
    files_[std::string(to)] = std::move(text);
    return true;
}

// Resets only the faults; files and write counts stay.
void MemoryFileStore::ClearFaults() {
    failingWrites_.clear();
    failingReads_.clear();
    writesBeforeFailure_ = -1;
    failRenames_ = false;
}

int MemoryFileStore::WriteCountOf(std::string_view name) const {
    auto it = writesByName_.find(name);
    return it == writesByName_.end() ? 0 : it->second;
}

}  // namespace qm
