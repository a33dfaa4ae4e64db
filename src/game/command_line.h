#pragma once
// The options of the `quenchmoor` executable. Parsing lives in one translation unit
// (command_line.cpp) because the parsing library is slow to compile.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

struct CommandLine {
    std::string dataDir;                // saves and preferences; the default data folder when not given
    std::string contentDir;             // designer data; empty = look it up (FindContentFolder)
    std::optional<std::uint64_t> seed;  // the game's random seed; unset = a fresh one each run
    bool headless = false;              // no window, frames of 1/60 s
    int frames = 0;                     // > 0: run this many frames, then quit as the app quits
    std::string scriptFile;             // scripted input
    std::string screenshotFile;         // a picture of the last frame, taken when quitting
    float timeScale = 1;
    std::string remoteConfigFile;  // remote configuration values read from a file
    bool offline = false;          // behave as if there were no connection
    bool skipTutorial = false;     // mark every tutorial step viewed on a new game
    bool dev = false;              // developer tools on the main screen (speed slider, frame counter)
    std::string scene = "GameScene";
};

struct CommandLineResult {
    std::optional<CommandLine> options;  // nullopt: stop with exitCode (help, version, error)
    int exitCode = 0;
    std::string message;  // what to print: help or version text, or the error
};

// args[0] is the program name.
CommandLineResult ParseCommandLine(const std::vector<std::string>& args);

std::string VersionText();

}  // namespace qm
