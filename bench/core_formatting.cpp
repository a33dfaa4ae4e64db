// The money and timer texts are rebuilt for many labels every time the wallet changes, and the
// income estimate runs for every reward: both should stay far below a frame's budget.
#include <benchmark/benchmark.h>

#include "core/core_values_manager.h"
#include "core/formatting.h"
#include "core/game_manager.h"
#include "platform/datetime.h"

namespace qm {
namespace {

void BM_FormatPrice(benchmark::State& state) {
    double amounts[] = {0, 5, 42, 150, 1234, 999999, 2.5e9, 7.7e17, 3.3e31};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GeneralManager::FormatPrice(amounts[i++ % std::size(amounts)]));
    }
}
BENCHMARK(BM_FormatPrice);

void BM_FormatFactoryTimer(benchmark::State& state) {
    float seconds[] = {5, 125, 3900, 90000};
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatFactoryTimer(seconds[i++ % std::size(seconds)]));
}
BENCHMARK(BM_FormatFactoryTimer);

void BM_GetSecEarnings(benchmark::State& state) {
    ManualClock clock;
    CoreValuesManager hub;
    GameManager game(clock);
    game.coreValuesManager = &hub;
    for (int f = 0; f < 8; ++f) {
        FactoryEntity factory;
        factory.isBought = true;
        factory.tapEntities.resize(3);
        for (auto& tap : factory.tapEntities)
            tap.isBought = true;
        factory.drinkEntity.drinkPrice = 10.0 * (f + 1);
        factory.fillingTime = 3;
        factory.drinkPriceCoef = 1.5f;
        factory.drinkPriceBoxCoef = 2;
        hub.factoryEntities.push_back(factory);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(game.GetSecEarnings());
}
BENCHMARK(BM_GetSecEarnings);

}  // namespace
}  // namespace qm
