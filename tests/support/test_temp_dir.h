#pragma once
// A folder of one test process under the system's temporary folder. Test runs of two builds or
// two checkouts often run at once on one machine; a fixed name would let one remove the other's
// files halfway through.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace qm::testing {

inline std::filesystem::path TestTempDir(std::string_view name) {
    return std::filesystem::path(::testing::TempDir()) / (std::string(name) + "_" + std::to_string(::getpid()));
}

}  // namespace qm::testing
