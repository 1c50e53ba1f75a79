/*
 * Describes the test types to the engine's type system: each Describe lists the members content
 * may name, and the macro after it registers the type under the string used in JSON, such as
 * "TestProbe".
 */
#include "tests/engine/content/TestTypes.h"

void TestPoint::Describe(engine::TypeBuilder<TestPoint>& t) {
  t.Field("x", &TestPoint::x).Field("y", &TestPoint::y);
}
ENGINE_REGISTER_TYPE(TestPoint, "TestPoint");

void TestWait::Describe(engine::TypeBuilder<TestWait>& t) {
  // Implements ties the type to TestStep, the element type of TestConfig's steps, so that list can
  // hold different concrete steps.
  t.Implements<TestStep>().Field("seconds", &TestWait::seconds);
}
ENGINE_REGISTER_TYPE(TestWait, "TestWait");

void TestSay::Describe(engine::TypeBuilder<TestSay>& t) {
  t.Implements<TestStep>().Field("text", &TestSay::text);
}
ENGINE_REGISTER_TYPE(TestSay, "TestSay");

ENGINE_REGISTER_ENUM(TestMode, "TestMode", {{"Calm", TestMode::Calm}, {"Wild", TestMode::Wild}});

void TestConfig::Describe(engine::TypeBuilder<TestConfig>& t) {
  t.Field("gravity", &TestConfig::gravity)
      .Field("mode", &TestConfig::mode)
      .Field("points", &TestConfig::points)
      .Field("steps", &TestConfig::steps)
      .Field("children", &TestConfig::children)
      .Field("icon", &TestConfig::icon)
      .Field("limit", &TestConfig::limit)
      .Check([](const TestConfig& c, engine::ContentCheck& check) {
        // A limit of 100 passes and 101 is reported, against the field's name.
        if (c.limit > 100) check.Problem("limit", "above 100");
      });
}
ENGINE_REGISTER_TYPE(TestConfig, "TestConfig");

// The hits and pings counters are not listed as fields; they change through Hit and Ping, which
// are registered by name so that onClick entries can call them.
void TestProbe::Describe(engine::TypeBuilder<TestProbe>& t) {
  t.Field("speed", &TestProbe::speed)
      .Field("target", &TestProbe::target)
      .Field("partner", &TestProbe::partner)
      .Field("others", &TestProbe::others)
      .Field("config", &TestProbe::config)
      .Field("spawn", &TestProbe::spawn)
      .Field("onClick", &TestProbe::onClick)
      .Field("tint", &TestProbe::tint)
      .Field("mode", &TestProbe::mode)
      .Method("Hit", &TestProbe::Hit)
      .Method("Ping", &TestProbe::Ping);
}
ENGINE_REGISTER_TYPE(TestProbe, "TestProbe");
