/*
 * Turns the notices file into checked records. The ValidateContent overloads judge a record by
 * itself and the entries against each other, while LoadNotifs adds the one check that needs the
 * content folder: that each sprite has a picture. The kind names made here serve the error texts
 * and also the notices on screen.
 */
#include "production/notices/notifs_content.h"

#include <fmt/format.h>

#include "platform/content/art_catalogue.h"
#include "platform/content/content_error.h"
#include "platform/content/content_folder.h"
#include "platform/content/content_loader.h"

namespace qm {

// The names double as node names and as the tail of the caption keys, so changing one also changes
// the text looked up.
std::string NotifTypeName(NotifType type) {
    switch (type) {
        case NotifType::CompletedContract: return "CompletedContract";
        case NotifType::FactoryOverload: return "FactoryOverload";
        case NotifType::FactoryOverstorage: return "FactoryOverstorage";
        case NotifType::NewContracts: return "NewContracts";
        case NotifType::NewFactory: return "NewFactory";
        case NotifType::CompletedResearch: return "CompletedResearch";
    }
    // Reached when a stored number was cast to no listed kind: 9 gives "9".
    return std::to_string(static_cast<int>(type));
}

// The range 0 to 5 matters beyond naming: the manager indexes its kept icons by this number.
void ValidateContent(const NotifSO& so, const ContentCheck& check) {
    check.Range("notifType", so.notifType, 0, kNotifTypeCount - 1);
    check.NotEmpty("sprite", so.sprite);
    check.Require(ArtCatalogue::IsPlainId(so.sprite), "sprite", "must be a plain art id");
}

void ValidateContent(const NotifsSO& so, const ContentCheck& check) {
    // One icon per kind is shown, so a second entry could never be told apart.
    for (std::size_t i = 0; i < so.availableNotifs.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // With kinds 4, 2, 4 the entry at index 2 is reported against index 0.
            if (so.availableNotifs[j].notifType == so.availableNotifs[i].notifType) {
                check.At("availableNotifs", i)
                    .Fail("notifType", fmt::format("{} has an entry already (availableNotifs[{}])",
                                                   NotifTypeName(so.availableNotifs[i].Type()), j));
            }
        }
    }
}

NotifsSO LoadNotifs(const ContentFolder& folder) {
    NotifsSO so = LoadRecord<NotifsSO>(folder, kNotifsFile);
    const ArtCatalogue art(folder.PathOf("art"));
    for (std::size_t i = 0; i < so.availableNotifs.size(); ++i) {
        const NotifSO& notif = so.availableNotifs[i];
        if (!art.Has(notif.sprite)) {
            ContentCheck(ContentFolder::DisplayName(kNotifsFile))
                .At("availableNotifs", i)
                .Fail("sprite", fmt::format("no picture '{}' in content/art", notif.sprite));
        }
    }
    return so;
}

}  // namespace qm
