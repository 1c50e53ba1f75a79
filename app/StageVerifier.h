#pragma once

#include <string>
#include <vector>

struct CommandLine;

// Proves the content winnable: the bot plays every location of every pool alone, in
// limited-launch mode with the location's own limit, a number of times with varied seeds, on
// a fresh in-memory store (the player's data is never touched). One line per location and a
// line of totals go to standard output.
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
  };

  // The exit status: 0 when every try of every location cleared, 1 otherwise or when content
  // does not load.
  static int Run(const CommandLine& cl);

  // "name  cleared/tried  launches min/median/max of limit  try k: reason; ..."
  static std::string Line(const Location& location);

 private:
  static Try Play(Location& location, unsigned long long seed, double budget);
};
