/*
 * Runs DiskFileStore against a real temporary folder and checks that a write either replaces the
 * whole file or leaves the old one as it was. Failures are provoked through the file system and
 * process limits, and a log capture then counts what the store reported. Further tests cover names
 * that could lead out of the folder and the choice of the default data folder, which depends on
 * environment variables that are restored afterwards.
 */
#include "platform/store/file_store.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/log.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

class DiskFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/qm-file-store-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
        folder_ = root_ + "/data";  // not there yet: the store creates it on first write
    }
    void TearDown() override { fs::remove_all(root_); }

    // Compares the exact set of names directly inside folder_, so a leftover temporary file fails
    // the check. Subfolders count as names too.
    bool OnlyFilesAre(std::initializer_list<std::string> names) const {
        std::set<std::string> expected(names), found;
        for (const auto& entry : fs::directory_iterator(folder_))
            found.insert(entry.path().filename());
        return found == expected;
    }

    std::string root_;
    // Lies one level below root_, so a name like "../escape.json" would land in root_, where a
    // test can look for it and TearDown removes it.
    std::string folder_;
};

TEST_F(DiskFileStoreTest, WritesReadsAndReplacesWholeFiles) {
    DiskFileStore store(folder_);
    log::Capture capture;
    EXPECT_FALSE(store.Exists("general.json"));
    EXPECT_EQ(store.Read("general.json"), std::nullopt);
    EXPECT_EQ(capture.Lines().size(), 0u) << "a missing file is the first run, not a fault";

    ASSERT_TRUE(store.Write("general.json", "{\"a\":1}"));
    EXPECT_TRUE(store.Exists("general.json"));
    EXPECT_EQ(store.Read("general.json"), "{\"a\":1}");

    ASSERT_TRUE(store.Write("general.json", "{}"));
    EXPECT_EQ(store.Read("general.json"), "{}");
    ASSERT_TRUE(store.Write("empty.json", ""));
    EXPECT_EQ(store.Read("empty.json"), "");
    EXPECT_TRUE(OnlyFilesAre({"general.json", "empty.json"})) << "no temporary file is left behind";
}

TEST_F(DiskFileStoreTest, DeleteAndRename) {
    DiskFileStore store(folder_);
    // Deleting a file that does not exist counts as success, whereas renaming one fails.
    EXPECT_TRUE(store.Delete("never-written.json"));
    ASSERT_TRUE(store.Write("a.json", "A"));
    ASSERT_TRUE(store.Write("b.json", "B"));
    EXPECT_TRUE(store.Rename("a.json", "b.json"));
    EXPECT_EQ(store.Read("b.json"), "A");
    EXPECT_FALSE(store.Exists("a.json"));
    EXPECT_FALSE(store.Rename("a.json", "c.json"));
    EXPECT_TRUE(store.Delete("b.json"));
    EXPECT_FALSE(store.Exists("b.json"));
}

// Each case breaks one step of the write for real (no mocks), and the old file must survive.
TEST_F(DiskFileStoreTest, FailedWriteKeepsTheOldFileAndSaysWhich) {
    struct Case {
        const char* what;
        std::function<void(const std::string& folder)> breakIt;
        std::function<bool(DiskFileStore&)> write;
        std::function<void()> repair;
    };
    const std::string big(256 * 1024, 'x');
    // For each case the order is breakIt, write, repair. The first case puts a folder where the
    // store wants its temporary file, so it depends on the store using the name save.json.tmp.
    const Case cases[] = {
        {"temporary file cannot be created",
         [](const std::string& folder) { fs::create_directory(folder + "/save.json.tmp"); },
         [](DiskFileStore& s) { return s.Write("save.json", "new"); }, [] {}},
        {"file size limit hit in mid-write",
         [](const std::string&) {
             // By default this signal ends the process; when it is ignored, the write beyond the
             // limit returns an error that the store can handle.
             std::signal(SIGXFSZ, SIG_IGN);
             // Only the soft limit drops, to 4096 bytes against 262144 to be written, so the write
             // breaks off part-way and the limit can be raised again.
             rlimit limit{4096, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &limit);
         },
         [&](DiskFileStore& s) {
             const bool ok = s.Write("save.json", big);
             // The limit holds for every file the process writes, so it is lifted right after the
             // write, before the test itself prints anything.
             rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
             setrlimit(RLIMIT_FSIZE, &unlimited);
             return ok;
         },
         [] { std::signal(SIGXFSZ, SIG_DFL); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case left, such as the folder save.json.tmp, which would also
        // block the next write.
        fs::remove_all(folder_);
        DiskFileStore store(folder_);
        ASSERT_TRUE(store.Write("save.json", "old"));
        c.breakIt(folder_);
        // Created after the setup, so the single warning expected below belongs to the failed
        // write.
        log::Capture capture;
        EXPECT_FALSE(c.write(store));
        c.repair();
        EXPECT_EQ(store.Read("save.json"), "old");
        ASSERT_EQ(capture.Count(log::Level::Warning), 1);
        EXPECT_NE(capture.Lines()[0].text.find(folder_ + "/save.json"), std::string::npos)
            << capture.Lines()[0].text;
    }
    // The size-limit case wrote part of a temporary file: it must be gone.
    EXPECT_TRUE(OnlyFilesAre({"save.json"}));
}

TEST_F(DiskFileStoreTest, FailedRenameRemovesTheTemporaryFile) {
    DiskFileStore store(folder_);
    ASSERT_TRUE(store.Write("other.json", "x"));
    // A non-empty folder where the file should go: the final rename fails.
    fs::create_directories(folder_ + "/save.json/inside");
    log::Capture capture;
    EXPECT_FALSE(store.Write("save.json", "new"));
    EXPECT_EQ(capture.Count(log::Level::Warning), 1);
    EXPECT_TRUE(OnlyFilesAre({"other.json", "save.json"}));
    EXPECT_TRUE(fs::is_directory(folder_ + "/save.json"));
    // A folder with the right name is not a stored file: Exists and Read treat it as absent.
    EXPECT_FALSE(store.Exists("save.json"));
    EXPECT_EQ(store.Read("save.json"), std::nullopt);
}

TEST_F(DiskFileStoreTest, RefusesNamesThatAreNotPlainFileNames) {
    DiskFileStore store(folder_);
    ASSERT_TRUE(store.Write("keep.json", "k"));
    // "a..b" would stay inside the folder, yet it is refused like the other names that contain two
    // dots.
    for (const char* name : {"", ".", "..", "../escape.json", "sub/file.json", "/tmp/abs.json", "a..b"}) {
        SCOPED_TRACE(name);
        log::Capture capture;
        EXPECT_FALSE(store.Write(name, "x"));
        EXPECT_EQ(store.Read(name), std::nullopt);
        EXPECT_FALSE(store.Exists(name));
        EXPECT_FALSE(store.Delete(name));
        EXPECT_FALSE(store.Rename("keep.json", name));
        EXPECT_FALSE(store.Rename(name, "keep.json"));
        // One error for each of the six calls above; Rename checks its source name as well as its
        // target.
        EXPECT_EQ(capture.Count(log::Level::Error), 6);
    }
    // The explicit length keeps the zero byte in the name. Taken as a C string it would end after
    // "a" and pass for a plain name.
    EXPECT_FALSE(store.Write(std::string_view("a\0b", 3), "x"));
    EXPECT_FALSE(fs::exists(root_ + "/escape.json"));
    EXPECT_TRUE(OnlyFilesAre({"keep.json"}));
    EXPECT_EQ(store.Read("keep.json"), "k");
}

TEST(DefaultDataFolder, FollowsXdgThenHome) {
    // Returns a copy, since the setenv calls below may overwrite the text getenv points to, and
    // keeps "not set" apart from "empty" for the restore.
    auto get = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = get("XDG_DATA_HOME");
    const auto home = get("HOME");

    setenv("XDG_DATA_HOME", "/x/data", 1);
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(DefaultDataFolder(), "/x/data/quenchmoor");
    setenv("XDG_DATA_HOME", "relative", 1);  // ignored, as XDG asks
    EXPECT_EQ(DefaultDataFolder(), "/home/p/.local/share/quenchmoor");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataFolder(), "/home/p/.local/share/quenchmoor");

    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            setenv(name, v->c_str(), 1);
        else
            unsetenv(name);
    };
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
}

}  // namespace
}  // namespace qm::test
