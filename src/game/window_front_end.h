#pragma once
// The windowed front end, when this build has one (the SDL back end); nullptr otherwise.
#include <memory>

#include "platform/app/front_end.h"

namespace qm {

std::unique_ptr<FrontEnd> MakeWindowFrontEnd();

}  // namespace qm
