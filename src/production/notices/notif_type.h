#pragma once
// The kinds of event notice. Only the new-factory and full-storage notices have a flow that
// shows them; a tap on a broken-tap notice would still find its factory.
#include <string>

namespace qm {

enum class NotifType {
    CompletedContract = 0,
    FactoryOverload = 1,     // a tap is broken
    FactoryOverstorage = 2,  // a storage is full and its factory waits for a truck
    NewContracts = 3,
    NewFactory = 4,  // a factory can be built
    CompletedResearch = 5,
};

inline constexpr int kNotifTypeCount = 6;

// "NewFactory"; a value outside the table as its number.
std::string NotifTypeName(NotifType type);

}  // namespace qm
