// The save transaction: a save cut short at any step loads as the whole previous save or the
// whole new one; damaged files are moved aside and their last good copy used.
#include "persistence/save_store.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>

#include "persistence/fault_file_store.h"
#include "platform/json/record_json.h"
#include "platform/log.h"
#include "platform/store/file_store.h"
#include "support/test_temp_dir.h"

namespace qm {
namespace {

constexpr std::array<std::string_view, 3> kNames = {"a.json", "b.json", "c.json"};

std::vector<SaveFileText> Generation(const std::string& tag) {
    std::vector<SaveFileText> out;
    for (auto name : kNames)
        out.push_back({std::string(name), "{\"gen\":\"" + tag + "\"}"});
    return out;
}

// Accepts a text by its outer braces alone, so cutting off the final brace is enough to make a
// file count as damaged. The size check comes first because front() and back() need a non-empty
// text. The error text ends up in the log line that the damaged-file test looks for.
RecordReadResult IsObject(std::string_view text) {
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') return {true, "", {}, {}};
    return {false, "not valid JSON", {}, {}};
}

// Loads `name` as the game would; `loaded` is the text last parsed.
LoadStatus LoadText(SaveStore& store, std::string_view name, std::string& loaded) {
    return store.Load(name, [&](std::string_view t) {
        loaded = std::string(t);
        return IsObject(t);
    });
}

// What a fresh start would see: the generation tag of each file after recovery.
std::vector<std::string> StartAndRead(testing::FaultFileStore& files) {
    // A new store knows nothing of the earlier one, as after a restart. Recover comes before the
    // loads so that an unfinished save is settled first. Both can change the files, so a caller
    // that still needs them as they were has to pass a copy.
    SaveStore store(files);
    store.Recover(kNames);
    std::vector<std::string> tags;
    for (auto name : kNames) {
        std::string text;
        auto status = LoadText(store, name, text);
        // A status other than Loaded becomes its number in angle brackets, which matches no tag; a
        // file loaded from its last good copy therefore fails a comparison with Tags.
        tags.push_back(status == LoadStatus::Loaded ? text : "<" + std::to_string(int(status)) + ">");
    }
    return tags;
}

std::vector<std::string> Tags(const std::string& tag) {
    return std::vector<std::string>(kNames.size(), "{\"gen\":\"" + tag + "\"}");
}

TEST(SaveStore, CommitReplacesEveryFileAndKeepsThePreviousCopies) {
    testing::FaultFileStore files;
    SaveStore store(files);
    ASSERT_TRUE(store.Commit(Generation("A")));
    ASSERT_TRUE(store.Commit(Generation("B")));
    EXPECT_EQ(StartAndRead(files), Tags("B"));
    EXPECT_EQ(files.files["a.json.prev"], "{\"gen\":\"A\"}");
    EXPECT_FALSE(files.Exists(SaveStore::kJournalName));
    EXPECT_FALSE(files.Exists("a.json.next"));
}

// The process dies after k changes of the second save, for every k: the next start must see
// one whole save, the old or the new.
TEST(SaveStore, ProcessDyingAtAnyStepLeavesOneWholeSave) {
    // A trial run without faults counts the changes the second save makes. That sets the range of
    // k below, so the test follows the store if its number of steps changes.
    int totalChanges = 0;
    {
        testing::FaultFileStore files;
        SaveStore store(files);
        store.Commit(Generation("A"));
        int before = files.changes;
        store.Commit(Generation("B"));
        totalChanges = files.changes - before;
    }
    ASSERT_GT(totalChanges, 6);
    for (int k = 0; k <= totalChanges; ++k) {
        log::Capture quiet;
        testing::FaultFileStore files;
        SaveStore(files).Commit(Generation("A"));
        // The limit is set on top of the changes already made by save A: if A took 9, k = 2 gives
        // 11. k = 0 lets the second save change nothing, and k = totalChanges lets it finish.
        files.dieAfter = files.changes + k;
        SaveStore(files).Commit(Generation("B"));
        files.Heal();
        auto seen = StartAndRead(files);
        EXPECT_TRUE(seen == Tags("A") || seen == Tags("B"))
            << "died after " << k << " changes: " << seen[0] << seen[1] << seen[2];
        // And the next save after such a start is whole again.
        ASSERT_TRUE(SaveStore(files).Commit(Generation("C")));
        EXPECT_EQ(StartAndRead(files), Tags("C")) << k;
    }
}

// A single failing step (the process lives on): the save reports failure or success, a later
// start is consistent, and the next save in the same process is whole.
TEST(SaveStore, OneFailingStepNeverMixesSaves) {
    for (int k = 0; k < 20; ++k) {
        log::Capture quiet;
        testing::FaultFileStore files;
        SaveStore store(files);
        store.Commit(Generation("A"));
        files.failAt = files.changes + k;
        bool ok = store.Commit(Generation("B"));
        files.Heal();
        // Recovery and loading run on a copy, so the live store carries on with the files exactly
        // as the failed step left them.
        testing::FaultFileStore restarted = files;
        auto seen = StartAndRead(restarted);
        EXPECT_TRUE(seen == Tags("A") || seen == Tags("B")) << k;
        // Success is binding: the new save must then be what a restart finds. After a reported
        // failure either save may be found, as long as it is whole.
        if (ok) {
            EXPECT_EQ(seen, Tags("B")) << k;
        }
        ASSERT_TRUE(store.Commit(Generation("C"))) << k;
        EXPECT_EQ(StartAndRead(files), Tags("C")) << k;
    }
}

TEST(SaveStore, DamagedFileIsMovedAsideAndItsLastGoodCopyLoaded) {
    testing::FaultFileStore files;
    SaveStore store(files);
    store.Commit(Generation("A"));
    store.Commit(Generation("B"));
    files.files["b.json"] = "{\"gen\":\"B\"";  // cut short by outside damage

    log::Capture capture;
    std::string loaded;
    auto status = LoadText(store, "b.json", loaded);
    EXPECT_EQ(status, LoadStatus::LoadedBackup);
    EXPECT_EQ(loaded, "{\"gen\":\"A\"}");
    EXPECT_EQ(files.files["b.json.damaged"], "{\"gen\":\"B\"");
    EXPECT_EQ(files.files["b.json"], "{\"gen\":\"A\"}");  // restored for a start before the next save
    EXPECT_TRUE(
        capture.Has(log::Level::Error,
                    "Save file \"b.json\" is damaged (not valid JSON); moved aside as \"b.json.damaged\""));
}

TEST(SaveStore, DamagedFileWithoutGoodCopyIsKeptAndStartsAfresh) {
    testing::FaultFileStore files;
    files.files["a.json"] = "garbage";
    files.files["a.json.damaged"] = "older garbage";
    log::Capture capture;
    SaveStore store(files);
    EXPECT_EQ(store.Load("a.json", IsObject), LoadStatus::Damaged);
    // The name a.json.damaged is taken, so the new damage gets a numbered name and the older file
    // is not overwritten.
    EXPECT_EQ(files.files["a.json.damaged-2"], "garbage");
    EXPECT_EQ(files.files["a.json.damaged"], "older garbage");
    EXPECT_FALSE(files.Exists("a.json"));
    EXPECT_EQ(store.Load("a.json", IsObject), LoadStatus::Missing);
}

TEST(SaveStore, DamagedJournalIsSetAsideAndCurrentFilesKept) {
    testing::FaultFileStore files;
    SaveStore store(files);
    store.Commit(Generation("A"));
    files.files["a.json.next"] = "{\"gen\":\"B\"}";
    // A cut-off journal cannot tell which pending texts belong to a complete save, so a.json.next
    // is discarded and the current files stay as they are. Using it would put B beside two files
    // of A.
    files.files[std::string(SaveStore::kJournalName)] = "{\"files\":";
    log::Capture quiet;
    EXPECT_EQ(StartAndRead(files), Tags("A"));
    EXPECT_TRUE(files.Exists("save-journal.json.damaged"));
    EXPECT_FALSE(files.Exists("a.json.next"));
}

TEST(SaveStore, DeleteAllRemovesFilesCopiesAndPendingTexts) {
    testing::FaultFileStore files;
    SaveStore store(files);
    store.Commit(Generation("A"));
    store.Commit(Generation("B"));
    files.files["c.json.next"] = "{}";
    store.DeleteAll(kNames);
    EXPECT_TRUE(files.files.empty());
}

struct Wallet {
    double coins = 0;
    int crystals = 0;
    std::vector<int> levels;
};
QM_JSON_RECORD(Wallet, coins, crystals, levels)

// Loads "w.json" the way the game loads a record.
LoadStatus LoadWallet(SaveStore& store, Wallet& wallet) {
    return store.Load("w.json", [&](std::string_view text) {
        // Parsing into a local leaves `wallet` as it was if the text is refused as a whole.
        Wallet parsed;
        json::ReadReport report;
        RecordReadResult result;
        result.ok = json::FromText(text, parsed, report, &result.error);
        result.warnings = report.warnings;
        // The paths name the single values that could not be read, for example crystals, which
        // lets the store take just those from the last good copy.
        result.unread = report.paths;
        if (result.ok) wallet = parsed;
        return result;
    });
}

TEST(SaveStore, UnusableValuesComeFromTheLastGoodCopyAndTheFileIsKeptAsFound) {
    struct Case {
        const char* damaged;
        double coins;
        int crystals;
        std::vector<int> levels;
    };
    // Each case is read against a copy holding coins 200, crystals 5 and levels [1,2]. Refused
    // values are replaced one by one: 3000000000 does not fit a 32-bit int, so crystals becomes 5
    // while coins stays 300. Inside a list the position counts: [3,"x"] gives {3,2}, and in
    // [3,4,"x"] the third element has no counterpart and becomes 0. In the last case levels is
    // absent, not unreadable, so it stays empty instead of taking [1,2].
    const Case cases[] = {
        {R"({"coins":"255","crystals":7,"levels":[3]})", 200, 7, {3}},
        {R"({"coins":300,"crystals":3000000000,"levels":[3]})", 300, 5, {3}},
        {R"({"coins":300,"crystals":2.5,"levels":[3]})", 300, 5, {3}},
        {R"({"coins":300,"crystals":7,"levels":null})", 300, 7, {1, 2}},
        {R"({"coins":300,"crystals":7,"levels":"text"})", 300, 7, {1, 2}},
        {R"({"coins":300,"crystals":7,"levels":[3,"x"]})", 300, 7, {3, 2}},
        {R"({"coins":300,"crystals":7,"levels":[3,4,"x"]})", 300, 7, {3, 4, 0}},  // the copy has no third
        {R"({"coins":null,"crystals":null})", 200, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged);
        testing::FaultFileStore files;
        files.files["w.json.prev"] = R"({"coins":200,"crystals":5,"levels":[1,2]})";
        files.files["w.json"] = c.damaged;
        SaveStore store(files);
        log::Capture capture;
        Wallet wallet;
        EXPECT_EQ(LoadWallet(store, wallet), LoadStatus::Repaired);
        EXPECT_EQ(wallet.coins, c.coins);
        EXPECT_EQ(wallet.crystals, c.crystals);
        EXPECT_EQ(wallet.levels, c.levels);
        EXPECT_EQ(files.files["w.json.damaged"], c.damaged) << "kept as found";
        // The next save keeps the repaired text as the last good copy, never the damage.
        ASSERT_TRUE(store.Commit(std::vector<SaveFileText>{{"w.json", "{}"}}));
        // The commit above turned the current w.json into w.json.prev, so reading that copy shows
        // what Load had left on disk: the merged values, not c.damaged.
        Wallet copy;
        json::ReadReport report;
        ASSERT_TRUE(json::FromText(files.files["w.json.prev"], copy, report));
        EXPECT_EQ(copy.coins, c.coins);
        EXPECT_EQ(copy.crystals, c.crystals);
    }
}

TEST(SaveStore, AValueNeitherCopyCanReadTakesItsDefault) {
    testing::FaultFileStore files;
    files.files["w.json.prev"] = R"({"coins":200,"crystals":"bad"})";
    files.files["w.json"] = R"({"coins":300,"crystals":"worse"})";
    SaveStore store(files);
    log::Capture capture;
    Wallet wallet;
    // 99 must disappear: the result is a newly parsed Wallet, so the unreadable member gets the
    // default of Wallet, 0, and not what the caller held before.
    wallet.crystals = 99;
    EXPECT_EQ(LoadWallet(store, wallet), LoadStatus::Repaired);
    EXPECT_EQ(wallet.coins, 300);
    EXPECT_EQ(wallet.crystals, 0);
    EXPECT_TRUE(capture.Has(log::Level::Warning,
                            "w.json: crystals: expected an integer, found \"worse\"; kept the default"));
    EXPECT_EQ(files.files["w.json.damaged"], R"({"coins":300,"crystals":"worse"})");
}

TEST(SaveStore, LostFileWithALastGoodCopyLoadsTheCopy) {
    testing::FaultFileStore files;
    SaveStore store(files);
    store.Commit(Generation("A"));
    store.Commit(Generation("B"));
    files.files.erase("a.json");
    log::Capture capture;
    // 3 is the number of LoadStatus::LoadedBackup, so renumbering the status values changes this
    // text. The missing file counts as lost, not as a first run, because its copy exists.
    EXPECT_EQ(StartAndRead(files)[0], "<3>") << "LoadedBackup";
    EXPECT_EQ(files.files["a.json"], "{\"gen\":\"A\"}");
}

// A save file replaced by a link that leads nowhere (or to itself) is damage, not a first run.
TEST(SaveStore, DanglingOrLoopingLinkIsDamageAndTheLastGoodCopyLoads) {
    const auto folder = qm::testing::TestTempDir("qm_save_store_links");
    for (const char* target : {"nowhere.json", "b.json"}) {
        SCOPED_TRACE(target);
        // Leftovers of the previous pass would change the outcome: with b.json.damaged already
        // there, the next damaged file would get the name b.json.damaged-2.
        std::filesystem::remove_all(folder);
        DiskFileStore files(folder.string());
        SaveStore store(files);
        ASSERT_TRUE(store.Commit(Generation("A")));
        ASSERT_TRUE(store.Commit(Generation("B")));
        std::filesystem::remove(folder / "b.json");
        // A relative target is resolved from the link's own folder, so "b.json" makes the link
        // point to itself and "nowhere.json" to nothing.
        ASSERT_EQ(::symlink(target, (folder / "b.json").c_str()), 0);

        log::Capture capture;
        std::string loaded;
        auto status = LoadText(store, "b.json", loaded);
        EXPECT_EQ(status, LoadStatus::LoadedBackup);
        EXPECT_EQ(loaded, "{\"gen\":\"A\"}");
        // is_symlink looks at the link itself; exists would follow it and not find a file.
        EXPECT_TRUE(std::filesystem::is_symlink(folder / "b.json.damaged")) << "the link itself is kept";
        EXPECT_EQ(*files.Read("b.json"), "{\"gen\":\"A\"}");
        EXPECT_TRUE(capture.Has(log::Level::Error,
                                "Save file \"b.json\" is damaged (not a readable file (a "
                                "broken link or a folder?)); moved aside as \"b.json.damaged\""));
        EXPECT_TRUE(store.AnyPresent(kNames));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qm
