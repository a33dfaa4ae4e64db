// The `quenchmoor` executable: reads the command line, makes the app (a window, or none with
// --headless), registers the scenes and runs until the app quits.
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "game/command_line.h"
#include "game/demo_scene.h"
#include "game/game_scene.h"
#include "game/sound_player.h"
#include "game/window_front_end.h"
#include "platform/app/app.h"
#include "platform/app/script_runner.h"
#include "platform/content/content_error.h"
#include "platform/content/content_folder.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store/file_store.h"
#include "platform/store/preference_store.h"

namespace qm {
namespace {

constexpr int kExitBadScript = 2;

std::unique_ptr<FrontEnd> ChooseFrontEnd(const CommandLine& options, const std::string& contentDir) {
    if (options.headless) return nullptr;
    auto window = MakeWindowFrontEnd(contentDir);
    if (!window) log::Warning("No window could be made (or this build has none); running headless");
    return window;
}

std::uint64_t ChooseSeed(const CommandLine& options) {
    // Logged either way, so any run can be replayed with --seed.
    const std::uint64_t seed =
        options.seed ? *options.seed : (std::uint64_t{std::random_device{}()} << 32 | std::random_device{}());
    log::Infof("Random seed: {}", seed);
    return seed;
}

int RunGame(const CommandLine& options, const std::string& executablePath) {
    log::Infof("{} starting", VersionText());
    log::Infof("Data folder: {}", options.dataDir);
    Random random(ChooseSeed(options));  // the game's one random source

    std::string contentDir;
    try {
        contentDir = FindContentFolder(options.contentDir, executablePath);
    } catch (const ContentError& e) {
        log::Errorf("No content: {}", e.what());
        return GameScene::kExitBadContent;
    }

    std::unique_ptr<ScriptRunner> script;
    if (!options.scriptFile.empty()) {
        std::string error;
        script = ScriptRunner::LoadFile(options.scriptFile, &error);
        if (!script) {
            log::Errorf("Script not run: {}", error);
            return kExitBadScript;
        }
    }

    App app(ChooseFrontEnd(options, contentDir));
    app.SetTimeScale(options.timeScale);
    // Kept for the parts of the game that read options later (remote config, offline, tutorial).
    app.Persistents().Emplace<CommandLine>(options);
    // Music and clicks through the mixer in a window; a headless run stays silent.
    InstallSoundPlayer(app, contentDir, app.IsHeadless() ? nullptr : MakeWindowAudioOutput());

    DiskFileStore files(options.dataDir);
    PreferenceStore prefs(files);
    prefs.Load();
    SystemClock clock;

    app.RegisterScene(GameScene::kName, [&](App& a) {
        return std::make_unique<GameScene>(a, clock, files, prefs, random, contentDir);
    });
    app.RegisterScene(DemoScene::kName, [](App& a) { return std::make_unique<DemoScene>(a); });

    if (script) {
        // Headless with no frame limit: the script decides how long the run is.
        app.SetScript(std::move(script), app.IsHeadless() && options.frames == 0);
    } else if (app.IsHeadless() && options.frames == 0) {
        log::Warning("Headless without --frames or --script: running until the app quits");
    }
    if (!options.screenshotFile.empty()) app.SetQuitScreenshot(options.screenshotFile);

    if (!app.LoadScene(options.scene)) return App::kExitNoScene;
    return app.Run(options.frames);
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    const qm::CommandLineResult parsed = qm::ParseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        return parsed.exitCode;
    }
    return qm::RunGame(*parsed.options, args.empty() ? std::string() : args[0]);
}
