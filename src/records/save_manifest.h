#pragma once
// What a save knows about itself, written in the same transaction as the records
// ("save-manifest.json"): the migrations its records have had. Kept with the save rather than
// in the settings, so that lost, damaged or erased settings never make a migration run twice.
#include <string>
#include <vector>

#include "platform/json/record_fields.h"

namespace qm {

struct SaveManifest {
    std::vector<std::string> migrations;  // the names of the migrations applied, in order
};
QM_JSON_RECORD(SaveManifest, migrations)

}  // namespace qm
