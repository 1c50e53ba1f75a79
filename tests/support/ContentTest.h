#pragma once

#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/loop/Application.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TempDir.h"

// Tests that load content from files they write into a fresh content folder.
class ContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::World::Get().Reset();
    engine::Application::Get().Reset();
    engine::Time::Reset();
    engine::SceneLoader::Reset();
    engine::Resources::Clear();
    engine::Resources::SetValidating(false);
    engine::Resources::SetContentRoot(content.path());
  }
  void TearDown() override {
    engine::SceneLoader::Reset();
    engine::World::Get().Reset();
    engine::Resources::Clear();
  }

  TempDir content;
};
