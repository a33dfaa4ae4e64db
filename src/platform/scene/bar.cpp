/*
 * Clamps a value and shows it as an image's fill amount; a value set before attachment is kept for
 * OnAttach to apply.
 */
#include "platform/scene/bar.h"

#include <algorithm>

#include "platform/scene/image.h"
#include "platform/scene/node.h"

namespace qm {

void Bar::SetValue(float value) {
    value_ = value > 0 ? std::min(value, 1.0f) : 0.0f;  // NaN shows as empty
    if (!IsAttached()) return;
    Node& node = GetNode();
    Node* fill = node.FindDescendant("Fill");
    Image* image = fill && fill->GetImage() ? fill->GetImage() : node.GetImage();
    if (!image) return;
    // A fill method already chosen is kept; only None becomes a left-to-right bar.
    if (image->Fill() == FillMethod::None) image->SetFill(FillMethod::Horizontal, FillOrigin::Left);
    image->SetFillAmount(value_);
}

}  // namespace qm
