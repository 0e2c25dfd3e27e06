// The status of a run as one JSON object, printed by the executable as "status {json}" at the
// end of every headless run, for scripts to read. Its keys are stable (README, flags):
//   loaded           whether the saved game was loaded (without it the game's keys hold
//                    their defaults)
//   seconds          simulated seconds run; unixTime: the game clock's Unix time at the end
//   gold, accumulatedGold   exact decimal texts
//   gems, level      numbers; bricks: the building materials' text
//   island, maxIsland        the current and the highest island reached
//   house, buildIndex, blocks   the house under construction, its build index and block count
//   nextStepCost     the gold the next build step asks ("" when none is open)
//   housesFinished, finishedHouses   how many houses are finished, and their ids
//   board            {"tokens": {"<token id>": count}, "boxes": n, "empty": n}
//   workers          board workers on the island
//   income, incomeShown   the gold per second (exact) and the top bar's text of it
//   tutorial         the tutorial modules done
//   autoPlay         {"on", "actions", "stalls", "longestIdle", "offlineCollected"}
#pragma once

#include <string>

namespace engine {
class Time;
}

namespace hx {

class RunStatus {
  public:
    // The status of the game now, with the run's time.
    static std::string Json(const engine::Time& iTime);
};

}  // namespace hx
