#pragma once
// The designers' notices (content/notices/notices.json): the picture of each kind of notice.
// A kind without an entry is never shown (asking for it logs a warning).
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_check.h"
#include "platform/json/record_fields.h"
#include "production/notices/notif_type.h"

namespace qm {

class ContentFolder;

inline constexpr std::string_view kNotifsFile = "notices/notices.json";

struct NotifSO {
    std::string sprite;  // art id of the icon
    int notifType = 0;   // NotifType, as stored

    NotifType Type() const { return static_cast<NotifType>(notifType); }
};
QM_JSON_RECORD(NotifSO, sprite, notifType)

struct NotifsSO {
    std::vector<NotifSO> availableNotifs;
};
QM_JSON_RECORD(NotifsSO, availableNotifs)

void ValidateContent(const NotifSO& so, const ContentCheck& check);
void ValidateContent(const NotifsSO& so, const ContentCheck& check);

// Loads and checks the notices: known kinds, one entry each, a picture that exists in the art
// folder. Throws ContentError naming the field.
NotifsSO LoadNotifs(const ContentFolder& folder);

}  // namespace qm
