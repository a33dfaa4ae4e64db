#pragma once
// The windowed front end, when this build has one (the SDL back end); nullptr otherwise or
// when no window can be made.
#include <memory>
#include <string>

#include "platform/app/front_end.h"

namespace qm {

std::unique_ptr<FrontEnd> MakeWindowFrontEnd(const std::string& contentDir);

}  // namespace qm
