/*
 * Reads the floating amount's two offset ranges from JSON and rejects a range whose lower bound x
 * lies above its upper bound y; equal bounds pass.
 */
#include "production/factory_ui/factory_icons_so.h"

#include "platform/content/content_loader.h"

namespace qm {

QM_JSON_RECORD(FactoryIconsSO, rangeX, rangeY)

void ValidateContent(const FactoryIconsSO& so, const ContentCheck& check) {
    check.Require(so.rangeX.x <= so.rangeX.y, "rangeX", "x must not exceed y");
    check.Require(so.rangeY.x <= so.rangeY.y, "rangeY", "x must not exceed y");
}

FactoryIconsSO LoadFactoryIcons(const ContentFolder& folder) {
    return LoadRecord<FactoryIconsSO>(folder, "ui/factory_icons.json");
}

}  // namespace qm
