#pragma once
// What the town shows on each factory site, from the site's look (which the factories
// manager keeps up to date): the model on the plot and the signs over it.
#include "shell/town/town_layout.h"
#include "shell/town/town_signs.h"
#include "shell/town/town_view.h"

namespace qm {

class FactoriesManager;

// Shows every site of `layout` in the town. The next plot for sale carries a build sign
// when `mayPointToNextPlot` (not while a window or a hint has the screen).
void ShowFactorySites(const FactoriesManager& factories, const TownLayoutSO& layout, TownView& view,
                      TownSigns& signs, bool mayPointToNextPlot);

}  // namespace qm
