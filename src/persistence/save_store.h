#pragma once
// The save files on top of the data folder, made safe against a save cut short and against
// a damaged file.
//
// A save of several files is one transaction: every file is first written as "<name>.next";
// then a small journal naming them is written (the commit point); then each current file is
// renamed to "<name>.prev" and its ".next" renamed into place; then the journal is removed.
// If the process dies before the journal exists, the old files are untouched; if it dies
// after, Recover() at the next start finishes the renames. Either way the game loads one
// whole save, never a mix of two. "<name>.prev" is the last good copy of each file.
//
// A file that is present but not a JSON object is moved aside (never deleted) and its last
// good copy is used instead, when there is one.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class FileStore;

struct SaveFileText {
    std::string name;
    std::string text;
};

enum class LoadStatus {
    Missing,       // no such file: the first-run case for its record
    Loaded,        // read and parsed
    LoadedBackup,  // the file was damaged (moved aside); its last good copy was parsed
    Damaged,       // the file (and any copy) was damaged and moved aside: start the record afresh
};

class SaveStore {
public:
    // Parses a file's text into its record; false (with `error`) when the text is unusable.
    using Parser = std::function<bool(std::string_view text, std::string& error)>;

    static constexpr std::string_view kJournalName = "save-journal.json";
    static constexpr std::string_view kNextSuffix = ".next";
    static constexpr std::string_view kPrevSuffix = ".prev";

    explicit SaveStore(FileStore& files);

    // Finishes a save whose journal was written but whose files were not all put in place,
    // and removes leftovers of a save that never reached its journal. Call once at start.
    void Recover(std::span<const std::string_view> knownNames);

    // Writes the files as one save. False when any step failed: the files are then either
    // all old (nothing is lost) or the journal remains and the next start completes the save.
    bool Commit(std::span<const SaveFileText> files);

    bool Exists(std::string_view name) const;
    LoadStatus Load(std::string_view name, const Parser& parse);

    // Deletes the files, their last good copies, pending ".next" texts and the journal.
    void DeleteAll(std::span<const std::string_view> names);

    // Moves a file aside as "<name>.<tag>" (or "<name>.<tag>-2", ... when taken); returns the
    // new name, "" on failure.
    std::string SetAside(std::string_view name, std::string_view tag = "damaged");

    FileStore& Files() { return files_; }

private:
    bool FinishJournal();
    bool PutInPlace(const std::string& name);

    FileStore& files_;
};

}  // namespace qm
