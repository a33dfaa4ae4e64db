#pragma once
// Where the designer data lives, and reading its JSON files.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The content folder to use, first match wins:
//   1. `commandLineValue` (the --content-dir option), when not empty;
//   2. the environment variable QM_CONTENT_DIR, when set and not empty;
//   3. "content" next to the executable (`executablePath`; empty: this process's own);
//   4. the source tree's content folder (QM_SOURCE_CONTENT_DIR), for runs from a build folder.
// A folder named by 1 or 2 that does not exist is an error, not a reason to load other data
// silently. Throws ContentError when nothing is found.
std::string FindContentFolder(std::string_view commandLineValue = {}, std::string_view executablePath = {});

class ContentFolder {
public:
    explicit ContentFolder(std::string root);

    const std::string& Root() const { return root_; }
    // "balance/cars.json" -> "<root>/balance/cars.json"
    std::string PathOf(std::string_view relativePath) const;
    // The name used in messages: "content/balance/cars.json", whatever the root.
    static std::string DisplayName(std::string_view relativePath);
    bool Exists(std::string_view relativePath) const;
    // File names (not paths) in a sub-folder ending in `extension`, sorted; none when absent.
    std::vector<std::string> FilesIn(std::string_view subfolder, std::string_view extension) const;

    // The parsed file. Throws ContentError naming the file when it is missing, unreadable
    // or not JSON (with the line and column of the first fault).
    nlohmann::ordered_json ReadJson(std::string_view relativePath) const;

private:
    std::string root_;
};

}  // namespace qm
