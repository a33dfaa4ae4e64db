/*
 * Returns the player's chosen factory name or, when that is empty, a localized one numbered from
 * listIndex + 1.
 */
#include "core/factory_name.h"

#include <fmt/format.h>

#include "platform/text/localization.h"

namespace qm {

std::string FactoryDisplayName(const FactoryEntity& factory, std::size_t listIndex) {
    if (!factory.factoryName.empty()) return factory.factoryName;
    return fmt::format(fmt::runtime(L::Localize("Welcome.FactoryName")), listIndex + 1);
}

}  // namespace qm
