#pragma once
// A FileStore held in memory, for tests and simulations that must not touch the disk, with
// switches that make writes fail the way a full or broken disk would.
//
//     MemoryFileStore files;
//     files.Put("general.json", "{...}");      // seed a file (not counted, never fails)
//     files.FailWritesAfter(2);                // the 3rd write from now on fails, and every later one
//     files.FailWritesTo("factories.json");    // writes to this name fail
//     ... run the code under test ...
//     EXPECT_EQ(files.Get("general.json"), "{...}");   // a failed write kept the old text
//     files.ClearFaults();
//
// A failed write changes nothing, logs a warning naming the file (as the disk store does)
// and returns false. Names are checked like the disk store's: flat names only.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/store/file_store.h"

namespace qm {

class MemoryFileStore final : public FileStore {
public:
    bool Exists(std::string_view name) const override;
    std::optional<std::string> Read(std::string_view name) const override;
    bool Write(std::string_view name, std::string_view text) override;
    bool Delete(std::string_view name) override;
    bool Rename(std::string_view from, std::string_view to) override;
    std::string Describe() const override { return "(memory)"; }

    // ---- test helpers ----
    void Put(std::string_view name, std::string_view text) { files_[std::string(name)] = text; }
    std::optional<std::string> Get(std::string_view name) const;  // like Read, ignoring read faults
    const std::map<std::string, std::string, std::less<>>& Files() const { return files_; }

    // The next `n` writes succeed, then every write fails until ClearFaults().
    void FailWritesAfter(int n) { writesBeforeFailure_ = n; }
    void FailWritesTo(std::string_view name) { failingWrites_.emplace(name); }
    // Read returns nullopt although the file exists (an unreadable file).
    void FailReadsOf(std::string_view name) { failingReads_.emplace(name); }
    void FailRenames(bool fail = true) { failRenames_ = fail; }
    void ClearFaults();

    int WriteCount() const { return writeCount_; }              // writes that succeeded
    int FailedWriteCount() const { return failedWriteCount_; }  // writes refused by a fault
    int WriteCountOf(std::string_view name) const;              // successful writes of one file

private:
    std::map<std::string, std::string, std::less<>> files_;
    std::map<std::string, int, std::less<>> writesByName_;
    std::set<std::string, std::less<>> failingWrites_;
    std::set<std::string, std::less<>> failingReads_;
    int writesBeforeFailure_ = -1;  // -1: no limit
    bool failRenames_ = false;
    int writeCount_ = 0;
    int failedWriteCount_ = 0;
};

}  // namespace qm
