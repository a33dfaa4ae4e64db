#include "game/app_services.h"

#include "game/command_line.h"
#include "platform/app/persistent.h"

namespace qm {

AppServices AppServices::Find(const Persistent& persistents) {
    AppServices services;
    services.options = persistents.Find<CommandLine>();
    return services;
}

}  // namespace qm
