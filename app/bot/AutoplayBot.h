#pragma once

#include <memory>
#include <set>
#include <string>

#include "app/bot/LaunchPlanner.h"
#include "app/bot/LaunchSearch.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/core/AppScreen.h"

namespace engine::sdk {
class SimulatedAdSdk;
}
class BoxBehaviour;
class GameLocation;
class HoleLaunchInputUI;
class HoleMovementController;

// Plays the game through injected pointer input only, as a player would: presses the screens'
// buttons, wins a skin in the store whenever one can be paid for, opens chests in the chest
// room when it is offered, and on the field takes the launch its planner predicts to collect
// most without sending the hole over a game-ending box. Call BeforeFrame once before every
// frame.
class AutoplayBot {
 public:
  // Launches in a row without a box falling after which a stuck player would skip.
  static constexpr int kSkipAfterLaunches = 10;

  AutoplayBot() = default;
  explicit AutoplayBot(LaunchPlanner planner) : launchPlanner_(planner) {}

  void BeforeFrame();
  // The network whose ads the bot closes once their close button is up.
  void SetAdNetwork(engine::sdk::SimulatedAdSdk* ads) { ads_ = ads; }
  // After this many launches in a row that bring no box down on one stage, the bot presses the
  // skip button once it is there, as a stuck player would; 0 (the default) never skips, so a
  // stage counts as cleared only when the bot cleared it.
  void SetSkipAfter(int launches) { skipAfter_ = launches; }
  // Times the bot pressed the skip button.
  int skips() const { return skips_; }

  // Where to send the hole next: the nearest collectable box still on the location whose path
  // from `from` stays clear of game-ending boxes, else a point from which one is safe to
  // reach, else the nearest box. False when no collectable box is left on the field.
  static bool PickAim(const GameLocation& location, engine::Vector3 from, engine::Vector3& aim);
  // Whether a box is dropping through the pit under a hole at `hole`.
  static bool BoxInPit(const GameLocation& location, engine::Vector3 hole);
  static bool PathClear(const GameLocation& location, engine::Vector3 from, engine::Vector3 to);
  // The screen pixel at the centre of a named UI object, when it is there and active.
  static bool FindButton(const std::string& name, engine::Vector2& center);
  // Wall milliseconds the last BeforeFrame spent planning a launch; negative when it planned none.
  double planningMs() const { return planningMs_; }

 private:
  enum class Step { Idle, Pressed, Moved, Released };

  void PlayField();
  // Counts the launches on this stage since a box last fell; true when the skip is pressed.
  bool SkipWhenStuck(GameLocation& location, size_t standing);
  // The win screen: opens the gift and takes the multiplier while videos are there, then
  // goes on to the next level, the bonus level or past the chest room.
  void WinScreen();
  // The defeat screen: continues once per stage when a video can pay for it, else replays.
  void DefeatScreen();
  // Presses a button seen on this screen for the first time; false when it is not there or
  // was pressed already.
  bool PressOnce(const std::string& name);
  static bool VideoAvailable();
  // True while an ad covers the game; presses its close button when it has one.
  bool HandleAd();
  void PressButton(const std::string& name);
  void PressAt(engine::Vector2 center);
  // On the main screen: into the store when a skin there can be paid for.
  bool VisitStore();
  void PlayStore();
  // On the win screen: into the chest room when it is offered.
  bool EnterChestRoom();
  void PlayChestRoom();
  bool FindRig();
  void StartShot(engine::Vector2 launch);
  // Goes on with the launch search for one frame's work, and shoots once it has chosen.
  void ContinueSearch(double beganMs);
  void ContinueGesture();

  LaunchPlanner launchPlanner_;
  engine::sdk::SimulatedAdSdk* ads_ = nullptr;
  engine::Ref<HoleMovementController> hole_;
  engine::Ref<HoleLaunchInputUI> surface_;
  // Buttons pressed since the screen last changed.
  std::set<std::string> pressed_;
  AppScreen screen_{};
  engine::Ref<GameLocation> continuedAt_;
  Step step_ = Step::Idle;
  engine::Vector2 press_;
  engine::Vector2 release_;
  bool buttonGesture_ = false;
  int restFrames_ = 0;
  int waitFrames_ = 0;
  int stuckFrames_ = 0;
  int pitFrames_ = 0;
  int skipAfter_ = 0;
  int skips_ = 0;
  // The stage the launches are counted on, its collectable boxes standing at the last launch,
  // and the launches since one fell.
  engine::Ref<GameLocation> countedAt_;
  size_t standing_ = 0;
  int fruitless_ = 0;
  double planningMs_ = -1.0;
  // The launch being chosen, a frame's work at a time, and where.
  std::unique_ptr<LaunchSearch> search_;
  engine::Ref<GameLocation> searchAt_;
};
