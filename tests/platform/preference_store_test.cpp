#include "platform/store/preference_store.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>

#include "platform/log.h"
#include "platform/store/memory_file_store.h"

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

    prefs.SetString("firstRun", "now a text");
    EXPECT_EQ(prefs.GetInt("firstRun", -1), -1);
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("volume"));
}

TEST(PreferenceStore, MissingFileIsAnEmptyStoreWithoutComplaint) {
    MemoryFileStore files;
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

TEST(PreferenceStore, DamagedFileThatCannotBeSetAsideIsNeverOverwritten) {
    MemoryFileStore files;
    files.Put("prefs.json", "{damaged");
    files.FailRenames();
    files.FailWritesTo("prefs.json.damaged-1");
    PreferenceStore prefs(files);
    prefs.Load();
    prefs.SetInt("firstRun", 1);
    log::Capture capture;
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(files.Get("prefs.json"), "{damaged");
    EXPECT_EQ(capture.Count(log::Level::Error), 1);

    // A rename that fails is covered by writing a copy instead.
    files.ClearFaults();
    files.FailRenames();
    prefs.Load();
    EXPECT_EQ(files.Get("prefs.json.damaged-1"), "{damaged");
    EXPECT_TRUE(prefs.Save());
}

TEST(PreferenceStore, EntriesOfUnknownTypeAreDroppedOneByOne) {
    MemoryFileStore files;
    files.Put("prefs.json",
              R"({"ok":1,"flag":true,"list":[1],"obj":{},"null":null,"huge":5000000000,"f":2.5,"s":"x"})");
    log::Capture capture;
    PreferenceStore prefs(files);
    prefs.Load();
    EXPECT_EQ(prefs.GetInt("ok"), 1);
    EXPECT_EQ(prefs.GetFloat("f"), 2.5f);
    EXPECT_EQ(prefs.GetString("s"), "x");
    for (const char* key : {"flag", "list", "obj", "null", "huge"})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_EQ(capture.Count(log::Level::Warning), 5);
    EXPECT_FALSE(files.Exists("prefs.json.damaged-1")) << "a readable file is not set aside";
}

TEST(PreferenceStore, FailedSaveKeepsTheOldFile) {
    MemoryFileStore files;
    PreferenceStore prefs(files);
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    const auto before = files.Get("prefs.json");
    files.FailWritesTo("prefs.json");
    prefs.SetInt("a", 2);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(files.Get("prefs.json"), before);
}

}  // namespace
}  // namespace qm::test
