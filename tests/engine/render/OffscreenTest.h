#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/loop/Application.h"
#include "engine/platform/desktop/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/gl/ScreenCapture.h"

// Renders through SDL's offscreen driver. A machine without offscreen GL fails these tests:
// the screenshot path must work wherever the game is built.
class OffscreenTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 270;
  static constexpr int kHeight = 480;

  void SetUp() override {
    engine::World::Get().Reset();
    engine::Application::Get().Reset();
    engine::Time::Reset();
    engine::RenderSettings::Reset();
    std::string error;
    ASSERT_NE(SharedWindow(error), nullptr) << "offscreen GL is unavailable: " << error;
    engine::Screen::SetSize(kWidth, kHeight);
    renderer_ = engine::RenderSystem::Create(error);
    ASSERT_NE(renderer_, nullptr) << error;
    engine::Application::Get().AddSystem(renderer_.get());
    engine::Application::Get().renderEnabled = true;
  }

  void TearDown() override {
    renderer_.reset();
    engine::World::Get().Reset();
    engine::Application::Get().Reset();
    engine::Time::Reset();
    engine::RenderSettings::Reset();
    engine::Screen::Reset();
  }

  // Runs one frame and reads it back.
  std::shared_ptr<engine::Texture> Frame() {
    engine::Application::Get().RunFrame();
    return engine::ScreenCapture::ReadPixels();
  }

  // The pixel at a screen point (origin bottom-left), as 0..1 floats.
  static engine::Color Pixel(const engine::Texture& image, float x, float y) {
    int px = std::clamp(static_cast<int>(x), 0, image.width() - 1);
    int py = std::clamp(image.height() - 1 - static_cast<int>(y), 0, image.height() - 1);
    const uint8_t* p = &image.pixels()[(static_cast<size_t>(py) * image.width() + px) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
  }
  static float Luminance(engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

  // A camera high above the origin looking straight down: +X right, +Z up the screen.
  static engine::Camera* TopDownCamera(float height = 10.0f) {
    auto* go = engine::GameObject::Create("Camera");
    go->transform()->SetPosition({0, height, 0});
    go->transform()->SetEulerAngles({90, 0, 0});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->backgroundColor = engine::Color::black();
    return cam;
  }

  static engine::GameObject* Shape(const std::string& mesh,
                                   const std::shared_ptr<engine::Material>& m,
                                   engine::Vector3 position, engine::Vector3 scale) {
    auto* go = engine::GameObject::Create(mesh);
    go->transform()->SetPosition(position);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Builtin(mesh);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(m);
    return go;
  }

  static std::shared_ptr<engine::Material> MakeMaterial(const std::string& shader,
                                                        engine::Color c) {
    auto m = std::make_shared<engine::Material>();
    m->shader = shader;
    m->SetColor(c);
    return m;
  }

  engine::RenderSystem& renderer() { return *renderer_; }
  // A renderer of its own, which has seen none of the textures the last one uploaded.
  void NewRenderer() {
    renderer_.reset();
    std::string error;
    renderer_ = engine::RenderSystem::Create(error);
    ASSERT_NE(renderer_, nullptr) << error;
    engine::Application::Get().AddSystem(renderer_.get());
  }
  static engine::Window& window() {
    std::string error;
    return *SharedWindow(error);
  }

 private:
  static engine::Window* SharedWindow(std::string& error) {
    // One context for the whole test run; left to the process's exit.
    static std::string openError;
    static engine::Window* window = [] {
      engine::WindowOptions options;
      options.offscreen = true;
      options.width = kWidth;
      options.height = kHeight;
      return engine::Window::Open(options, openError).release();
    }();
    error = openError;
    return window;
  }

  std::unique_ptr<engine::RenderSystem> renderer_;
};
