#include "production/town_sites.h"

#include <algorithm>

#include "production/factories_manager.h"

namespace qm {

namespace {

const FactoryScript* SiteScript(const FactoriesManager& factories, const std::string& id) {
    const auto& all = factories.localFactories;
    const auto it =
        std::find_if(all.begin(), all.end(), [&id](const FactoryScript& f) { return f.mId == id; });
    return it == all.end() ? nullptr : &*it;
}

SiteModel ModelOf(const FactorySiteLook& look, const FactoryEntity* entity, SiteModel shown) {
    if (look.builtFactory) return SiteModel::Built;
    if (look.constructFac) return entity && entity->isBuilding ? SiteModel::Construction : SiteModel::ForSale;
    if (look.baseFac) return SiteModel::Locked;
    return shown;  // before the data is prepared the look is still blank
}

}  // namespace

void ShowFactorySites(const FactoriesManager& factories, const TownLayoutSO& layout, TownView& view,
                      TownSigns& signs, bool mayPointToNextPlot) {
    bool buildSignGiven = false;
    for (std::size_t i = 0; i < layout.factories.size(); ++i) {
        const FactoryScript* script = SiteScript(factories, layout.factories[i].id);
        if (!script) continue;  // the layout's sites and the catalogue's are checked to match
        const FactorySiteLook& look = script->look;
        const SiteModel model = ModelOf(look, script->factoryEntity, view.ShownSite(i));

        SiteSigns site = signs.Site(i);
        site.ring = look.buildCircleObj || look.contractCircleObj;
        if (look.buildCircleObj) {
            site.ringFill = look.buildCircleFill;
            site.ringColor = factories.orangeCircleColor;
        }
        site.level = look.requiredLvlText;
        site.levelText = look.requiredLvlLabel;
        // The next plot to build carries a sign, so a player sees where to go on.
        site.build = model == SiteModel::ForSale && !buildSignGiven && mayPointToNextPlot;
        buildSignGiven = buildSignGiven || site.build;
        if (model == SiteModel::ForSale || model == SiteModel::Locked) site.ring = false;
        view.ShowSite(i, model);
        signs.SetSite(i, site);
    }
}

}  // namespace qm
