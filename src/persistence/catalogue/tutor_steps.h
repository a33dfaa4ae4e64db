#pragma once
// The tutorial's step list (content/tutorial/steps.json): one entry per step, in the order
// the save records are made. The overlay that shows a step is built by the tutorial window
// from `hintKey`; preparation only needs the types.
#include <string>
#include <string_view>
#include <vector>

#include "records/record_types.h"

namespace qm {

struct TutorStepSO {
    TutorsType type = TutorsType::firstFactoryBuild;
    std::string hintKey;  // localization key of the hint text
};

inline constexpr std::string_view kTutorStepsFile = "tutorial/steps.json";

// Parses the step list; on any problem `out` is untouched, each problem appended to `errors`
// naming the file and member, and false returned. Step names are those of TutorsType.
bool ParseTutorSteps(std::string_view text, std::vector<TutorStepSO>& out, std::vector<std::string>& errors);
bool LoadTutorSteps(const std::string& contentDir, std::vector<TutorStepSO>& out,
                    std::vector<std::string>& errors);

// Just the step types, in list order.
std::vector<TutorsType> StepTypes(const std::vector<TutorStepSO>& steps);

}  // namespace qm
