#include "game/initializer.h"

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "persistence/json_data_manager.h"
#include "platform/app/link_check.h"
#include "platform/log.h"

namespace qm {

void Initializer::CheckLinks(LinkCheck& check) const {
    check.Require("prepareData", prepareData);
}

void Initializer::Start(CoreValuesManager& hub) {
    // Loaded art and sounds are released by their owners when a scene goes, so there is
    // nothing left over to release here before the data is prepared.
    prepareData();
    if (!initialized_) {
        log::Error("Data preparation did not wire the managers; wiring them now");
        InitializeAll(hub);
    }
}

void Initializer::InitializeAll(CoreValuesManager& hub) {
    if (initialized_) {
        log::Warning("InitializeAll called twice; the managers stay wired as they are");
        return;
    }
    // The persistence manager gets its references first, then the hub goes to every manager.
    JsonDataManager& data = managers_.jsonDataManager;
    data.coreValuesManager = &hub;
    data.gameManager = &managers_.gameManager;
    data.welcomeScreenManager = &managers_.welcomeScreenManager;
    hub.jsonDataManager = &data;
    managers_.gameManager.coreValuesManager = &hub;
    initialized_ = true;
}

}  // namespace qm
