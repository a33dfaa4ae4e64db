/*
 * Checks that the in-memory file store acts like a real folder and that its injected faults fail
 * the way a disk would, leaving the old text in place. Put seeds a file without counting as a
 * write, so the counters reflect only what went through Write. Faults stay in force until
 * ClearFaults, and they can be combined.
 */
#include "platform/store/memory_file_store.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace qm::test {
namespace {

TEST(MemoryFileStore, BehavesLikeAFolder) {
    MemoryFileStore files;
    files.Put("seed.json", "s");
    EXPECT_EQ(files.WriteCount(), 0) << "seeding is not a write";
    EXPECT_TRUE(files.Write("a.json", "A"));
    // The target already exists and is replaced, as the next read shows.
    EXPECT_TRUE(files.Rename("a.json", "seed.json"));
    EXPECT_EQ(files.Read("seed.json"), "A");
    EXPECT_FALSE(files.Exists("a.json"));
    EXPECT_TRUE(files.Delete("seed.json"));
    // Deleting a file that is already gone also succeeds.
    EXPECT_TRUE(files.Delete("seed.json"));
    EXPECT_TRUE(files.Files().empty());

    log::Capture capture;
    // A name that leads out of the folder is refused with an error line.
    EXPECT_FALSE(files.Write("../x.json", "x"));
    EXPECT_EQ(capture.Count(log::Level::Error), 1);
}

TEST(MemoryFileStore, InjectedFaultsKeepTheOldText) {
    MemoryFileStore files;
    files.Put("general.json", "old");
    files.Put("factories.json", "old");

    files.FailWritesTo("factories.json");
    // One more write may succeed. The refused write to factories.json does not use it up, so
    // general.json still gets through once before its second write fails.
    files.FailWritesAfter(1);
    log::Capture capture;
    EXPECT_FALSE(files.Write("factories.json", "new"));
    EXPECT_TRUE(files.Write("general.json", "new"));
    EXPECT_FALSE(files.Write("general.json", "newer"));
    EXPECT_EQ(files.Get("general.json"), "new");
    EXPECT_EQ(files.Get("factories.json"), "old");
    EXPECT_EQ(files.WriteCount(), 1);
    EXPECT_EQ(files.FailedWriteCount(), 2);
    EXPECT_EQ(files.WriteCountOf("general.json"), 1);
    EXPECT_TRUE(capture.Has(log::Level::Warning,
                            "Saving factories.json failed (injected fault); the previous copy is kept"));

    files.FailReadsOf("general.json");
    files.FailRenames();
    // A read fault does not hide the file: it exists but gives no text.
    EXPECT_TRUE(files.Exists("general.json"));
    EXPECT_EQ(files.Read("general.json"), std::nullopt);
    EXPECT_FALSE(files.Rename("general.json", "g.json"));

    files.ClearFaults();
    EXPECT_TRUE(files.Write("factories.json", "new"));
    EXPECT_EQ(files.Read("general.json"), "new");
    EXPECT_TRUE(files.Rename("general.json", "g.json"));
}

}  // namespace
}  // namespace qm::test
