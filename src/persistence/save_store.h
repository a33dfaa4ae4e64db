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
// A file that is present but unusable (not a JSON object, unreadable, a dangling or looping
// link, a folder) is moved aside (never deleted) and its last good copy is used instead, when
// there is one. A file that reads with some values unusable (a text where a number belongs, a
// null, a number out of range) is kept as found under "<name>.damaged" before anything can
// overwrite it, and each of those values is taken from the last good copy when that copy
// reads it cleanly; only when neither has it does the record's default stand.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "records/record_text.h"

namespace qm {

class FileStore;

struct SaveFileText {
    std::string name;
    std::string text;
};

enum class LoadStatus {
    Missing,       // no such file: the first-run case for its record
    Loaded,        // read and parsed
    Repaired,      // some values were unusable (file kept as "<name>.damaged"); they came from the
                   // last good copy where it had them, else they are the defaults
    LoadedBackup,  // the file was damaged (moved aside) or lost; its last good copy was parsed
    Damaged,       // the file (and any copy) was damaged and moved aside: start the record afresh
};

// A record came out of the load (whole, repaired or from the last good copy).
inline bool HasRecord(LoadStatus status) {
    return status == LoadStatus::Loaded || status == LoadStatus::Repaired ||
           status == LoadStatus::LoadedBackup;
}

class SaveStore {
public:
    // Parses a file's text into its record. Not ok (with `error`) when the text is unusable; the
    // paths of the members that kept their defaults otherwise. The last text parsed ok is the
    // one the record holds.
    using Parser = std::function<RecordReadResult(std::string_view text)>;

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
    // True when any of the files, or its last good copy, is there in any form.
    bool AnyPresent(std::span<const std::string_view> names) const;
    LoadStatus Load(std::string_view name, const Parser& parse);

    // Deletes the files, their last good copies, pending ".next" texts and the journal.
    void DeleteAll(std::span<const std::string_view> names);

    // Moves a file aside as "<name>.<tag>" (or "<name>.<tag>-2", ... when taken); returns the
    // new name, "" on failure.
    std::string SetAside(std::string_view name, std::string_view tag = "damaged");
    // Writes `text` as "<name>.<tag>" (or the next free variant) and leaves the file in place.
    std::string KeepCopy(std::string_view name, std::string_view text, std::string_view tag = "damaged");

    FileStore& Files() { return files_; }

private:
    bool FinishJournal();
    bool PutInPlace(const std::string& name);
    std::string FreeName(std::string_view name, std::string_view tag) const;
    LoadStatus LoadLastGoodCopy(std::string_view name, bool restore, const Parser& parse);
    LoadStatus Repair(std::string_view name, const std::string& text, const RecordReadResult& first,
                      const Parser& parse);

    FileStore& files_;
};

}  // namespace qm
