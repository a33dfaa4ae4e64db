#pragma once
// The designers' market texts (content/office/market.json): the notes of the trends window
// and the advertising companies the marketing window lists. Every text is a localization key,
// checked against the English table when the file loads.
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/content_check.h"
#include "platform/json/record_fields.h"

namespace qm {

class ContentFolder;

inline constexpr std::string_view kMarketFile = "office/market.json";

// An advertising company. Shown as designed; no operation of the game buys one.
struct CompanySO {
    std::string companyId;
    std::string companyName;  // localization key
    std::string descr;        // localization key
    int cost = 0;
    int companyQuality = 0;
    int companyTime = 0;
    float extendTerm = 0;
};
QM_JSON_RECORD(CompanySO, companyId, companyName, descr, cost, companyQuality, companyTime, extendTerm)

// One line of the trends window: a picture and its text.
struct TrendNoteSO {
    std::string icon;  // art id
    std::string text;  // localization key
};
QM_JSON_RECORD(TrendNoteSO, icon, text)

struct MarketContentSO {
    std::vector<TrendNoteSO> trendNotes;
    std::vector<CompanySO> smallCompanies;
    std::vector<CompanySO> bigCompanies;
};
QM_JSON_RECORD(MarketContentSO, trendNotes, smallCompanies, bigCompanies)

void ValidateContent(const MarketContentSO& so, const ContentCheck& check);
MarketContentSO LoadMarketContent(const ContentFolder& folder);

}  // namespace qm
