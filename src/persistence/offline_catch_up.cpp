// What the game credits for the time the app was closed.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/core_values_manager.h"
#include "persistence/json_data_manager.h"
#include "persistence/welcome_screen_manager.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/number_cast.h"
#include "platform/random.h"

namespace qm {

// The bought taps fill bottles back to back for the whole absence; every full box is paid.
// Worked in 32-bit floats like the live production, the money in 64-bit.
double OfflineFactoryIncome(const FactoryEntity& factory, float seconds, float switchingBottleTime) {
    if (!factory.isBought || factory.maxDrinksInBox <= 0 || !(seconds > 0)) return 0;
    auto taps = static_cast<int>(std::count_if(factory.tapEntities.begin(), factory.tapEntities.end(),
                                               [](const TapEntity& t) { return t.isBought; }));
    if (taps == 0) return 0;
    const float k = static_cast<float>(taps);
    const float cycle = factory.fillingTime + 2 * switchingBottleTime * k;
    const float drinksPerSecond = k / cycle;
    const float secondsPerBox = static_cast<float>(factory.maxDrinksInBox) / drinksPerSecond;
    const float boxesExact = seconds / secondsPerBox;
    // A record with no filling time at all would give endless boxes: count none.
    if (!(cycle > 0) || !std::isfinite(boxesExact) || boxesExact < 0) return 0;
    const int boxes = std::min(ClampToInteger<int>(boxesExact), 2'000'000'000);
    const float boxesValue = factory.drinkPriceCoef * static_cast<float>(boxes);
    return factory.drinkEntity.drinkPrice * static_cast<double>(boxesValue) *
           static_cast<double>(factory.drinkPriceBoxCoef) * static_cast<double>(factory.maxDrinksInBox);
}

void JsonDataManager::UpdateGameValuesAfterExit() {
    auto& hub = *coreValuesManager;
    bool readable = false;
    const float seconds = SecondsAway(&readable);
    if (!readable) {
        log::Warningf("The exit time \"{}\" cannot be read; no offline income",
                      hub.generalEntity.gameExitTime);
        return;
    }
    exitTime = seconds;

    const auto& timing = content.questTiming;
    if (timing.timeWaitingRange.y > 0) {
        int missed = ClampToInteger<int>(std::floor(seconds / timing.timeWaitingRange.y));
        missed = std::min(missed, timing.maxQuests - hub.questsHolderEntity.availableQuestCount);
        for (int i = 0; i < missed && hooks.generateQuest; ++i)
            hooks.generateQuest();
    }

    if (!(seconds > 1) || !welcomeScreenManager) return;
    // One factor for the whole absence, applied to each factory's share, so that the screen's
    // rows are the very parts of the total it pays.
    const double factor = static_cast<double>(random_.Range(0.4f, 0.5f));
    std::vector<FactoryEarning> earnings;
    for (std::size_t i = 0; i < hub.factoryEntities.size(); ++i) {
        const FactoryEntity& factory = hub.factoryEntities[i];
        float working = seconds;
        if (auto built = builtWhileAway_.find(factory.id); built != builtWhileAway_.end())
            working = std::max(0.0f, seconds - built->second);
        const double share = OfflineFactoryIncome(factory, working, hub.gameProperties.switchingBottleTime);
        if (share > 0) earnings.push_back({FactoryDisplayName(factory, i), share * factor});
    }
    welcomeScreenManager->SetupWelcome(std::move(earnings), seconds);
}

}  // namespace qm
