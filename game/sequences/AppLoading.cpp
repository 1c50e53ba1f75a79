#include "game/sequences/AppLoading.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/SceneLoader.h"
#include "game/sequences/GameplayTypeDraw.h"

namespace Quillmoor {

void AppLoading::Start() {
  StartRoutine(StartUp());
}

engine::Routine AppLoading::StartUp() {
  GameplayTypeDraw::ChooseOnce();
  if (adModule)
    adModule->SetActive(true);
  else
    engine::Log::Warning("AppLoading has no ad module to start");
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  engine::Application::Get().targetFrameRate = targetFps;
  loader_ = engine::SceneLoader::LoadSceneAsync(kGameSceneIndex, engine::LoadSceneMode::Single);
}

void AppLoading::Update() {
  if (!loader_) return;
  if (fillImage) fillImage->SetFillAmount(loader_->progress());
  // Nothing can be played without the game scene, and waiting brings it no nearer: the run
  // ends as a failure. The loader has logged the reason, naming the file at fault.
  if (loader_->isDone() && !loader_->succeeded() && !gaveUp_) {
    gaveUp_ = true;
    engine::Application::QuitWithFailure();
  }
}

ENGINE_REGISTER_TYPE_WITH(AppLoading, "AppLoading", [](engine::TypeBuilder<AppLoading>& t) {
  t.Field("targetFps", &AppLoading::targetFps);
  t.Field("fillImage", &AppLoading::fillImage);
  t.Field("adModule", &AppLoading::adModule);
});

}  // namespace Quillmoor
