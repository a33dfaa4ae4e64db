/*
 * Keeps the save files whole across a crash and usable after damage. Commit and Recover share
 * FinishJournal and PutInPlace, so an interrupted save is completed by the same steps that would
 * have finished it at the time. Load hands a file with unusable values to Repair and an unusable
 * or lost one to LoadLastGoodCopy, both of which rely on the ".prev" copies that PutInPlace
 * leaves. The progress of a save lives on disk alone, as the journal and the ".next" files.
 * Recover therefore has to run before the first Load, which does not look at either.
 */
#include "persistence/save_store.h"

#include <algorithm>
#include <optional>

#include "platform/json/record_json.h"
#include "platform/log.h"
#include "platform/store/file_store.h"

namespace qm {

namespace {

std::string With(std::string_view name, std::string_view suffix) {
    std::string out(name);
    out += suffix;
    return out;
}

// Journal names are used in renames, so anything that could point outside the flat data folder,
// such as a separator or "..", makes the journal invalid.
bool PlainFileName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

std::string JournalText(std::span<const SaveFileText> files) {
    json::Json j = json::Json::object();
    j["files"] = json::Json::array();
    for (const auto& f : files)
        j["files"].push_back(f.name);
    return j.dump();
}

// The names a journal lists; false when the journal cannot be trusted.
bool ParseJournal(std::string_view text, std::vector<std::string>& names) {
    json::Json j;
    if (!json::ParseObject(text, j, nullptr)) return false;
    auto it = j.find("files");
    if (it == j.end() || !it->is_array()) return false;
    for (const auto& item : *it) {
        if (!item.is_string()) return false;
        auto name = item.get<std::string>();
        if (!PlainFileName(name)) return false;
        names.push_back(std::move(name));
    }
    return true;
}

}  // namespace

SaveStore::SaveStore(FileStore& files) : files_(files) {}

bool SaveStore::Exists(std::string_view name) const {
    return files_.Exists(name);
}

// Can be repeated after a stop at any point. If the process died between the two renames, the file
// is missing but its ".next" exists: the next call skips the first rename and does the second, so
// the good copy is not lost.
bool SaveStore::PutInPlace(const std::string& name) {
    auto next = With(name, kNextSuffix);
    if (!files_.Exists(next)) return true;  // already in place (the journal is being finished again)
    if (files_.Exists(name) && !files_.Rename(name, With(name, kPrevSuffix))) {
        log::Errorf("Saving: could not keep the previous copy of \"{}\"", name);
        return false;
    }
    if (!files_.Rename(next, name)) {
        log::Errorf("Saving: could not put the new \"{}\" in place", name);
        return false;
    }
    return true;
}

bool SaveStore::FinishJournal() {
    auto text = files_.Read(kJournalName);
    std::vector<std::string> names;
    if (!text || !ParseJournal(*text, names)) {
        // Written atomically, so this is outside damage: the files it would name are not
        // trusted either; the current files stay as they are.
        auto aside = SetAside(kJournalName);
        log::Errorf(
            "Save journal \"{}\" is damaged; moved aside as \"{}\", the save files are used as they are",
            kJournalName, aside);
        // True only when the damaged journal is really gone. SetAside may have managed just a
        // copy, and a journal still in place would be taken for a pending save.
        return !files_.Exists(kJournalName);
    }
    for (const auto& name : names) {
        // Stopping leaves the journal in place, so a later call retries; files already moved have
        // no ".next" and are passed over.
        if (!PutInPlace(name)) return false;
    }
    if (!files_.Delete(kJournalName)) {
        log::Warningf("Saving: could not remove \"{}\"", kJournalName);
        return false;
    }
    return true;
}

void SaveStore::Recover(std::span<const std::string_view> knownNames) {
    if (files_.Exists(kJournalName)) {
        log::Warning("The last save was interrupted after it was complete; finishing it");
        if (!FinishJournal()) {
            log::Error("Could not finish the interrupted save; it is retried at the next save");
            return;  // its ".next" texts are still needed
        }
    }
    // With no journal left, a remaining ".next" belongs to a save that did not reach its commit
    // point, so the current file is the valid one.
    for (auto name : knownNames) {
        auto next = With(name, kNextSuffix);
        if (files_.Exists(next)) {
            log::Warningf("Discarding \"{}\" of a save that did not complete", next);
            files_.Delete(next);
        }
    }
}

bool SaveStore::Commit(std::span<const SaveFileText> files) {
    if (files.empty()) return true;
    // An earlier journal has to be finished first: writing new ".next" texts would replace the
    // ones it still names and mix two saves.
    if (files_.Exists(kJournalName) && !FinishJournal()) {
        log::Error("Saving skipped: an earlier save could not be finished");
        return false;
    }
    std::vector<std::string> written;
    auto abandon = [&] {
        for (const auto& next : written)
            files_.Delete(next);
        return false;
    };
    for (const auto& f : files) {
        auto next = With(f.name, kNextSuffix);
        if (!files_.Write(next, f.text)) {
            log::Errorf("Saving failed: could not write \"{}\"; the previous save is kept", f.name);
            return abandon();
        }
        written.push_back(std::move(next));
    }
    // Written after every ".next" text is stored, since its existence promises that all of them
    // are complete.
    if (!files_.Write(kJournalName, JournalText(files))) {
        log::Error("Saving failed: could not write the save journal; the previous save is kept");
        return abandon();
    }
    // Committed: from here on the new save wins, now or at the next start.
    for (const auto& f : files) {
        if (!PutInPlace(f.name)) return false;
    }
    // Still a success: every file is in place, and finishing this journal again finds no ".next"
    // and merely deletes it.
    if (!files_.Delete(kJournalName)) log::Warningf("Saving: could not remove \"{}\"", kJournalName);
    return true;
}

// For laboratory.json and the tag damaged it tries laboratory.json.damaged, then the same with -2,
// -3 and so on, so earlier set-aside files are not overwritten.
std::string SaveStore::FreeName(std::string_view name, std::string_view tag) const {
    const std::string base = With(name, "." + std::string(tag));
    std::string target = base;
    for (int n = 2; files_.Occupied(target); ++n)
        target = base + "-" + std::to_string(n);
    return target;
}

// When just the copy succeeds, the original stays under its name although the new name is
// returned.
std::string SaveStore::SetAside(std::string_view name, std::string_view tag) {
    const std::string target = FreeName(name, tag);
    if (files_.Rename(name, target)) return target;
    // Cannot rename: keep a copy at least, so that nothing is written over the only one.
    if (auto text = files_.Read(name); text && files_.Write(target, *text)) return target;
    return "";
}

std::string SaveStore::KeepCopy(std::string_view name, std::string_view text, std::string_view tag) {
    const std::string target = FreeName(name, tag);
    return files_.Write(target, text) ? target : "";
}

bool SaveStore::AnyPresent(std::span<const std::string_view> names) const {
    return std::any_of(names.begin(), names.end(), [&](std::string_view name) {
        return files_.Occupied(name) || files_.Occupied(With(name, kPrevSuffix));
    });
}

// Missing is returned when neither the file nor a last good copy exists; whatever occupies the
// name but cannot be read or parsed counts as damaged and is moved aside.
LoadStatus SaveStore::Load(std::string_view name, const Parser& parse) {
    std::string error = "could not be read";
    std::optional<std::string> text;
    if (files_.Exists(name)) {
        text = files_.Read(name);
    } else if (files_.Occupied(name)) {
        error = "not a readable file (a broken link or a folder?)";
    } else if (files_.Exists(With(name, kPrevSuffix))) {
        log::Errorf("Save file \"{}\" is missing but its last good copy is there", name);
        return LoadLastGoodCopy(name, true, parse);
    } else {
        return LoadStatus::Missing;
    }
    if (text) {
        auto result = parse(*text);
        if (result.ok && result.unread.empty()) return LoadStatus::Loaded;
        if (result.ok) return Repair(name, *text, result, parse);
        error = result.error;
    }

    auto aside = SetAside(name);
    if (aside.empty()) {
        log::Errorf("Save file \"{}\" is damaged ({}) and could not be moved aside", name, error);
    } else {
        log::Errorf("Save file \"{}\" is damaged ({}); moved aside as \"{}\"", name, error, aside);
    }
    // If the damaged file could not be moved, restore is false, so the good copy is not written
    // over the sole remaining original.
    return LoadLastGoodCopy(name, !aside.empty(), parse);
}

LoadStatus SaveStore::LoadLastGoodCopy(std::string_view name, bool restore, const Parser& parse) {
    auto prevName = With(name, kPrevSuffix);
    if (files_.Occupied(prevName)) {
        auto prev = files_.Read(prevName);
        auto result = prev ? parse(*prev) : RecordReadResult{false, "could not be read", {}, {}};
        if (result.ok) {
            for (const auto& warning : result.warnings)
                log::Warningf("{}: {}", prevName, warning);
            log::Warningf("Loaded the last good copy of \"{}\"", name);
            // Put it back under its own name so that a start before the next save finds it.
            if (!restore || !files_.Write(name, *prev)) {
                // The record is already filled from the copy, so the status does not change; also
                // reached when restore is false.
                log::Errorf("Could not restore \"{}\" from its last good copy", name);
            }
            return LoadStatus::LoadedBackup;
        }
        auto prevAside = SetAside(prevName);
        log::Errorf("The last good copy \"{}\" is damaged too ({}); moved aside as \"{}\"", prevName,
                    result.error, prevAside);
    }
    log::Errorf("\"{}\" starts afresh", name);
    return LoadStatus::Damaged;
}

LoadStatus SaveStore::Repair(std::string_view name, const std::string& text, const RecordReadResult& first,
                             const Parser& parse) {
    auto kept = KeepCopy(name, text);
    if (kept.empty()) {
        log::Errorf("Save file \"{}\" has unusable values and could not be copied aside", name);
    } else {
        log::Errorf("Save file \"{}\" has unusable values; kept as found in \"{}\"", name, kept);
    }

    json::Json current;
    json::ParseObject(text, current, nullptr);  // parsed once already
    std::vector<std::string> restored;
    auto prevName = With(name, kPrevSuffix);
    json::Json prev;
    if (auto prevText = files_.Read(prevName); prevText && json::ParseObject(*prevText, prev, nullptr)) {
        // This parse fills the record from the old copy for a while; the parse of repairedText
        // below puts the right values back.
        auto prevResult = parse(*prevText);
        // Example: with x and y unread here and y unread in the copy too, x is taken over and y
        // keeps its default.
        for (const auto& path : first.unread) {
            if (!prevResult.ok) break;
            bool prevUnread = std::any_of(prevResult.unread.begin(), prevResult.unread.end(),
                                          [&](const std::string& p) { return json::PathsOverlap(p, path); });
            if (!prevUnread && json::CopyAtPath(prev, current, path)) restored.push_back(path);
        }
    }
    // The replace handler substitutes invalid UTF-8, where the default one would throw.
    auto repairedText = current.dump(-1, ' ', false, json::Json::error_handler_t::replace);
    auto final = parse(repairedText);
    if (!final.ok) final = parse(text);  // cannot happen: the repair only puts good values in
    for (const auto& path : restored)
        log::Warningf("{}: {}: taken from the last good copy", name, path);
    for (const auto& warning : final.warnings)
        log::Warningf("{}: {}", name, warning);
    // The repaired text replaces the damaged one, so that the next save keeps it as the last
    // good copy instead of the damage.
    if (!restored.empty() && !kept.empty() && !files_.Write(name, repairedText)) {
        log::Errorf("Could not write the repaired \"{}\"", name);
    }
    return LoadStatus::Repaired;
}

// The ".prev" files have to go because Load falls back on them, the ".next" files and the journal
// because Recover would complete their save.
void SaveStore::DeleteAll(std::span<const std::string_view> names) {
    for (auto name : names) {
        files_.Delete(name);
        files_.Delete(With(name, kPrevSuffix));
        files_.Delete(With(name, kNextSuffix));
    }
    files_.Delete(kJournalName);
}

}  // namespace qm
