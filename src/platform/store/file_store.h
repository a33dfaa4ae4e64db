#pragma once
// Whole-file access to the app's data folder (flat: no sub-folders).
//
// Write is atomic: the text goes to a temporary file in the same folder, is flushed to disk
// and renamed over the old file, and the folder is flushed. A failed write leaves the old
// file as it was and returns false.
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class FileStore {
public:
    virtual ~FileStore() = default;
    virtual bool Exists(std::string_view name) const = 0;  // a regular file that can be opened
    // Something is at that name, usable or not (a dangling or looping link, a folder): such an
    // entry is damage to report, not the absence of a file.
    virtual bool Occupied(std::string_view name) const { return Exists(name); }
    virtual std::optional<std::string> Read(
        std::string_view name) const = 0;  // nullopt: missing or unreadable
    virtual bool Write(std::string_view name, std::string_view text) = 0;
    virtual bool Delete(std::string_view name) = 0;  // true also when there was nothing to delete
    virtual bool Rename(std::string_view from, std::string_view to) = 0;  // replaces `to` atomically
    virtual std::string Describe() const = 0;                             // the folder, for log lines
    // Why the last failed operation failed, for the player ("" when nothing failed).
    virtual std::string LastError() const { return {}; }
};

// Files in a folder on disk; the folder is created on first use.
class DiskFileStore final : public FileStore {
public:
    explicit DiskFileStore(std::string folder);
    bool Exists(std::string_view name) const override;
    bool Occupied(std::string_view name) const override;
    std::optional<std::string> Read(std::string_view name) const override;
    bool Write(std::string_view name, std::string_view text) override;
    bool Delete(std::string_view name) override;
    bool Rename(std::string_view from, std::string_view to) override;
    std::string Describe() const override { return folder_; }
    std::string LastError() const override { return lastError_; }
    const std::string& Folder() const { return folder_; }

private:
    std::string PathOf(std::string_view name) const;
    bool EnsureFolder();
    std::string folder_;
    std::string lastError_;
};

// The default data folder: $XDG_DATA_HOME/quenchmoor, else ~/.local/share/quenchmoor.
std::string DefaultDataFolder();

// True for a plain file name of the data folder: not empty, not ".", no '/', no "..", no NUL.
// Stores refuse any other name, so a bad id can never reach outside the folder.
bool IsFlatFileName(std::string_view name);
// IsFlatFileName, logging an error that names the refused operation when it is false.
bool CheckFileName(std::string_view name, std::string_view operation);

// The temporary file a write goes through before it is renamed over `name`.
std::string TemporaryNameFor(std::string_view name);

}  // namespace qm
