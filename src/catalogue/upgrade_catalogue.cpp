#include "catalogue/upgrade_catalogue.h"

#include <algorithm>

namespace qm {

const UpgradeSO* FindUpgrade(const std::vector<UpgradeSO>& list, std::string_view upgradeId) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const UpgradeSO& up) { return up.upgradeId == upgradeId; });
    return it == list.end() ? nullptr : &*it;
}

int MaxLevelOf(const std::vector<UpgradeSO>& list, std::string_view upgradeId) {
    const UpgradeSO* up = FindUpgrade(list, upgradeId);
    return up ? up->maxLevel : 0;
}

}  // namespace qm
