#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/ScreenOpener.h"
#include "app/bot/AutoplayBot.h"
#include "app/report/PlayLog.h"
#include "app/report/RunStats.h"
#include "app/report/StageClock.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/LocalServiceA.h"
#include "engine/sdk/LocalServiceM.h"
#include "engine/sdk/SimulatedAdClock.h"
#include "engine/sdk/SimulatedAdSdk.h"
#include "engine/store/DataDirectoryLock.h"

// One run of the game as the command line asks for it: content and stored data opened, the
// first scene loaded, the bot (if asked) driving input, the limits watched, and at the end the
// stored data saved and the report written.
class GameSession {
 public:
  // The game is laid out for a portrait screen: a wider window shows it pillarboxed at this
  // width over height, the field and every control whole.
  static constexpr float kPlayAspect = 9.0f / 16.0f;

  explicit GameSession(const CommandLine& cl);
  // Tears the world down in order while everything it uses is still alive, then takes the ad
  // network and the analytics services out of use.
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // False, with one line in `error`, when the first scene cannot be loaded or --stage names
  // no location.
  bool Start(std::string& error);
  void BeforeFrame();
  // `drawCalls` is the frame's count when it was drawn, else -1.
  void AfterFrame(int drawCalls);
  // A window's frame clock ("real" or "virtual"), its target rate, and each presented frame
  // (steady-clock seconds).
  void UseFrameClock(const char* clock, double targetRate);
  void Presented(double seconds) { stats_.presented.Presented(seconds); }
  // A limit is reached, a quit was asked for, or autoplay is stuck on a stage. --frames counts
  // frames shown.
  bool Done();
  // Whether the frame just run is worth showing: the first level has stood on screen, whole
  // and uncovered, or its build has taken so long that something must show.
  bool Showing() const;
  // The first scene of the build (the loading scene, which may wait for the player) is the
  // active one: a window shows it, though its frames do not count as shown.
  bool StartSceneShowing() const;
  // Tears the world down, saves, writes the report; the exit status, given the run's own (3 when a
  // stage was stuck).
  int Finish(int status);

  const RunStats& stats() const { return stats_; }
  // The simulated ad network's overlay, to be drawn by a window's renderer.
  engine::sdk::AdOverlay* adOverlay() { return adOverlay_.get(); }

  // Where content lives when the command line does not say.
  static std::string DefaultContentDir();

 private:
  void StartServices();
  // --stage: every level is that one location; false with the reason when it is none.
  bool PinStage(std::string& error);
  void TearDownWorld();

  const CommandLine& cl_;
  std::unique_ptr<engine::DataDirectoryLock> dataDirLock_;
  std::unique_ptr<engine::sdk::SimulatedAdSdk> ads_;
  std::unique_ptr<engine::sdk::AdOverlay> adOverlay_;
  std::unique_ptr<engine::sdk::SimulatedAdClock> adClock_;
  ScreenOpener opener_;
  std::unique_ptr<engine::sdk::LocalServiceM> serviceM_;
  std::unique_ptr<engine::sdk::LocalServiceA> serviceA_;
  RunStats stats_;
  PlayLog playLog_;
  StageClock stages_;
  std::unique_ptr<AutoplayBot> bot_;
  std::chrono::steady_clock::time_point started_;
  int hiddenFrames_ = 0;
  int shownFrames_ = 0;
  bool levelStood_ = false;
};
