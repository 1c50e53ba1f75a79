#include "app/GameSession.h"

#include <cstdio>
#include <filesystem>

#include "app/RunReport.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/PlayerInfoPrefs.h"

#ifndef QUILLMOOR_CONTENT_DIR
#define QUILLMOOR_CONTENT_DIR "content"
#endif

GameSession::GameSession(const CommandLine& cl) : cl_(cl) {}

GameSession::~GameSession() {
  bot_.reset();
  // Static destruction at exit frees objects in no useful order; this destroys them root by
  // root with every component told first.
  engine::World::Get().Reset();
}

std::string GameSession::DefaultContentDir() {
  std::error_code ec;
  if (std::filesystem::is_directory("content", ec)) return "content";
  return QUILLMOOR_CONTENT_DIR;
}

bool GameSession::Start(std::string& error) {
  started_ = std::chrono::steady_clock::now();
  if (cl_.seed) engine::Random::InitState(*cl_.seed);
  engine::Resources::SetContentRoot(cl_.contentDir.empty() ? DefaultContentDir() : cl_.contentDir);
  engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInDataDirectory(cl_.dataDir));
  stats_.levelAtStart = PlayerInfoPrefs::LevelComplete().Value();
  if (engine::SceneLoader::LoadScene(0) == nullptr) {
    error = "the first scene of " + engine::Resources::ContentRoot() + " does not load";
    return false;
  }
  if (cl_.autoplay) bot_ = std::make_unique<AutoplayBot>();
  return true;
}

void GameSession::BeforeFrame() {
  if (bot_) bot_->BeforeFrame();
}

void GameSession::AfterFrame(int drawCalls) {
  ++stats_.frames;
  if (drawCalls > stats_.maxDrawCalls) stats_.maxDrawCalls = drawCalls;
}

bool GameSession::Done() const {
  if (engine::Application::Get().quitRequested()) return true;
  if (cl_.frames && stats_.frames >= *cl_.frames) return true;
  if (cl_.seconds && engine::Time::time >= *cl_.seconds) return true;
  if (cl_.levels && stats_.levelsCompleted >= *cl_.levels) return true;
  return false;
}

int GameSession::Finish(int status) {
  // The reason was logged when the run gave up.
  if (status == 0 && engine::Application::Get().failed()) status = 1;
  // An orderly quit saves what the last frames changed.
  if (!engine::KeyValueStore::Current().Save()) {
    std::fprintf(stderr, "quillmoor: the stored data could not be saved\n");
    if (status == 0) status = 1;
  }
  stats_.gameSeconds = engine::Time::time;
  stats_.levelAtEnd = PlayerInfoPrefs::LevelComplete().Value();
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
