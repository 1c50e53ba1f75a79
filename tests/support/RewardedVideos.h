#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/loop/Application.h"
#include "engine/sdk/AdSdk.h"
#include "engine/sdk/FakeAdSdk.h"
#include "engine/sdk/RecordingServiceA.h"
#include "engine/sdk/RecordingServiceM.h"
#include "engine/sdk/ServiceA.h"
#include "engine/sdk/ServiceM.h"
#include "game/services/Advertising.h"

// A running ad module on a fake network with videos to show, and recording analytics services,
// for the buttons that ask for rewarded videos. Set up after the world is fresh.
struct RewardedVideos {
  void SetUp() {
    Modules::Advertising::Advertising::ResetStatics();
    engine::sdk::AdSdk::SetInstance(&sdk);
    engine::sdk::ServiceM::SetInstance(&m);
    engine::sdk::ServiceA::SetInstance(&a);
    a.calls.clear();
    sdk.rewardedAvailable = true;
    engine::GameObject::Create("Ads")->AddComponent<Modules::Advertising::Advertising>();
    engine::Application::Get().RunFrame();  // the module's first frame
  }
  void TearDown() {
    Modules::Advertising::Advertising::ResetStatics();
    engine::sdk::AdSdk::SetInstance(nullptr);
    engine::sdk::ServiceM::SetInstance(nullptr);
    engine::sdk::ServiceA::SetInstance(nullptr);
  }
  // The network grants the reward of the video on show; the module hands it on in a frame.
  void Reward() {
    sdk.RewardedVideoAdRewarded.Raise({});
    engine::Application::Get().RunFrame();
  }
  // The places of the rewarded-video requests reported, in order.
  std::vector<std::string> Placements() const {
    std::vector<std::string> out;
    for (const auto& call : a.Of(engine::sdk::RecordingServiceA::Call::Kind::Event))
      if (call.name == "Show Ads" && call.properties)
        for (const auto& [key, value] : *call.properties)
          if (key == "place")
            if (const auto* s = std::get_if<std::string>(&value)) out.push_back(*s);
    return out;
  }

  engine::sdk::FakeAdSdk sdk;
  engine::sdk::RecordingServiceM m;
  engine::sdk::RecordingServiceA a;
};
