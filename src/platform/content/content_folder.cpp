/*
 * Picks the folder that holds the designer data and reads JSON from it. FindContentFolder tries
 * its sources in order and throws if none fits; the path it returns can serve as the root of a
 * ContentFolder. ReadJson checks the path, then that the file exists, can be opened, parses and
 * repeats no key, and throws a ContentError at the first step that fails.
 */
#include "platform/content/content_folder.h"
#include "source_dirs.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "platform/content/content_error.h"
#include "platform/json/json_text.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::string OwnExecutable() {
    std::error_code ec;
    // On Linux this link points to the running program. Where it cannot be read, the empty result
    // makes the caller skip the folder beside the executable.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

// Content paths come from our own code, but a ".." or an absolute path would still read
// outside the folder: refuse them.
void CheckRelative(std::string_view relativePath) {
    const fs::path p(relativePath);
    bool bad = relativePath.empty() || p.is_absolute();
    // Compares whole path components, so "a/../b" is refused while a file named "a..b" passes.
    for (const auto& part : p)
        bad = bad || part == "..";
    if (bad) throw ContentError::InFile(relativePath, "not a path inside the content folder");
}

}  // namespace

std::string FindContentFolder(std::string_view commandLineValue, std::string_view executablePath) {
    if (!commandLineValue.empty()) {
        std::string dir(commandLineValue);
        if (!IsFolder(dir)) throw ContentError(fmt::format("--content-dir {}: no such folder", dir));
        return dir;
    }
    if (const char* env = std::getenv("QM_CONTENT_DIR"); env && env[0] != '\0') {
        if (!IsFolder(env)) throw ContentError(fmt::format("QM_CONTENT_DIR={}: no such folder", env));
        return env;
    }
    // Collects the places that were searched without success, for the final message.
    std::vector<std::string> tried;
    const std::string exe = executablePath.empty() ? OwnExecutable() : std::string(executablePath);
    if (!exe.empty()) {
        // An executable at /opt/game/run leads to /opt/game/content.
        const std::string besideExe = (fs::path(exe).parent_path() / "content").string();
        if (IsFolder(besideExe)) return besideExe;
        tried.push_back(besideExe);
    }
#ifdef QM_SOURCE_CONTENT_DIR
    if (IsFolder(QM_SOURCE_CONTENT_DIR)) return QM_SOURCE_CONTENT_DIR;
    tried.push_back(QM_SOURCE_CONTENT_DIR);
#endif
    std::string places;
    for (const std::string& t : tried)
        places += (places.empty() ? "" : ", ") + t;
    throw ContentError(fmt::format("No content folder found (looked in: {}); pass --content-dir DIR",
                                   places.empty() ? "nowhere" : places));
}

ContentFolder::ContentFolder(std::string root) : root_(std::move(root)) {}

std::string ContentFolder::PathOf(std::string_view relativePath) const {
    // Joining with an absolute path would discard the root, which is one reason ReadJson calls
    // CheckRelative before it gets here.
    return (fs::path(root_) / relativePath).string();
}

std::string ContentFolder::DisplayName(std::string_view relativePath) {
    return "content/" + std::string(relativePath);
}

bool ContentFolder::Exists(std::string_view relativePath) const {
    std::error_code ec;
    return fs::is_regular_file(PathOf(relativePath), ec);
}

std::vector<std::string> ContentFolder::FilesIn(std::string_view subfolder,
                                                std::string_view extension) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(PathOf(subfolder), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The size test leaves out a file whose whole name is the extension, such as one called
        // ".json".
        if (it->is_regular_file(ec) && name.size() > extension.size() && name.ends_with(extension)) {
            names.push_back(name);
        }
    }
    // Directory iteration has no defined order, so sorting gives callers the same sequence on each
    // machine.
    std::sort(names.begin(), names.end());
    return names;
}

nlohmann::ordered_json ContentFolder::ReadJson(std::string_view relativePath) const {
    CheckRelative(relativePath);
    const std::string display = DisplayName(relativePath);
    const std::string path = PathOf(relativePath);
    if (!Exists(relativePath)) throw ContentError::InFile(display, fmt::format("file not found ({})", path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that exists but cannot be opened, for example for lack of permission, leaves the
    // stream failed and is reported here rather than as bad JSON.
    if (!in.good() && !in.eof())
        throw ContentError::InFile(display, fmt::format("cannot be read ({})", path));
    json::Json parsed;
    std::string error;
    if (!json::ParseJson(text.str(), parsed, error)) throw ContentError::InFile(display, error);
    // The parsed tree no longer shows that a key was repeated, so the check goes back to the raw
    // text.
    if (const auto twice = json::FirstDuplicateKey(text.str())) {
        throw ContentError::InFile(display,
                                   fmt::format("\"{}\" stands twice; only the last would count", *twice));
    }
    return parsed;
}

}  // namespace qm
