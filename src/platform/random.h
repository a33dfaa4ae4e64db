#pragma once
// The game's one seeded random source. Every draw in the game goes through it, so a run
// with the same seed, content, saves and input replays exactly.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace qm {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // Whole number in [min, max): never yields max. Returns min when the range is empty.
    int Range(int min, int max);
    // Fractional number uniform in [min, max], both bounds included.
    float Range(float min, float max);
    double Range(double min, double max);

    // Fisher-Yates, every permutation equally likely.
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = static_cast<std::size_t>(Range(0, static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::mt19937_64 engine_;
};

struct ChanceRoll {
    // True when a whole number drawn uniformly from 0 to 99 is below `chance`.
    static bool Fortune(int chance, Random& random) { return random.Range(0, 100) < chance; }
};

}  // namespace qm
