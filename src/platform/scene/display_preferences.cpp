/*
 * Keeps one process-wide set of preferences, created with its defaults on first use.
 */
#include "platform/scene/display_preferences.h"

namespace qm {
namespace {

DisplayPreferences& Storage() {
    static DisplayPreferences preferences;
    return preferences;
}

}  // namespace

// The returned reference also shows values set later.
const DisplayPreferences& DisplayPreferences::Current() {
    return Storage();
}

void DisplayPreferences::SetCurrent(const DisplayPreferences& preferences) {
    Storage() = preferences;
}

}  // namespace qm
