#include "game/initializer.h"

#include "core/core_values_manager.h"
#include "core/game_manager.h"
#include "persistence/json_data_manager.h"
#include "platform/log.h"

namespace qm {

void Initializer::Start(CoreValuesManager& hub) {
    // Loaded art and sounds are released by their owners when a scene goes, so there is
    // nothing left over to release here before the data is prepared.
    if (prepareData) {
        prepareData();
        if (!initialized_) {
            log::Error("Data preparation did not wire the managers; wiring them now");
            InitializeAll(hub);
        }
        return;
    }
    InitializeAll(hub);
    if (managers_.gameManager) managers_.gameManager->PrepareGeneral();
}

void Initializer::InitializeAll(CoreValuesManager& hub) {
    if (initialized_) {
        log::Warning("InitializeAll called twice; the managers stay wired as they are");
        return;
    }
    // The persistence manager gets its references first, then the hub goes to every manager.
    if (JsonDataManager* data = managers_.jsonDataManager) {
        data->coreValuesManager = &hub;
        data->gameManager = managers_.gameManager;
        data->welcomeScreenManager = managers_.welcomeScreenManager;
        hub.jsonDataManager = data;
    }
    if (managers_.gameManager) managers_.gameManager->coreValuesManager = &hub;
    initialized_ = true;
}

}  // namespace qm
