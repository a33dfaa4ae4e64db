/*
 * Checks how a store of typed preferences survives saving, loading and damage to its file,
 * prefs.json. The usual path is Load, some Set calls and Save, after which a second store on the
 * same files loads, so the values checked come from the file and not from memory. Most cases run
 * on an in-memory file store that can be told to fail renames or writes, while the last-good-copy
 * case works in a real folder. Damage is kept under a numbered name, and prefs.json.prev stands in
 * for what cannot be read.
 */
#include "platform/store/preference_store.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/log.h"
#include "platform/store/file_store.h"
#include "platform/store/memory_file_store.h"
#include "support/test_temp_dir.h"

namespace qm::test {
namespace {

TEST(PreferenceStore, KeepsEachValueWithItsTypeAcrossASave) {
    MemoryFileStore files;
    {
        PreferenceStore prefs(files);
        prefs.Load();
        prefs.SetInt("firstRun", 1);
        prefs.SetInt("min", INT_MIN);
        prefs.SetInt("max", INT_MAX);
        prefs.SetFloat("volume", 0.1f);
        // A whole float must stay a float in the file. Written as a bare 3 it could come back as
        // an int, and the GetInt("whole", -1) check below expects -1.
        prefs.SetFloat("whole", 3.0f);
        prefs.SetFloat("largest", FLT_MAX);
        prefs.SetString("workload", "{\"a\":1}");
        prefs.SetString("empty", "");
        prefs.SetInt("gone", 5);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
    }
    PreferenceStore prefs(files);
    prefs.Load();
    EXPECT_EQ(prefs.GetInt("firstRun"), 1);
    EXPECT_EQ(prefs.GetInt("min"), INT_MIN);
    EXPECT_EQ(prefs.GetInt("max"), INT_MAX);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("whole"), 3.0f);
    EXPECT_EQ(prefs.GetFloat("largest"), FLT_MAX);
    EXPECT_EQ(prefs.GetString("workload"), "{\"a\":1}");
    EXPECT_TRUE(prefs.HasKey("empty"));
    EXPECT_FALSE(prefs.HasKey("gone"));

    // A value of another type is as good as absent: the caller's default comes back.
    EXPECT_EQ(prefs.GetInt("whole", -1), -1);
    EXPECT_EQ(prefs.GetInt("workload", -1), -1);
    EXPECT_EQ(prefs.GetFloat("firstRun", -1), -1);
    EXPECT_EQ(prefs.GetString("volume", "d"), "d");
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);

    // Setting a key again replaces its type along with its value, so the old int 1 is no longer
    // readable.
    prefs.SetString("firstRun", "now a text");
    EXPECT_EQ(prefs.GetInt("firstRun", -1), -1);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("volume"));
}

TEST(PreferenceStore, MissingFileIsAnEmptyStoreWithoutComplaint) {
    MemoryFileStore files;
    // Capturing starts before Load, so a line logged while looking for the absent file would be
    // seen.
    log::Capture capture;
    PreferenceStore prefs(files);
    prefs.Load();
    EXPECT_FALSE(prefs.HasKey("firstRun"));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(PreferenceStore, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    for (const char* damaged : {"", "not json", "{\"firstRun\":", "[1,2]", "\"text\"", "{\"a\":1}}"}) {
        SCOPED_TRACE(damaged);
        MemoryFileStore files;
        files.Put("prefs.json", damaged);
        // Number 1 is already taken, so the new copy has to go to number 2 and leave the earlier
        // one as it was.
        files.Put("prefs.json.damaged-1", "an earlier damaged copy");
        log::Capture capture;
        PreferenceStore prefs(files);
        prefs.Load();
        EXPECT_GE(capture.Count(log::Level::Error), 1);
        EXPECT_TRUE(
            capture.Has(log::Level::Error, "The damaged settings file was kept as prefs.json.damaged-2"));
        EXPECT_EQ(files.Get("prefs.json.damaged-2"), damaged);
        EXPECT_EQ(files.Get("prefs.json.damaged-1"), "an earlier damaged copy");
        EXPECT_FALSE(prefs.HasKey("firstRun"));

        prefs.SetInt("firstRun", 1);
        ASSERT_TRUE(prefs.Save());
        PreferenceStore again(files);
        again.Load();
        EXPECT_EQ(again.GetInt("firstRun"), 1);
    }
}

// The settings file has a last good copy like every save file: a lost, damaged or linked-away
// file costs the changes of one save at most.
TEST(PreferenceStore, LostOrDamagedFileLoadsTheLastGoodCopy) {
    namespace fs = std::filesystem;
    const fs::path folder = qm::testing::TestTempDir("qm_prefs_copy");
    // Each entry harms prefs.json alone; the last good copy beside it stays intact.
    const std::pair<const char*, std::function<void()>> damages[] = {
        {"lost", [&] { fs::remove(folder / "prefs.json"); }},
        {"cut short", [&] { std::ofstream(folder / "prefs.json") << "{\"a\":"; }},
        {"a dangling link",
         [&] {
             // The link cannot be created while a file of that name still exists.
             fs::remove(folder / "prefs.json");
             fs::create_symlink("nowhere.json", folder / "prefs.json");
         }},
    };
    for (const auto& [label, damage] : damages) {
        SCOPED_TRACE(label);
        // Every case starts from an empty folder, so no copy or link left by the previous case can
        // supply the value.
        fs::remove_all(folder);
        DiskFileStore files(folder.string());
        {
            PreferenceStore prefs(files);
            prefs.Load();
            prefs.SetInt("a", 1);
            ASSERT_TRUE(prefs.Save());
            // The second save turns the first into the last good copy. After the damage, a
            // therefore reads 1: the change to 2 is lost, but not the key.
            prefs.SetInt("a", 2);
            ASSERT_TRUE(prefs.Save());
        }
        damage();
        log::Capture capture;
        PreferenceStore prefs(files);
        prefs.Load();
        EXPECT_EQ(prefs.GetInt("a"), 1);
        prefs.SetInt("b", 3);
        ASSERT_TRUE(prefs.Save());
        // A further store proves that the save after recovery wrote a whole file, with the
        // recovered a and the new b.
        PreferenceStore again(files);
        again.Load();
        EXPECT_EQ(again.GetInt("a"), 1);
        EXPECT_EQ(again.GetInt("b"), 3);
    }
    fs::remove_all(folder);
}

TEST(PreferenceStore, DamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
    MemoryFileStore files;
    files.Put("prefs.json", "{damaged");
    // Both ways of keeping the damaged file are closed, the rename and the written copy, so Save
    // has to refuse.
    files.FailRenames();
    files.FailWritesTo("prefs.json.damaged-1");
    PreferenceStore prefs(files);
    prefs.Load();
    prefs.SetInt("firstRun", 1);
    // Capturing begins after Load, so the single error counted below comes from Save.
    log::Capture capture;
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(files.Get("prefs.json"), "{damaged");
    EXPECT_EQ(capture.Count(log::Level::Error), 1);

    // A rename that fails is covered by writing a copy instead.
    files.ClearFaults();
    files.FailRenames();
    // Loading again retries setting the file aside. Once the copy exists, Save may write over
    // prefs.json.
    prefs.Load();
    EXPECT_EQ(files.Get("prefs.json.damaged-1"), "{damaged");
    EXPECT_TRUE(prefs.Save());
}

TEST(PreferenceStore, UnusableEntriesComeFromTheLastGoodCopyOneByOne) {
    MemoryFileStore files;
    const std::string damaged =
        R"({"ok":1,"flag":true,"list":[1],"obj":{},"null":null,"huge":5000000000,"f":2.5,"s":"x"})";
    files.Put("prefs.json", damaged);
    // Of the entries that are unusable in the main file, this copy has usable values for list and
    // obj only. Its own "null" entry is an array, which is no better, and it lacks flag and huge.
    files.Put("prefs.json.prev", R"({"ok":9,"list":7,"obj":"kept","null":[]})");
    log::Capture capture;
    PreferenceStore prefs(files);
    prefs.Load();
    EXPECT_EQ(prefs.GetInt("ok"), 1) << "a good entry is not replaced";
    EXPECT_EQ(prefs.GetFloat("f"), 2.5f);
    EXPECT_EQ(prefs.GetString("s"), "x");
    EXPECT_EQ(prefs.GetInt("list"), 7);
    EXPECT_EQ(prefs.GetString("obj"), "kept");
    // A bool, a null and a number beyond int range (5000000000) are not preference values, and the
    // copy offers nothing usable for them, so the keys are absent.
    for (const char* key : {"flag", "null", "huge"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_EQ(files.Get("prefs.json.damaged-1"), damaged) << "kept as found before a save writes over it";
    EXPECT_EQ(files.Get("prefs.json"), damaged);
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(files.Get("prefs.json.prev"), R"({"ok":9,"list":7,"obj":"kept","null":[]})")
        << "the damage never becomes the last good copy";
}

TEST(PreferenceStore, FailedSaveKeepsTheOldFile) {
    MemoryFileStore files;
    PreferenceStore prefs(files);
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    const auto before = files.Get("prefs.json");
    // The fault is set after one good save, so there is an old file to lose.
    files.FailWritesTo("prefs.json");
    prefs.SetInt("a", 2);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(files.Get("prefs.json"), before);
}

}  // namespace
}  // namespace qm::test
