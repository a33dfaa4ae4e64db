#pragma once
// Minutes of play, counted across runs under the preference key "Minutes". Every minute it
// reports "playtime", and every localTimeMinutes minutes of the breakdown schedule it has the
// factories schedule tap breakdowns.
namespace qm {

class AppmetricaTimeTracking {
  public:
    // The lifetime minute count (read from "Minutes" when the scene starts).
    static inline int minutesInGame = 0;
};

}  // namespace qm
