#pragma once
// Designer values of the icons over the sites (content/ui/factory_icons.json).
#include "platform/math.h"

namespace qm {

class ContentFolder;

struct FactoryIconsSO {
    Vec2 rangeX{-60, 60};     // horizontal offset of a floating amount from the ring
    Vec2 rangeY{-150, -110};  // its height above the ring (canvas units, up is negative)
};

// Reads and checks content/ui/factory_icons.json; a fault throws ContentError.
FactoryIconsSO LoadFactoryIcons(const ContentFolder& folder);

}  // namespace qm
