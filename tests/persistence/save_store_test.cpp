// The save transaction: a save cut short at any step loads as the whole previous save or the
// whole new one; damaged files are moved aside and their last good copy used.
#include "persistence/save_store.h"

#include <gtest/gtest.h>

#include <array>

#include "persistence/fault_file_store.h"
#include "platform/log.h"

namespace qm {
namespace {

constexpr std::array<std::string_view, 3> kNames = {"a.json", "b.json", "c.json"};

std::vector<SaveFileText> Generation(const std::string& tag) {
    std::vector<SaveFileText> out;
    for (auto name : kNames)
        out.push_back({std::string(name), "{\"gen\":\"" + tag + "\"}"});
    return out;
}

bool IsObject(std::string_view text, std::string& error) {
    if (text.size() >= 2 && text.front() == '{' && text.back() == '}') return true;
    error = "not valid JSON";
    return false;
}

// What a fresh start would see: the generation tag of each file after recovery.
std::vector<std::string> StartAndRead(testing::FaultFileStore& files) {
    SaveStore store(files);
    store.Recover(kNames);
    std::vector<std::string> tags;
    for (auto name : kNames) {
        std::string text;
        auto status = store.Load(name, [&](std::string_view t, std::string& e) {
            text = std::string(t);
            return IsObject(t, e);
        });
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
        testing::FaultFileStore restarted = files;
        auto seen = StartAndRead(restarted);
        EXPECT_TRUE(seen == Tags("A") || seen == Tags("B")) << k;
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
    auto status = store.Load("b.json", [&](std::string_view t, std::string& e) {
        loaded = std::string(t);
        return IsObject(t, e);
    });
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

}  // namespace
}  // namespace qm
