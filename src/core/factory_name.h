#pragma once
// The name every screen gives a factory: the one the player chose, else "Factory" and its
// number in the save's list (1-based), from the localization table.
#include <cstddef>
#include <string>

#include "records/records_factory.h"

namespace qm {

std::string FactoryDisplayName(const FactoryEntity& factory, std::size_t listIndex);

}  // namespace qm
