/*
 * Declares the data types, the asset and the component that content tests fill from JSON. Between
 * them their fields cover numbers, enums, lists, owned polymorphic objects, shared assets, scene
 * references and event bindings. TestConfig gathers the asset side, while TestProbe gathers the
 * scene side and logs its own waking.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/BindingList.h"
#include "engine/content/OrderedDictionary.h"
#include "engine/content/Template.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

// Described types the content tests load. Names start with "Test" so they never meet the
// game's own.

enum class TestMode { Calm = 0, Wild = 3 };

struct TestPoint {
  int x = 0;
  int y = 0;
  static void Describe(engine::TypeBuilder<TestPoint>& t);
};

class TestStep {
 public:
  // Steps are owned and deleted through unique_ptr<TestStep>, which needs a virtual destructor to
  // destroy the derived part, such as TestSay's string.
  virtual ~TestStep() = default;
  virtual std::string Label() const = 0;
};

class TestWait : public TestStep {
 public:
  std::string Label() const override { return "wait " + std::to_string(seconds); }
  int seconds = 0;
  static void Describe(engine::TypeBuilder<TestWait>& t);
};

class TestSay : public TestStep {
 public:
  std::string Label() const override { return "say " + text; }
  std::string text;
  static void Describe(engine::TypeBuilder<TestSay>& t);
};

class TestConfig : public engine::Object {
 public:
  float gravity = 9.8f;
  TestMode mode = TestMode::Calm;
  std::vector<TestPoint> points;
  std::vector<std::unique_ptr<TestStep>> steps;
  // A config can hold further configs by key, so the type nests in itself.
  engine::OrderedDictionary<std::shared_ptr<TestConfig>> children;
  std::shared_ptr<engine::Sprite> icon;
  int limit = 0;  // checked: above 100 is a problem, not an error
  static void Describe(engine::TypeBuilder<TestConfig>& t);
};

// Records what it saw on Awake, so tests see the order and whether references were set.
class TestProbe : public engine::Component {
 public:
  // One log shared by all probes, which is what makes the order across objects visible. Tests that
  // compare it must clear it first.
  static inline std::vector<std::string> awakeLog;

  void Awake() override {
    // The target is tested before it is followed, so an unset reference is logged rather than
    // dereferenced.
    awakeLog.push_back(gameObject()->name() + (target ? " sees " + target->gameObject()->name()
                                                      : std::string(" sees nothing")));
  }
  void Hit(int amount) { hits += amount; }
  void Ping() { ++pings; }

  float speed = 1.0f;
  engine::Ref<engine::Transform> target;
  engine::Ref<TestProbe> partner;
  std::vector<engine::Ref<engine::GameObject>> others;
  std::shared_ptr<TestConfig> config;
  std::shared_ptr<engine::Template> spawn;
  engine::BindingList onClick;
  engine::Color tint;
  TestMode mode = TestMode::Calm;
  // Counted by Hit and Ping so a test can tell which bindings ran and with what argument.
  int hits = 0;
  int pings = 0;

  static void Describe(engine::TypeBuilder<TestProbe>& t);
};
