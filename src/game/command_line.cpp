/*
 * Turns the program's arguments into a CommandLine, or into a message and exit code when the run
 * must stop at once. The options are bound to local variables that one parse fills; the data
 * folder and the seed are settled afterwards. A caller tells the outcomes apart by whether the
 * result's options are set.
 */
#include "game/command_line.h"

#include <CLI/CLI.hpp>

#include "platform/store/file_store.h"

#ifndef QM_VERSION
#define QM_VERSION "0.0.0"
#endif

namespace qm {

std::string VersionText() {
    return std::string("quenchmoor ") + QM_VERSION;
}

CommandLineResult ParseCommandLine(const std::vector<std::string>& args) {
    CommandLine o;
    CLI::App cli{"Quenchmoor: run a chain of drink factories in a small town.", "quenchmoor"};
    // Set before the options are added, because each takes these defaults as it is created.
    cli.option_defaults()->always_capture_default();
    std::uint64_t seed = 0;
    bool version = false;

    cli.add_option("--data-dir", o.dataDir,
                   "Folder of the saves and preferences (default: " + DefaultDataFolder() + ")");
    cli.add_option("--content-dir", o.contentDir,
                   "Folder of the designer data (default: found automatically)");
    auto* seedOption = cli.add_option("--seed", seed, "Random seed, for runs that replay exactly");
    cli.add_flag("--headless", o.headless, "No window: frames of 1/60 s as fast as possible");
    cli.add_option("--frames", o.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
    cli.add_option("--script", o.scriptFile, "Scripted input (wait, tap, hold, drag, key back, ...)")
        ->check(CLI::ExistingFile);
    cli.add_option("--screenshot", o.screenshotFile, "Save a picture of the last frame when quitting");
    cli.add_option("--time-scale", o.timeScale, "Game speed (1 = normal)")->check(CLI::Range(0.0f, 100.0f));
    cli.add_option("--remote-config", o.remoteConfigFile, "Remote configuration values from a JSON file")
        ->check(CLI::ExistingFile);
    cli.add_flag("--offline", o.offline, "Behave as if there were no internet connection");
    cli.add_flag("--skip-tutorial", o.skipTutorial, "Start a new game with the tutorial already seen");
    cli.add_flag("--dev", o.dev,
                 "Developer tools on the main screen: the game-speed slider and the frame counter");
    cli.add_option("--scene", o.scene, "Scene to start");
    cli.add_flag("--version", version, "Print the version and exit");

    // CLI11 takes a vector of arguments back to front: {"quenchmoor", "--frames", "10"} becomes
    // {"10", "--frames"}. The program name is cut off; an empty list has none to cut.
    std::vector<std::string> reversed(args.rbegin(), args.rend() - (args.empty() ? 0 : 1));
    CommandLineResult result;
    try {
        // Help is caught ahead of its base class ParseError, or asking for it would give exit code
        // 1.
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        result.message = cli.help();
        return result;
    } catch (const CLI::ParseError& e) {
        result.exitCode = 1;
        result.message = e.what();
        return result;
    }
    if (version) {
        result.message = VersionText();
        return result;
    }
    if (o.dataDir.empty()) o.dataDir = DefaultDataFolder();
    // The option tells a given seed from an absent one, so --seed 0 still counts as given.
    if (*seedOption) o.seed = seed;
    result.options = std::move(o);
    return result;
}

}  // namespace qm
