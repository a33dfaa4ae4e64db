/*
 * Gathers by type the objects an app keeps between scenes, as borrowed pointers the caller checks
 * before use.
 */
#include "game/app_services.h"

#include "game/command_line.h"
#include "platform/app/persistent.h"
#include "shell/sound/audio_manager.h"

namespace qm {

AppServices AppServices::Find(const Persistent& persistents) {
    AppServices services;
    services.options = persistents.Find<CommandLine>();
    services.sound = persistents.Find<AudioManager>();
    return services;
}

}  // namespace qm
