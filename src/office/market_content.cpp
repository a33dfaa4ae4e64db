/*
 * Loads the market texts and checks them, so that a wrong key, id, number or picture is reported
 * against its field. ValidateContent covers what the record and the localization table can tell;
 * LoadMarketContent adds the check that needs the content folder.
 */
#include "office/market_content.h"

#include <fmt/format.h>

#include "platform/content/art_catalogue.h"
#include "platform/content/content_folder.h"
#include "platform/content/content_loader.h"
#include "platform/text/localization.h"

namespace qm {
namespace {

void KnownText(const ContentCheck& check, std::string_view field, const std::string& key) {
    check.NotEmpty(field, key);
    check.Require(L::HasKey(key), field, fmt::format("no text '{}' in content/localization/en.json", key));
}

// Checks one list by itself: it must have entries, and no id may occur twice in it. Ids shared
// between the two lists are left to ValidateContent.
void CheckCompanies(const ContentCheck& check, std::string_view field, const std::vector<CompanySO>& list) {
    check.NotEmpty(field, list);
    check.UniqueIds(field, list, &CompanySO::companyId);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Narrows the check to one entry, so a failure names the list and the index as well as the
        // field.
        const ContentCheck at = check.At(field, i);
        const CompanySO& c = list[i];
        at.NotEmpty("companyId", c.companyId);
        KnownText(at, "companyName", c.companyName);
        KnownText(at, "descr", c.descr);
        at.AtLeast("cost", c.cost, 0);
        at.Range("companyQuality", c.companyQuality, 0, 5);
        at.AtLeast("companyTime", c.companyTime, 0);
        at.AtLeast("extendTerm", c.extendTerm, 0.0f);
    }
}

}  // namespace

void ValidateContent(const MarketContentSO& so, const ContentCheck& check) {
    check.NotEmpty("trendNotes", so.trendNotes);
    for (std::size_t i = 0; i < so.trendNotes.size(); ++i) {
        const ContentCheck at = check.At("trendNotes", i);
        at.NotEmpty("icon", so.trendNotes[i].icon);
        KnownText(at, "text", so.trendNotes[i].text);
    }
    CheckCompanies(check, "smallCompanies", so.smallCompanies);
    CheckCompanies(check, "bigCompanies", so.bigCompanies);
    // One id names one company across both lists.
    for (const CompanySO& small : so.smallCompanies) {
        // UniqueIds sees one list at a time, so each small company is compared with each big one
        // here. The failure is reported on the big company's entry.
        for (std::size_t i = 0; i < so.bigCompanies.size(); ++i) {
            if (so.bigCompanies[i].companyId == small.companyId)
                check.At("bigCompanies", i).Fail("companyId", fmt::format("'{}' is a small company too", small.companyId));
        }
    }
}

MarketContentSO LoadMarketContent(const ContentFolder& folder) {
    MarketContentSO so = LoadRecord<MarketContentSO>(folder, kMarketFile);
    // ValidateContent gets no folder and can only require that an icon is named; whether the
    // picture exists is tested here against the art catalogue.
    const ArtCatalogue art(folder.PathOf("art"));
    const ContentCheck check(ContentFolder::DisplayName(kMarketFile));
    for (std::size_t i = 0; i < so.trendNotes.size(); ++i) {
        const std::string& icon = so.trendNotes[i].icon;
        check.At("trendNotes", i).Require(art.Has(icon), "icon", fmt::format("no picture '{}' in content/art", icon));
    }
    return so;
}

}  // namespace qm
