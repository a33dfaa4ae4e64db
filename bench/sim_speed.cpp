// The same game at any speed: the late-game save (tests/fixtures/late_game) played headless
// with the same seed at x1, x10 and x100 for the same span of game time, nobody touching it.
// Prints money earned, boxes made and trucks sent at each speed, how far each is from x1, and
// how fast each simulated (game seconds per wall second). Exits 1 when a speed is more than
// 1 % from x1 on any of the three.
//
//     sim_speed [--minutes 60] [--seed 7]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fixtures/late_game.h"
#include "platform/log.h"

namespace qm {
namespace {

double PercentOff(double value, double reference) {
    return reference == 0 ? (value == 0 ? 0 : 100) : 100.0 * (value - reference) / reference;
}

int Run(int minutes, std::uint64_t seed) {
    log::SetConsoleLevel(log::Level::Error);
    const float scales[] = {1, 10, 100};
    testing::LateGame::Outcome reference;
    bool within = true;
    std::printf("speed  money earned    boxes   trucks   money    boxes    trucks   game s / wall s\n");
    for (float scale : scales) {
        testing::LateGame game(seed);
        if (!game.started) {
            std::fprintf(stderr, "the late-game save did not load\n");
            return 2;
        }
        const auto begin = std::chrono::steady_clock::now();
        const testing::LateGame::Outcome outcome = game.Play(scale, minutes * 60.0);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (scale == 1) reference = outcome;
        const double money = PercentOff(outcome.moneyEarned, reference.moneyEarned);
        const double boxes =
            PercentOff(static_cast<double>(outcome.boxes), static_cast<double>(reference.boxes));
        const double trucks =
            PercentOff(static_cast<double>(outcome.trucks), static_cast<double>(reference.trucks));
        within = within && std::fabs(money) <= 1 && std::fabs(boxes) <= 1 && std::fabs(trucks) <= 1;
        std::printf("x%-4g  %12.4g  %7ld  %7ld  %+6.2f%%  %+6.2f%%  %+6.2f%%  %10.0f\n", scale,
                    outcome.moneyEarned, outcome.boxes, outcome.trucks, money, boxes, trucks,
                    outcome.gameSeconds / wall);
    }
    std::printf("%s\n", within ? "every speed within 1 % of x1" : "a speed is more than 1 % from x1");
    return within ? 0 : 1;
}

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    int minutes = 60;
    std::uint64_t seed = 7;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--minutes") == 0) minutes = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--seed") == 0) seed = std::strtoull(argv[i + 1], nullptr, 10);
    }
    return qm::Run(minutes, seed);
}
