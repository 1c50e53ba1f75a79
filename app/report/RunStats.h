#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/report/PresentIntervals.h"
#include "app/report/StarLedger.h"
#include "engine/core/Event.h"

class BoxBehaviour;
class GameLevel;
class GameLocation;

// Counts what happens in a run, from the game's own events.
class RunStats {
 public:
  // One stage played: a stage played again (a retry) has an entry per attempt, while a stage
  // continued after a failure stays one entry, which ends as the continued play ends.
  struct Stage {
    std::string name;  // its template
    // "complete", "failed", "stuck" (autoplay gave up on it) or "unfinished" (the run ended).
    std::string outcome = "unfinished";
    int launches = 0;
    int boxesFallen = 0;
    int continues = 0;
    double started = 0.0;  // game time
    double seconds = 0.0;
  };

  RunStats();
  ~RunStats();
  RunStats(const RunStats&) = delete;
  RunStats& operator=(const RunStats&) = delete;

  int levelsCompleted = 0;
  int stagesCompleted = 0;
  // Failures, a stage's failures before a continue included.
  int stagesFailed = 0;
  // Failures with no launch left.
  int stagesOutOfLaunches = 0;
  // Times autoplay pressed the skip button (a stage it skipped counts as completed).
  int skipsPressed = 0;
  // Under autoplay: chest rooms entered, chests opened in them and skins won in the store.
  int chestRoomsEntered = 0;
  int chestsOpened = 0;
  int skinsBought = 0;
  // The stage autoplay gave up on (its template name), empty when none.
  std::string stuckStage;
  // The completed stage that took the most game time, and that time.
  std::string slowestStage;
  double slowestStageSeconds = 0.0;
  // Whether the run played with the launch limit on.
  bool limitedLaunches = false;
  int boxesFallen = 0;
  int launches = 0;
  std::vector<Stage> stages;
  int frames = 0;
  double gameSeconds = 0.0;
  double wallSeconds = 0.0;
  int maxDrawCalls = -1;  // -1 when nothing was drawn
  // How frames advance the game: "real" (wall time, in a window) or "virtual" (the fixed
  // virtual frame time: headless and offscreen runs, reproducible).
  std::string frameClock = "virtual";
  // In a window: the intervals between presented frames, and the rate aimed for.
  PresentIntervals presented;
  double targetFrameRate = 0;
  // Resident memory once the first kWarmupFrames frames have run (-1 before), at the last of
  // the samples taken every kSampleFrames frames while the game runs (so the figure is the
  // game's, not what the teardown left), and the process's peak.
  static constexpr int kWarmupFrames = 500;
  static constexpr int kSampleFrames = 60;
  int64_t residentBytesAfterWarmup = -1;
  int64_t residentBytesAtEnd = -1;
  int64_t residentBytesPeak = -1;
  // Regular levels the player had completed when the run began and when it ended.
  int levelAtStart = 0;
  int levelAtEnd = 0;
  // Analytics events sent, by name; ads the network put on screen, by kind.
  std::map<std::string, int> analyticsEvents;
  // Wall milliseconds of planning in each frame in which the bot planned a launch.
  std::vector<double> planningMs;
  int rewardedShown = 0;
  int interstitialsShown = 0;
  int bannersShown = 0;
  StarLedger stars;

  // Closes the stage under way at game time `now`, as stuck when `stuck`, else unfinished.
  void EndRun(double now, bool stuck);

 private:
  void LevelComplete(const std::shared_ptr<GameLevel>& level);
  void LocationStarted(GameLocation* const& location);
  void LocationComplete(GameLocation* const& location);
  // The stage under way ends with `outcome`.
  void EndStage(const char* outcome, double now);
  void LocationFailed(GameLocation* const& location);
  // The failed stage plays on in its entry.
  void LocationContinued(GameLocation* const& location);
  void BoxFell(GameLocation* const& location, BoxBehaviour* const& box);
  void HoleLaunched();
  void AnalyticsEvent(const std::string& name);

  bool stageOpen_ = false;
};
