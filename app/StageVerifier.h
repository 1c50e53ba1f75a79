#pragma once

#include <string>
#include <vector>

#include "app/DifficultyTable.h"

struct CommandLine;

// Proves the content winnable: the bot plays every location of every pool alone, in
// limited-launch mode with the location's own limit, a number of times with varied seeds, on
// a fresh in-memory store (the player's data is never touched). One line per location and a
// line of totals go to standard output; with --difficulty, then the table of each pool's
// difficulty.
class StageVerifier {
 public:
  struct Try {
    bool cleared = false;
    int launches = 0;
    std::string failure;  // why it was not cleared
  };
  struct Location {
    std::string name;
    int fromLevel = 1;  // played as a level of this number, so its theme is the one it ships with
    int launchLimit = 0;
    std::vector<Try> tries;
    // What the stage holds, as it starts: collectable boxes, game-ending boxes and obstacles.
    int boxes = 0;
    int endingBoxes = 0;
    int obstacles = 0;
    // --difficulty: the tries again with the limit lowered by 1, 2, ...
    std::vector<std::vector<Try>> tighter;
  };

  // The exit status: 0 when every try of every location cleared, 1 otherwise or when content
  // does not load.
  static int Run(const CommandLine& cl);

  // "name  cleared/tried  launches min/median/max of limit  try k: reason; ..."
  static std::string Line(const Location& location);

 private:
  // `lower`: launches taken off the stage's limit for this try.
  static Try Play(Location& location, unsigned long long seed, double budget, int lower = 0);
  // Prints the table of `pools` (their stage names set) with the figures of `locations`, and
  // writes its JSON when asked; 1 when that file cannot be written.
  static int WriteDifficulty(const CommandLine& cl, std::vector<DifficultyTable::Pool> pools,
                             const std::vector<Location>& locations);
};
