#pragma once
// Vehicle models as the designers author them (content/town/vehicles.json): the footprint of
// the body and where its colliders sit, the look-ahead settings and the low-poly look. Every
// pooled copy of a vehicle is made from one model.
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/record_fields.h"
#include "platform/math.h"
#include "platform/render/town_model.h"

namespace qm {

class ContentCheck;
class ContentFolder;

// One low-poly piece of a vehicle's look, placed in the body's frame: x to the right, y up,
// z forward, from the centre of the body's footprint.
struct VehiclePart {
    std::string shape = "box";  // "box", "roof", "cylinder", "cone"
    Vec3 offset;
    Vec3 size{1, 1, 1};
    bool painted = false;  // takes the vehicle's paint; otherwise `color`
    Color color = Color::White();
    ShapeKind kind = ShapeKind::Box;  // resolved from `shape` when the models load
    static constexpr const char* kOptionalFields[] = {"painted", "color"};
};
QM_JSON_RECORD(VehiclePart, shape, offset, size, painted, color)

struct VehicleModel {
    std::string name;        // "truck/cab", "cars/sedan" (the cars balance names its meshes so)
    Vec2 halfExtents{1, 2};  // footprint: half width, half length
    float density = 1;       // cabs heavier than trailers, so a trailer never holds its cab back
    float backDepth = 0.4f;  // depth of the "VehicleBack" strip at the rear
    bool hasRayOrigin = true;
    float checkingDelay = 0.1f;  // seconds between two looks ahead
    float rayLength = 7;
    float stopTime = 0.6f;        // seconds a braking or a speeding up takes
    float stopTriggerLength = 0;  // a stop trigger in front of the body; none when 0
    Vec2 trailerPoint;            // trucks: the trailer's centre, in the cab's frame (x right, y forward)
    Vec2 hingePoint;              // trucks: where the hinge pins the trailer, in the cab's frame
    Color defaultPaint{0.8f, 0.2f, 0.2f, 1};
    std::vector<VehiclePart> parts;
    static constexpr const char* kOptionalFields[] = {"trailerPoint", "hingePoint", "stopTriggerLength"};
};
QM_JSON_RECORD(VehicleModel, name, halfExtents, density, backDepth, hasRayOrigin, checkingDelay, rayLength,
               stopTime, stopTriggerLength, trailerPoint, hingePoint, defaultPaint, parts)

struct VehicleModelsSO {
    std::vector<VehicleModel> models;
    const VehicleModel* Find(std::string_view name) const {
        for (const VehicleModel& model : models) {
            if (model.name == name) return &model;
        }
        return nullptr;
    }
};
QM_JSON_RECORD(VehicleModelsSO, models)

inline constexpr std::string_view kVehicleModelsFile = "town/vehicles.json";

void ValidateContent(const VehicleModel& model, const ContentCheck& check);
// Reads content/town/vehicles.json strictly and checks it.
VehicleModelsSO LoadVehicleModels(const ContentFolder& folder);

}  // namespace qm
