#include "app/GameSession.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <utility>

#include "app/report/ResidentMemory.h"
#include "app/report/RunReport.h"
#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SafeArea.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/loop/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/DataDirectoryLock.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/flow/LevelCurtain.h"
#include "game/levels/LocationsConfig.h"
#include "game/sequences/EssentialScenes.h"
#include "game/services/Advertising.h"

#ifndef QUILLMOOR_CONTENT_DIR
#define QUILLMOOR_CONTENT_DIR "content"
#endif

GameSession::GameSession(const CommandLine& cl) : cl_(cl), opener_(cl.open) {}

GameSession::~GameSession() {
  TearDownWorld();
}

void GameSession::TearDownWorld() {
  bot_.reset();
  // Static destruction at exit frees objects in no useful order; this destroys them root by
  // root with every component told first.
  engine::World::Get().Reset();
  // The module has left the network's notifications; nothing reaches the services any more.
  Modules::Advertising::Advertising::ResetStatics();
  if (adClock_) engine::Application::Get().RemoveSystem(adClock_.get());
  adClock_.reset();
  engine::sdk::AdSdk::SetInstance(nullptr);
  engine::sdk::ServiceM::SetInstance(nullptr);
  engine::sdk::ServiceA::SetInstance(nullptr);
}

void GameSession::StartServices() {
  auto mode = engine::sdk::ParseAdNetworkMode(cl_.ads).value_or(engine::sdk::AdNetworkMode::Fill);
  // Ads last as long in game time as they would in a window, however fast the frames run.
  ads_ = std::make_unique<engine::sdk::SimulatedAdSdk>(
      mode, engine::sdk::SimulatedAdSdk::ClockSource::Driven);
  adOverlay_ = std::make_unique<engine::sdk::AdOverlay>(*ads_);
  adClock_ = std::make_unique<engine::sdk::SimulatedAdClock>(*ads_);
  engine::Application::Get().AddSystem(adClock_.get());
  engine::sdk::AdSdk::SetInstance(ads_.get());
  // The store has made the data directory; without one, analytics stays in memory as well.
  std::string dir = engine::DataDirectory::Resolve(cl_.dataDir);
  std::string folder = dir.empty() ? "" : (std::filesystem::path(dir) / "analytics").string();
  serviceM_ = std::make_unique<engine::sdk::LocalServiceM>(
      folder.empty() ? "" : folder + "/service-m.jsonl");
  serviceA_ = std::make_unique<engine::sdk::LocalServiceA>(
      folder.empty() ? "" : folder + "/service-a.jsonl");
  engine::sdk::ServiceM::SetInstance(serviceM_.get());
  engine::sdk::ServiceA::SetInstance(serviceA_.get());
}

std::string GameSession::DefaultContentDir() {
  std::error_code ec;
  if (std::filesystem::is_directory("content", ec)) return "content";
  return QUILLMOOR_CONTENT_DIR;
}

bool GameSession::Start(std::string& error) {
  started_ = std::chrono::steady_clock::now();
  if (cl_.seed) engine::Random::InitState(*cl_.seed);
  engine::SafeArea::SetMaxAspect(kPlayAspect);
  engine::Resources::SetContentRoot(cl_.contentDir.empty() ? DefaultContentDir() : cl_.contentDir);
  // Progress that cannot reach the disk would be lost without a word: no run without a store.
  std::string storeError;
  std::string dir = engine::DataDirectory::Prepare(cl_.dataDir, storeError);
  if (dir.empty()) {
    error = "no data directory: " + storeError;
    return false;
  }
  // Held until the session ends: a second run on the directory is refused, not merged.
  dataDirLock_ = engine::DataDirectoryLock::Acquire(dir, error);
  if (!dataDirLock_) return false;
  auto store = engine::KeyValueStore::OpenInDataDirectory(cl_.dataDir, storeError);
  if (!store) {
    error = storeError;
    return false;
  }
  engine::DataDirectory::SetCurrent(std::filesystem::path(store->path()).parent_path().string());
  engine::KeyValueStore::SetCurrent(std::move(store));
  stats_.levelAtStart = PlayerInfoPrefs::LevelComplete().Value();
  PlayerInfoPrefs::ForceLimitedLaunches(cl_.limitedLaunches);
  if (!cl_.stage.empty() && !PinStage(error)) {
    engine::KeyValueStore::Current().Close();
    return false;
  }
  StartServices();
  opener_.Prepare();
  Quillmoor::EssentialScenes::Require();
  engine::ContentErrors sceneErrors;
  if (engine::SceneLoader::LoadScene(0, engine::LoadSceneMode::Single, sceneErrors) == nullptr) {
    error = sceneErrors.Summary();
    engine::KeyValueStore::Current().Close();
    return false;
  }
  if (cl_.autoplay) {
    bot_ = std::make_unique<AutoplayBot>();
    bot_->SetAdNetwork(ads_.get());
    bot_->SetSkipAfter(AutoplayBot::kSkipAfterLaunches);
    bot_->SetHomeEvery(AutoplayBot::kHomeEvery);
  }
  return true;
}

bool GameSession::PinStage(std::string& error) {
  // The loader reads this same shared asset when it composes a level.
  auto config = engine::Resources::Load<LocationsConfig>("LocationsConfig");
  if (!config) {
    error = "the locations config of " + engine::Resources::ContentRoot() + " does not load";
    return false;
  }
  auto holds = [&](const LocationPool& pool) {
    const auto& names = pool.Location();
    return std::find(names.begin(), names.end(), cl_.stage) != names.end();
  };
  const auto& pools = config->LocationsPools();
  if (std::none_of(pools.begin(), pools.end(), holds) && !holds(config->BonusLocations())) {
    error = "--stage: '" + cl_.stage + "' is no location of the locations config";
    return false;
  }
  config->PlayOnly(cl_.stage);
  return true;
}

void GameSession::BeforeFrame() {
  opener_.BeforeFrame();
  if (!bot_) return;
  bot_->BeforeFrame();
  if (bot_->planningMs() >= 0.0) stats_.planningMs.push_back(bot_->planningMs());
}

bool GameSession::Showing() const {
  // Two seconds of frames: a level that never builds still shows what there is.
  constexpr int kMostHiddenFrames = 120;
  return levelStood_ || hiddenFrames_ >= kMostHiddenFrames;
}

bool GameSession::StartSceneShowing() const {
  return engine::SceneManager::GetActiveScene().buildIndex() == 0;
}

void GameSession::UseFrameClock(const char* clock, double targetRate) {
  stats_.frameClock = clock;
  stats_.targetFrameRate = targetRate;
}

void GameSession::AfterFrame(int drawCalls) {
  engine::KeyValueStore::Current().RetryBlockedSave();
  ++stats_.frames;
  stats_.stars.Frame();
  if (stats_.frames == RunStats::kWarmupFrames)
    stats_.residentBytesAfterWarmup = ResidentMemory::Bytes();
  if (stats_.frames % RunStats::kSampleFrames == 0)
    stats_.residentBytesAtEnd = ResidentMemory::Bytes();
  // The curtain is down until the level is whole; the frame just drawn is as it left it.
  if (GameEvents::CurrentLevel() != nullptr && !LevelCurtain::AnyCovers()) levelStood_ = true;
  if (Showing())
    ++shownFrames_;
  else
    ++hiddenFrames_;
  if (drawCalls > stats_.maxDrawCalls) stats_.maxDrawCalls = drawCalls;
}

bool GameSession::Done() {
  if (engine::Application::Get().quitRequested()) return true;
  if (bot_ && stats_.stuckStage.empty()) {
    stats_.stuckStage = stages_.Overdue(engine::Time::time, cl_.stageBudget);
    if (!stats_.stuckStage.empty()) {
      std::fprintf(stderr,
                   "quillmoor: autoplay is stuck on stage '%s': it took more than %g seconds of "
                   "game time (--stage-budget)\n",
                   stats_.stuckStage.c_str(), cl_.stageBudget);
      return true;
    }
  }
  if (cl_.frames && shownFrames_ >= *cl_.frames) return true;
  if (cl_.seconds && engine::Time::time >= *cl_.seconds) return true;
  if (cl_.levels && stats_.levelsCompleted >= *cl_.levels) return true;
  return false;
}

int GameSession::Finish(int status) {
  // The reason was logged when the run gave up.
  if (status == 0 && engine::Application::Get().failed()) status = 1;
  // A run too short for a sample is measured before the world goes.
  if (stats_.residentBytesAtEnd < 0) stats_.residentBytesAtEnd = ResidentMemory::Bytes();
  if (bot_) {
    stats_.skipsPressed = bot_->skips();
    stats_.chestRoomsEntered = bot_->chestRoomsEntered();
    stats_.chestsOpened = bot_->chestsOpened();
    stats_.skinsBought = bot_->skinsBought();
  }
  // First, so that what components store as they go (the blocks counter) is in the save.
  TearDownWorld();
  // An orderly quit saves what the last frames changed and leaves it all in the database file.
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  if (!store.Close()) {
    // A failing save has told why in the log already (and in play, on the notice).
    if (!store.hadSaveProblem())
      std::fprintf(stderr, "quillmoor: the stored data could not be saved\n");
    if (status == 0) status = 1;
  }
  // A run whose progress was at risk is no success, even when a later save brought it all in.
  if (store.hadSaveProblem() && status == 0) status = 1;
  if (!stats_.stuckStage.empty() && status == 0) status = 3;
  stats_.gameSeconds = engine::Time::time;
  stats_.residentBytesPeak = ResidentMemory::PeakBytes();
  stats_.EndRun(engine::Time::time, !stats_.stuckStage.empty());
  stats_.slowestStage = stages_.slowestStage();
  stats_.slowestStageSeconds = stages_.slowestSeconds();
  if (ads_) {
    stats_.rewardedShown = ads_->rewardedShown();
    stats_.interstitialsShown = ads_->interstitialsShown();
    stats_.bannersShown = ads_->bannersShown();
  }
  stats_.levelAtEnd = PlayerInfoPrefs::LevelComplete().Value();
  stats_.limitedLaunches = PlayerInfoPrefs::LimitedLaunches();
  stats_.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  if (!cl_.report.empty()) {
    std::string error;
    if (!RunReport::Write(stats_, cl_.report, error)) {
      std::fprintf(stderr, "quillmoor: %s\n", error.c_str());
      if (status == 0) status = 1;
    }
  }
  return status;
}
