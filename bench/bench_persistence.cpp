// Start-up preparation from a full save, the full save itself, and what the save transaction
// costs over writing the same eight texts with plain atomic writes.
#include <benchmark/benchmark.h>
#include "source_dirs.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "catalogue/drink_elements_loader.h"
#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "persistence/catalogue/lab_elements_loader.h"
#include "persistence/catalogue/tutor_steps.h"
#include "persistence/json_data_manager.h"
#include "persistence/save_file_names.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/store/file_store.h"
#include "platform/store/memory_file_store.h"
#include "platform/store/preference_store.h"
#include "production/catalogue/production_content.h"

namespace qm {
namespace {

// QM_CONTENT_DIR wins over the built-in path whenever it is set, even to an empty string, since
// the test is for null alone.
std::string ContentDir() {
    const char* env = std::getenv("QM_CONTENT_DIR");
    return env ? env : QM_SOURCE_CONTENT_DIR;
}

// One start of the game over `files`, with the shipped content.
struct Session {
    // The objects are wired together by the addresses of members, so a Session must stay where it
    // was built: copying or moving it would leave those pointers aimed at the old one. Content is
    // loaded here rather than in Start, which keeps it out of the time measured for preparation.
    explicit Session(FileStore& files)
        : prefs(files), clock(DateTime{1772366400, 0}), game(clock), data(files, prefs, clock, random) {
        // Loading errors are collected and logged, and the session carries on with whatever did
        // load.
        std::vector<std::string> errors;
        // Drinks come first because the production loader and the lab binding both take them as
        // input; the lab elements must likewise be loaded before they are bound.
        LoadDrinkElements(ContentDir(), hub.drinkElements, errors);
        LoadProductionContent(ContentDir(), hub.drinkElements, production, errors);
        LoadLabElements(ContentDir(), lab, errors);
        BindLabElements(lab, hub.drinkElements, errors);
        std::vector<TutorStepSO> steps;
        LoadTutorSteps(ContentDir(), steps, errors);
        for (const auto& e : errors)
            log::Error(e);
        game.coreValuesManager = &hub;
        data.coreValuesManager = &hub;
        data.gameManager = &game;
        data.content.factorySites = &production.sites;
        data.content.upgrades = &production.upgrades;
        data.content.labElements = &lab;
        data.content.tutorSteps = StepTypes(steps);
    }
    void Start() {
        prefs.Load();
        data.PrepareData();
    }
    // A late game: every factory built and busy, long histories, quests and labels.
    void FillUp() {
        // These loops alter entities that already exist and add none, so callers run Start before
        // FillUp.
        for (auto& f : hub.factoryEntities) {
            f.isBought = true;
            for (auto& t : f.tapEntities)
                t.isBought = true;
            // assign replaces the old contents, so the list holds exactly 12 entries however often
            // this runs.
            f.storageUsageList.assign(12, 0.75f);
            f.drinkEntity.ingredientsId = {"lemon", "mint", "ginger"};
            f.drinkEntity.labelEntities.assign(
                2, LabelEntity{"label_star", SlotType::label1, 1, {1, 2}, {3, 4}});
            f.drinkEntity.drinkPrice = 123.456;
        }
        hub.transportEntity.trucksUsageList.assign(12, 0.5f);
        hub.questsHolderEntity.currQuests.assign(3, QuestEntity{300, 5000, 120, 4, 40, true});
        hub.coreDataValues.levelUpReward = {2, 3, 4};
        // The researched flags sit on this session's own lab elements, not in the hub; the data
        // manager reaches them through content.labElements.
        for (auto& e : lab)
            e.isResearched = true;
        for (auto& t : hub.tutorsHolder.tutorEntities)
            t.isViewed = true;
    }
    // Declaration order matters: members are built from top to bottom, so prefs, clock and random
    // exist before the manager at the end that is given them, and it is destroyed first.
    PreferenceStore prefs;
    ManualClock clock;
    Random random;
    CoreValuesManager hub;
    GameManager game;
    ProductionContent production;
    std::vector<LabElementSO> lab;
    JsonDataManager data;
};

// Start runs here over an empty store, so the state is first set up without a save, then filled
// and written.
MemoryFileStore FullSave() {
    MemoryFileStore files;
    Session session(files);
    session.Start();
    session.FillUp();
    session.data.SaveAllData();
    return files;
}

void BM_PrepareDataFromFullSave(benchmark::State& state) {
    log::SetConsoleLevel(log::Level::Error);
    const MemoryFileStore save = FullSave();
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration gets its own copy, so nothing written during one start can reach the
        // next. It is declared before the session that uses it.
        MemoryFileStore files = save;
        auto session = std::make_unique<Session>(files);
        state.ResumeTiming();
        session->Start();
        benchmark::DoNotOptimize(session->hub.factoryEntities.data());
        state.PauseTiming();
        // Destroyed by hand while the timer is paused; left to the end of the loop body, the
        // teardown would run after ResumeTiming and be counted.
        session.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PrepareDataFromFullSave)->Unit(benchmark::kMicrosecond);

// Deletes everything already in the named subfolder, so each caller needs a name of its own.
std::string BenchFolder(const char* name) {
    const char* base = std::getenv("QM_BENCH_DIR");
    auto folder = std::filesystem::path(base ? base : "/tmp") / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

// SaveAllData on disk, against the eight texts it writes put down with plain atomic writes.
void BM_SaveAllDataOnDisk(benchmark::State& state) {
    log::SetConsoleLevel(log::Level::Error);
    DiskFileStore disk(BenchFolder("qm_bench_save"));
    Session session(disk);
    session.Start();
    session.FillUp();
    // This first save puts the files on disk; the reads below dereference their results and depend
    // on it.
    session.data.SaveAllData();
    std::vector<std::pair<std::string, std::string>> texts;
    for (auto name : save_files::kSaveSet)
        texts.emplace_back(std::string(name), *disk.Read(name));
    DiskFileStore plain(BenchFolder("qm_bench_plain"));

    using Clock = std::chrono::steady_clock;
    // The braces start both totals at zero; without them the sums would begin from indeterminate
    // values.
    Clock::duration saveTime{}, plainTime{};
    std::size_t bytes = 0;
    for (const auto& [name, text] : texts)
        bytes += text.size();
    // Both ways of writing run in every iteration, so a slow spell of the disk tends to hit both.
    // The benchmark's own time leaves out the plain writes, which are paused.
    for (auto _ : state) {
        auto t0 = Clock::now();
        session.data.SaveAllData();
        auto t1 = Clock::now();
        state.PauseTiming();
        for (const auto& [name, text] : texts)
            plain.Write(name, text);
        auto t2 = Clock::now();
        state.ResumeTiming();
        saveTime += t1 - t0;
        plainTime += t2 - t1;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["plain_ms"] = std::chrono::duration<double, std::milli>(plainTime).count() /
                                 static_cast<double>(state.iterations());
    // Totals can be divided directly as both cover the same iterations: 80 ms of saves against 40
    // ms of plain writes over 40 iterations gives a ratio of 2 and a plain_ms of 1.
    state.counters["ratio_to_plain"] =
        std::chrono::duration<double>(saveTime).count() / std::chrono::duration<double>(plainTime).count();
}
// A fixed count bounds the disk writing instead of letting the library choose how often to repeat.
BENCHMARK(BM_SaveAllDataOnDisk)->Unit(benchmark::kMillisecond)->Iterations(40);

// The same with the folder in memory: the cost of building the texts and the transaction logic.
void BM_SaveAllDataInMemory(benchmark::State& state) {
    log::SetConsoleLevel(log::Level::Error);
    // The store lives through the whole run, so from the second iteration on each save replaces
    // existing texts.
    MemoryFileStore files;
    Session session(files);
    session.Start();
    session.FillUp();
    for (auto _ : state)
        session.data.SaveAllData();
}
BENCHMARK(BM_SaveAllDataInMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
