#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/sdk/FakeAdSdk.h"
#include "engine/sdk/RecordingUrlOpener.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/sequences/AcceptPrivacyPolicyButton.h"
#include "game/sequences/OpenPrivacyPolicyButton.h"
#include "support/TestWorld.h"

namespace {

class PrivacyPolicyButtonsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::sdk::AdSdk::SetInstance(&ads);
    engine::sdk::UrlOpener::SetInstance(&browser);
  }
  void TearDown() override {
    engine::sdk::AdSdk::SetInstance(nullptr);
    engine::sdk::UrlOpener::SetInstance(nullptr);
    TestWorld::TearDown();
  }
  engine::sdk::FakeAdSdk ads;
  engine::sdk::RecordingUrlOpener browser;
};

TEST_F(PrivacyPolicyButtonsTest, AcceptingTwiceStoresOnceAndHandsConsentTwice) {
  int changes = 0;
  PlayerInfoPrefs::PrivacyPolicy().Changed.Join(this, [&](const int32_t&) { ++changes; });
  auto* button =
      engine::GameObject::Create("Accept")->AddComponent<Quillmoor::AcceptPrivacyPolicyButton>();
  button->OnClick();
  button->OnClick();
  EXPECT_EQ(PlayerInfoPrefs::PrivacyPolicy().Value(), 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(ads.consents, (std::vector<bool>{true, true}));
  EXPECT_EQ(engine::KeyValueStore::Current().GetInt(PlayerInfoPrefs::PrivacyPolicyKey), 1);
}

TEST_F(PrivacyPolicyButtonsTest, TheLinkOpensOnlyAWebAddress) {
  auto* button =
      engine::GameObject::Create("Link")->AddComponent<Quillmoor::OpenPrivacyPolicyButton>();
  button->_url = "https://example.org/privacy";
  button->OnClick();
  button->_url = "file:///etc/passwd";
  engine::LogCapture log;
  button->OnClick();
  EXPECT_EQ(browser.opened, (std::vector<std::string>{"https://example.org/privacy"}));
  EXPECT_TRUE(log.Contains("file:///etc/passwd"));
}

}  // namespace
