#include "game/devtools/TakeScreenshot.h"

#include <filesystem>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/gl/ScreenCapture.h"
#include "engine/store/DataDirectory.h"

void TakeScreenshot::Update() {
  if (!engine::Input::GetPointerDown()) return;
  const std::string path = FilePath();
  if (path.empty() || !engine::ScreenCapture::Available()) {
    // Once: a run without a data directory or without drawing would say it on every press.
    if (!warned_) engine::Log::Warning("no screenshot: nothing is drawn or no data directory");
    warned_ = true;
    return;
  }
  engine::ScreenCapture::CaptureScreenshot(path);
}

std::string TakeScreenshot::FilePath() {
  const std::string& dir = engine::DataDirectory::Current();
  if (dir.empty()) return {};
  const std::string name = "Splash" + std::to_string(engine::Screen::width()) + "x" +
                           std::to_string(engine::Screen::height()) + ".png";
  return (std::filesystem::path(dir) / name).string();
}

ENGINE_REGISTER_TYPE_WITH(TakeScreenshot, "TakeScreenshot",
                          [](engine::TypeBuilder<TakeScreenshot>& /*t*/) {});
