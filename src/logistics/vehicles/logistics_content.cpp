// Reading the vehicle models and the fleet's settings. The only translation unit of these two
// files that includes the JSON library.
#include <fmt/format.h>

#include "logistics/trucks/logistics_settings.h"
#include "logistics/vehicles/vehicle_model.h"
#include "platform/content/content_loader.h"

namespace qm {
namespace {

struct ShapeName {
    std::string_view name;
    ShapeKind kind;
};
// The spellings a part's shape may have. Validation and LoadVehicleModels both search this table,
// while the error text lists the names by hand, so a new shape needs a row here and a word there.
constexpr ShapeName kShapes[] = {{"box", ShapeKind::Box},
                                 {"roof", ShapeKind::Roof},
                                 {"cylinder", ShapeKind::Cylinder},
                                 {"cone", ShapeKind::Cone}};

// NaN fails too, since both comparisons are then false.
bool IsUnit(float v) {
    return v >= 0 && v <= 1;
}

}  // namespace

void ValidateContent(const VehicleModel& model, const ContentCheck& check) {
    check.NotEmpty("name", model.name);
    check.Positive("halfExtents.x", model.halfExtents.x);
    check.Positive("halfExtents.y", model.halfExtents.y);
    check.Positive("density", model.density);
    // The upper limit is the body's whole length: halfExtents.y of 2 gives a limit of 4. The
    // Vehicle constructor then caps the rear strip at halfExtents.y, here 2.
    check.Range("backDepth", model.backDepth, 0.05f, 2 * model.halfExtents.y);
    check.Positive("checkingDelay", model.checkingDelay);
    check.Positive("rayLength", model.rayLength);
    check.Positive("stopTime", model.stopTime);
    // Zero is allowed and means no stop trigger: Vehicle builds one only for a length above 0.
    check.AtLeast("stopTriggerLength", model.stopTriggerLength, 0.0f);
    check.NotEmpty("parts", model.parts);
    for (std::size_t i = 0; i < model.parts.size(); ++i) {
        const VehiclePart& part = model.parts[i];
        const ContentCheck at = check.At("parts", i);
        bool known = false;
        for (const ShapeName& shape : kShapes)
            known = known || shape.name == part.shape;
        // An unknown name has to be reported here, because LoadVehicleModels passes over a name it
        // cannot match and leaves part.kind as it was.
        if (!known)
            at.Fail("shape", fmt::format("unknown shape '{}' (box, roof, cylinder or cone)", part.shape));
        at.Positive("size.x", part.size.x);
        at.Positive("size.y", part.size.y);
        at.Positive("size.z", part.size.z);
    }
}

// Vehicle holds a reference to its model, not a copy, so the returned models must stay in place
// for as long as vehicles built from them exist.
VehicleModelsSO LoadVehicleModels(const ContentFolder& folder) {
    VehicleModelsSO so = LoadRecord<VehicleModelsSO>(folder, kVehicleModelsFile);
    const ContentCheck check(ContentFolder::DisplayName(kVehicleModelsFile));
    check.NotEmpty("models", so.models);
    check.UniqueIds("models", so.models, &VehicleModel::name);
    // Turns each shape name into its enum value once, at load; the Vehicle constructor copies only
    // part.kind into the town shape and never reads the text.
    for (VehicleModel& model : so.models) {
        for (VehiclePart& part : model.parts) {
            for (const ShapeName& shape : kShapes) {
                if (shape.name == part.shape) part.kind = shape.kind;
            }
        }
    }
    return so;
}

void ValidateContent(const LogisticsSO& so, const ContentCheck& check) {
    check.NotEmpty("truckPoolTag", so.truckPoolTag);
    check.NotEmpty("backPoolTag", so.backPoolTag);
    check.Require(so.truckPoolTag != so.backPoolTag, "backPoolTag", "must differ from truckPoolTag");
    check.NotEmpty("truckModel", so.truckModel);
    check.NotEmpty("trailerModel", so.trailerModel);
    check.Positive("secondsForNextGarage", so.secondsForNextGarage);
    check.NotEmpty("vehicleMaterials", so.vehicleMaterials);
    for (std::size_t i = 0; i < so.vehicleMaterials.size(); ++i) {
        const Color& c = so.vehicleMaterials[i];
        check.Require(IsUnit(c.r) && IsUnit(c.g) && IsUnit(c.b) && IsUnit(c.a),
                      fmt::format("vehicleMaterials[{}]", i), "colour channels must be between 0 and 1");
    }
    for (std::size_t i = 0; i < so.infoBars.size(); ++i) {
        const LogisticsInfoBarSO& bar = so.infoBars[i];
        const ContentCheck at = check.At("infoBars", i);
        at.NotEmpty("descr", bar.descr);
        // Limits cut the values into one band more than there are limits: {10, 20} makes three
        // bands and needs three colours. Without limits, any number of colours passes.
        if (!bar.valueRanges.empty() && bar.colors.size() != bar.valueRanges.size() + 1) {
            at.Fail("colors", fmt::format("needs one colour more than valueRanges ({}), found {}",
                                          bar.valueRanges.size() + 1, bar.colors.size()));
        }
        for (std::size_t r = 1; r < bar.valueRanges.size(); ++r) {
            // Strictly rising: {10, 20, 20} fails at r = 2. The negated form also catches NaN,
            // which a plain <= would let through.
            if (!(bar.valueRanges[r] > bar.valueRanges[r - 1])) at.Fail("valueRanges", "must rise");
        }
    }
}

LogisticsSO LoadLogisticsSettings(const ContentFolder& folder) {
    return LoadRecord<LogisticsSO>(folder, kLogisticsFile);
}

}  // namespace qm
