#pragma once
// The names of the save files in the data folder (flat, no sub-folders).
#include <array>
#include <string_view>

namespace qm::save_files {

inline constexpr std::string_view kGeneral = "general.json";
inline constexpr std::string_view kFactories = "factories.json";
inline constexpr std::string_view kTransport = "transport.json";
inline constexpr std::string_view kCoreValues = "coreValues.json";
inline constexpr std::string_view kLaboratory = "laboratory.json";
inline constexpr std::string_view kCustom = "custom.json";
inline constexpr std::string_view kTutors = "tutors.json";
inline constexpr std::string_view kQuests = "quests.json";
// Written with every full save: which migrations the save has had.
inline constexpr std::string_view kManifest = "save-manifest.json";
// Never written; removed with the others when progress is wiped.
inline constexpr std::string_view kComponents = "components.json";

// The eight files of a full save.
inline constexpr std::array<std::string_view, 8> kSaveSet = {kGeneral,    kFactories, kTransport, kCoreValues,
                                                             kLaboratory, kCustom,    kTutors,    kQuests};

// Every file whose presence means the installation has a save.
inline constexpr std::array<std::string_view, 9> kSaveFiles = {
    kGeneral, kFactories, kTransport, kCoreValues, kLaboratory, kCustom, kTutors, kQuests, kManifest};

// Everything a progress reset deletes (and the manifest, which goes with the save).
inline constexpr std::array<std::string_view, 9> kDeleteOnReset = {
    kGeneral, kFactories, kLaboratory, kCoreValues, kTransport, kCustom, kTutors, kComponents, kQuests};

}  // namespace qm::save_files
