/*
 * Finds upgrade definitions and saved upgrade records by id, scanning the list in order and
 * returning the first match.
 */
#include "catalogue/upgrade_catalogue.h"

#include <algorithm>
#include <utility>

namespace qm {

const UpgradeSO* FindUpgrade(const std::vector<UpgradeSO>& list, std::string_view upgradeId) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const UpgradeSO& up) { return up.upgradeId == upgradeId; });
    // Points into the caller's vector, so it is valid only until that vector reallocates or goes
    // away.
    return it == list.end() ? nullptr : &*it;
}

const UpgradeEntity* FindUpgradeRecord(const std::vector<UpgradeEntity>& list, std::string_view upgradeId) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const UpgradeEntity& up) { return up.upgradeId == upgradeId; });
    return it == list.end() ? nullptr : &*it;
}

UpgradeEntity* FindUpgradeRecord(std::vector<UpgradeEntity>& list, std::string_view upgradeId) {
    // as_const selects the const overload; without it this function would call itself forever.
    // Casting const away is allowed because the caller's list is mutable.
    return const_cast<UpgradeEntity*>(FindUpgradeRecord(std::as_const(list), upgradeId));
}

int MaxLevelOf(const std::vector<UpgradeSO>& list, std::string_view upgradeId) {
    const UpgradeSO* up = FindUpgrade(list, upgradeId);
    return up ? up->maxLevel : 0;
}

}  // namespace qm
