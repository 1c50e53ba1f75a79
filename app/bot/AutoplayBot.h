#pragma once

#include <memory>
#include <set>
#include <string>

#include "app/bot/FieldSnapshot.h"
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

// Plays the game through injected pointer input, as a player would: presses the screens'
// buttons, wins a skin in the store whenever one can be paid for, opens chests in the chest
// room when it is offered, now and then goes back to the main screen from the win screen (the
// one step not done by pointer: the game's back-to-home action), and on the field takes the launch
// its planner predicts to collect most without sending the hole over a game-ending box, going for
// keys and stars where that is safe. Call BeforeFrame once before every frame.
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
  // Whether the planner is told of keys and stars (on by default). With launches limited it
  // goes for them only while the stage's launches left are plenty for the boxes still standing.
  void SetChaseBonuses(bool chase) { chaseBonuses_ = chase; }
  // Every this many wins the bot leaves the win screen for the main screen, where it visits
  // the store when a skin there can be paid for; 0 never does.
  void SetHomeEvery(int wins) { homeEvery_ = wins; }
  static constexpr int kHomeEvery = 5;
  // What the run reached beyond the field: chest rooms entered, chests opened in them, and
  // skins won in the store (each seen in the game's state, not counted from presses).
  int chestRoomsEntered() const { return chestRooms_; }
  int chestsOpened() const { return chestsOpened_; }
  int skinsBought() const { return skinsBought_; }

  // Where to send the hole next: the nearest collectable box still on the location whose path
  // from `from` stays clear of game-ending boxes, else a point from which one is safe to
  // reach, else the nearest box. False when no collectable box is left on the field.
  static bool PickAim(const GameLocation& location, engine::Vector3 from, engine::Vector3& aim);
  // Whether a box is dropping through the pit under a hole at `hole`.
  static bool BoxInPit(const GameLocation& location, engine::Vector3 hole);
  static bool PathClear(const GameLocation& location, engine::Vector3 from, engine::Vector3 to);
  // With launches limited: whether `left` launches leave some for a key or a star, after `used`
  // launches have brought down all but `standing` of the stage's `goal` boxes.
  static bool LaunchesToSpare(int left, int used, int goal, int standing);
  // The screen pixel at the centre of a named UI object, when it is there and active.
  static bool FindButton(const std::string& name, engine::Vector2& center);
  // Wall milliseconds the last BeforeFrame spent planning a launch; negative when it planned none.
  double planningMs() const { return planningMs_; }

 private:
  enum class Step { Idle, Pressed, Moved, Released };

  void PlayField();
  // Counts the launches on this stage since a box last fell; true when the skip is pressed.
  bool SkipWhenStuck(GameLocation& location, size_t standing);
  // Whether this launch may go for the field's keys and stars.
  bool MayChase(GameLocation& location, const FieldSnapshot& field);
  // Counts chests opened and skins won since the last look, in the screen's own state.
  void CountChests();
  void CountSkins();
  // The win screen: opens the gift and takes the multiplier while videos are there, then
  // goes on to the next level, the bonus level or past the chest room.
  void WinScreen();
  // Takes the home action once every homeEvery_ wins where play goes on to an ordinary level.
  bool GoHome();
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
  bool chaseBonuses_ = true;
  int homeEvery_ = 0;
  int winsSinceHome_ = 0;
  // The stage bonuses are chased on, the bonuses left when the last launch went for one, and
  // the launches that went for one and took nothing: after a few the bot leaves them be.
  engine::Ref<GameLocation> chasedAt_;
  size_t bonusesAtChase_ = 0;
  bool chasing_ = false;
  int chaseMisses_ = 0;
  int chestRooms_ = 0;
  int chestsOpened_ = 0;
  int chestsSeenOpen_ = 0;
  int skinsBought_ = 0;
  int skinsSeenLocked_ = -1;
  // The launch being chosen, a frame's work at a time, and where.
  std::unique_ptr<LaunchSearch> search_;
  engine::Ref<GameLocation> searchAt_;
};
