#pragma once
// The text of a player script from tests/e2e/scripts, read beside the shipped content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/content/content_folder.h"

namespace qm::testing {

inline std::string ScriptFile(const std::string& name) {
    const auto path = std::filesystem::path(FindContentFolder()).parent_path() / "tests/e2e/scripts" / name;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace qm::testing
