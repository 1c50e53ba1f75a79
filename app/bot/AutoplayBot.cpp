#include "app/bot/AutoplayBot.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "app/bot/FieldSnapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SafeArea.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/sdk/AdOverlay.h"
#include "engine/sdk/SimulatedAdSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameEvents.h"
#include "game/core/ScreensState.h"
#include "game/gameplay/BadObstacle.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/GameLocation.h"
#include "game/gameplay/HoleLaunchInputUI.h"
#include "game/gameplay/HoleMovementController.h"
#include "game/levels/GameLevel.h"
#include "game/services/Advertising.h"
#include "game/ui/BackToHomeButton.h"
#include "game/ui/SkipButton.h"
#include "game/ui/WinScreenController.h"
#include "game/ui/chest/ChestController.h"
#include "game/ui/chest/WinScreenOpenChestRoom.h"
#include "game/ui/store/OpenStoreItemButton.h"
#include "game/ui/store/StoreController.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// Where a pull starts: on the launch surface, which covers the game's view, at the place of
// (540, 700) on a 1080x1920 screen.
Vector2 PullStart() {
  engine::Rect view = engine::SafeArea::ViewArea();
  return {view.center().x, view.y + view.height * (700.0f / 1920.0f)};
}
// Frames the hole must rest before the next shot, so falling boxes settle.
constexpr int kRestFrames = 20;
// The longest wait for a box in the pit to drop through.
constexpr int kMostPitFrames = 120;
// Launches that went for a key or a star and took none, after which the stage's bonuses are
// left be (one may lie where the hole cannot take it).
constexpr int kMostChaseMisses = 2;
// With launches limited, bonuses are chased only when the launches left exceed twice what the
// stage's rate so far needs for the boxes standing, by this many.
constexpr int kChaseReserve = 2;
// The launch search's work a frame, in its own units (about 10 ns each here): a few frames
// on the shipped stages, a dozen on a field of thousands, never a stalled frame.
constexpr long kSearchWorkPerFrame = 300000;

double NowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

template <class T>
T* FindInScenes(bool includeInactive = false) {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects())
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

// The screen pixel at the centre of an object's rectangle.
bool CenterOf(engine::GameObject* go, Vector2& center) {
  auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
  if (rect == nullptr) return false;
  center = rect->worldRect().center();
  return true;
}

engine::GameObject* FindNamed(engine::Transform* t, const std::string& name) {
  if (t->gameObject()->name() == name && t->gameObject()->activeInHierarchy())
    return t->gameObject();
  for (engine::Transform* child : t->children())
    if (engine::GameObject* found = FindNamed(child, name)) return found;
  return nullptr;
}

}  // namespace

bool AutoplayBot::FindButton(const std::string& name, Vector2& center) {
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    for (engine::GameObject* root : engine::SceneManager::GetSceneAt(i).GetRootGameObjects()) {
      engine::GameObject* go = FindNamed(root->transform(), name);
      if (go == nullptr) continue;
      auto* rect = go->GetComponent<engine::RectTransform>();
      if (rect == nullptr) continue;
      center = rect->worldRect().center();
      return true;
    }
  }
  return false;
}

bool AutoplayBot::PathClear(const GameLocation& location, Vector3 from, Vector3 to) {
  Vector3 ab = to - from;
  ab.y = 0;
  float len = ab.magnitude();
  Vector3 dir = len > 1e-4f ? ab / len : Vector3::zero();
  for (BoxBehaviour* box : location.Boxes()) {
    if (!box->EndsGame() || !box->gameObject()->activeInHierarchy()) continue;
    Vector3 p = box->transform()->position() - from;
    p.y = 0;
    // The hole slides a little past its target, and its pull reaches just beyond its opening.
    float t = std::clamp(Vector3::Dot(p, dir), 0.0f, len + 0.9f);
    if ((p - dir * t).magnitude() < 1.2f) return false;
  }
  // Hazards fail the stage at a touch: keep the hole's body and a margin clear of them.
  for (BadObstacle* hazard : location.gameObject()->GetComponentsInChildren<BadObstacle>()) {
    engine::Transform* ht = hazard->transform();
    Vector3 half = ht->lossyScale() * 0.5f;
    if (auto* box = hazard->GetComponent<engine::BoxCollider>())
      half = Vector3::Scale(ht->lossyScale(), box->size()) * 0.5f;
    float reach = std::max(std::fabs(half.x), std::fabs(half.z)) + 0.9f;
    Vector3 p = ht->position() - from;
    p.y = 0;
    float t = std::clamp(Vector3::Dot(p, dir), 0.0f, len + 0.9f);
    if ((p - dir * t).magnitude() < reach) return false;
  }
  return true;
}

bool AutoplayBot::PickAim(const GameLocation& location, Vector3 from, Vector3& aim) {
  std::vector<std::pair<float, Vector3>> targets;
  for (BoxBehaviour* box : location.Boxes()) {
    if (!box->gameObject()->activeInHierarchy() || !box->Collectable()) continue;
    Vector3 p = box->transform()->position();
    if (p.y < -0.2f) continue;  // already dropping in
    targets.emplace_back(Vector3::Distance(from, p), p);
  }
  if (targets.empty()) return false;
  std::sort(targets.begin(), targets.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [d, p] : targets) {
    if (PathClear(location, from, p)) {
      aim = p;
      return true;
    }
  }
  // No straight way is safe: go round, by a point from which the nearest box is safe to reach.
  Vector3 origin = location.transform()->position();
  for (const auto& [d, p] : targets) {
    for (int k = 0; k < 16; ++k) {
      float a = 2.0f * 3.14159265f * static_cast<float>(k) / 16.0f;
      for (float r : {1.5f, 2.5f, 3.5f}) {
        Vector3 via{p.x + std::cos(a) * r, 0.0f, p.z + std::sin(a) * r};
        if (std::fabs(via.x - origin.x) > 5.2f || std::fabs(via.z - origin.z) > 7.2f) continue;
        if (PathClear(location, from, via) && PathClear(location, via, p)) {
          aim = via;
          return true;
        }
      }
    }
  }
  aim = targets.front().second;
  return true;
}

bool AutoplayBot::BoxInPit(const GameLocation& location, Vector3 hole) {
  for (BoxBehaviour* box : location.Boxes()) {
    if (!box->gameObject()->activeInHierarchy()) continue;
    Vector3 p = box->transform()->position();
    Vector2 off{p.x - hole.x, p.z - hole.z};
    if (p.y < -0.05f && p.y > -4.0f && off.magnitude() < 1.5f) return true;
  }
  return false;
}

bool AutoplayBot::FindRig() {
  if (!hole_) hole_ = FindInScenes<HoleMovementController>();
  if (!surface_) surface_ = FindInScenes<HoleLaunchInputUI>();
  return hole_ && surface_;
}

void AutoplayBot::StartShot(Vector2 launch) {
  press_ = PullStart();
  release_ = press_ - launch / surface_->scaleMultiplier;
  buttonGesture_ = false;
  engine::Input::InjectPress(press_);
  step_ = Step::Pressed;
}

void AutoplayBot::ContinueGesture() {
  switch (step_) {
    case Step::Pressed:
      if (buttonGesture_) {
        engine::Input::InjectRelease(press_);
        step_ = Step::Released;
      } else {
        engine::Input::InjectMove((press_ + release_) * 0.5f);
        step_ = Step::Moved;
      }
      break;
    case Step::Moved:
      engine::Input::InjectMove(release_);
      engine::Input::InjectRelease(release_);
      step_ = Step::Released;
      break;
    case Step::Released:
    case Step::Idle:
      step_ = Step::Idle;
      break;
  }
}

void AutoplayBot::PressButton(const std::string& name) {
  Vector2 center;
  if (FindButton(name, center)) PressAt(center);
}

void AutoplayBot::PressAt(Vector2 center) {
  press_ = center;
  buttonGesture_ = true;
  engine::Input::InjectPress(center);
  step_ = Step::Pressed;
  waitFrames_ = 30;  // let the screens change before looking again
}

bool AutoplayBot::VisitStore() {
  auto* store = FindInScenes<Quillmoor::StoreController>(true);
  Vector2 center;
  if (store == nullptr || !store->IsStoreObjectCanBuy() || !FindButton("StoreButton", center))
    return false;
  PressAt(center);
  return true;
}

void AutoplayBot::CountSkins() {
  auto* store = FindInScenes<Quillmoor::StoreController>();
  if (store == nullptr) return;
  int locked = 0;
  for (const auto& skin : store->GetLockedStoreItems())
    if (skin->IsLocked()) ++locked;
  if (skinsSeenLocked_ >= 0 && locked < skinsSeenLocked_) skinsBought_ += skinsSeenLocked_ - locked;
  skinsSeenLocked_ = locked;
}

void AutoplayBot::PlayStore() {
  CountSkins();
  auto* unlock = FindInScenes<Quillmoor::OpenStoreItemButton>();
  if (unlock && unlock->Running()) return;
  auto* button = unlock ? unlock->GetComponent<engine::Button>() : nullptr;
  if (button && button->IsInteractable()) {
    PressButton("RandomUnlock");
  } else {
    PressButton("BackButton");
  }
}

bool AutoplayBot::EnterChestRoom() {
  auto* entry = FindInScenes<Chest::WinScreenOpenChestRoom>();
  Vector2 center;
  if (entry == nullptr || !CenterOf(entry->gameObject(), center)) return false;
  PressAt(center);
  return true;
}

void AutoplayBot::CountChests() {
  auto* room = FindInScenes<Chest::ChestController>();
  if (room == nullptr) return;
  int open = 0;
  for (Chest::IChestItem* chest : room->ChestItems())
    if (!chest->IsLocked()) ++open;
  if (open > chestsSeenOpen_) chestsOpened_ += open - chestsSeenOpen_;
  chestsSeenOpen_ = open;
}

void AutoplayBot::PlayChestRoom() {
  CountChests();
  auto* room = FindInScenes<Chest::ChestController>();
  if (room == nullptr) return;
  for (const char* way : {"ChestNextButton", "NoThanksButton"}) {
    Vector2 center;
    if (FindButton(way, center)) {
      PressAt(center);
      return;
    }
  }
  bool keys = std::any_of(room->_keys.begin(), room->_keys.end(),
                          [](const engine::Ref<Chest::Key>& k) { return k && k->IsActive(); });
  if (!keys) return;  // the way out shows in a moment
  for (Chest::IChestItem* chest : room->ChestItems()) {
    Vector2 center;
    if (chest->IsLocked() && CenterOf(chest->Owner()->gameObject(), center)) {
      PressAt(center);
      waitFrames_ = 10;
      return;
    }
  }
}

void AutoplayBot::PlayField() {
  GameLocation* location = GameEvents::CurrentLocation();
  if (location == nullptr || !FindRig()) return;
  engine::Rigidbody* body = hole_->rgBody.get();
  bool resting = !hole_->Moving() && body && body->velocity().sqrMagnitude() < 0.01f;
  restFrames_ = resting ? restFrames_ + 1 : 0;
  if (restFrames_ == 0 || searchAt_.get() != location) search_.reset();
  if (restFrames_ < kRestFrames) return;
  if (search_) {
    ContinueSearch(NowMs());
    return;
  }
  Vector3 from = hole_->transform()->position();
  // A box still in the pit would be left behind under the floor if the hole moved on.
  if (BoxInPit(*location, from) && ++pitFrames_ < kMostPitFrames) return;
  pitFrames_ = 0;
  double began = NowMs();
  FieldSnapshot field = FieldSnapshot::Of(*location, hole_->gameObject()->layer());
  if (field.collectables.empty()) {
    // Boxes still dropping in: wait for the stage to end.
    if (++stuckFrames_ % 600 == 0) engine::Log::Warning("autoplay: nothing to aim at");
    return;
  }
  stuckFrames_ = 0;
  if (SkipWhenStuck(*location, field.collectables.size())) return;
  if (!MayChase(*location, field)) field.bonuses.clear();
  search_ = std::make_unique<LaunchSearch>(launchPlanner_.tuning(), std::move(field),
                                           Vector2{from.x, from.z}, engine::Random::value());
  searchAt_ = location;
  ContinueSearch(began);
}

void AutoplayBot::ContinueSearch(double beganMs) {
  bool chosen = search_->Step(kSearchWorkPerFrame);
  planningMs_ = NowMs() - beganMs;
  if (!chosen) return;
  StartShot(search_->choice().launch);
  chasing_ = search_->choice().bonus > 0.0f;
  ++fruitless_;
  search_.reset();
  restFrames_ = 0;
}

bool AutoplayBot::MayChase(GameLocation& location, const FieldSnapshot& field) {
  if (chasedAt_.get() != &location) {
    chasedAt_ = &location;
    chasing_ = false;
    chaseMisses_ = 0;
  }
  if (chasing_ && field.bonuses.size() >= bonusesAtChase_) ++chaseMisses_;
  chasing_ = false;
  bonusesAtChase_ = field.bonuses.size();
  if (!chaseBonuses_ || field.bonuses.empty() || chaseMisses_ >= kMostChaseMisses) return false;
  std::optional<int32_t> left = GameEvents::LaunchesLeft();
  if (!left) return true;
  return LaunchesToSpare(*left, std::max(location.LaunchNumberLimit() - *left, 0),
                         location.BoxesCollectableGoal(),
                         static_cast<int>(field.collectables.size()));
}

bool AutoplayBot::LaunchesToSpare(int left, int used, int goal, int standing) {
  // The stage's pace so far: none yet means no launch to spare.
  int collected = std::max(goal - standing, 0);
  if (used <= 0 || collected == 0) return false;
  int need = (standing * used + collected - 1) / collected;
  return left >= 2 * need + kChaseReserve;
}

bool AutoplayBot::SkipWhenStuck(GameLocation& location, size_t standing) {
  if (countedAt_.get() != &location || standing < standing_) {
    countedAt_ = &location;
    standing_ = standing;
    fruitless_ = 0;
  }
  if (skipAfter_ <= 0 || fruitless_ < skipAfter_) return false;
  auto* skip = FindInScenes<Quillmoor::SkipButton>();
  if (skip == nullptr || !skip->_button || !skip->_button->IsInteractable() ||
      !skip->_buttonTransform ||
      Vector2::Distance(skip->_buttonTransform->anchoredPosition(), skip->_positionShowed) > 1.0f)
    return false;
  PressAt(skip->_buttonTransform->worldRect().center());
  // The video plays first; the launches count again from nothing on the next stage.
  fruitless_ = 0;
  ++skips_;
  return true;
}

bool AutoplayBot::HandleAd() {
  if (ads_ == nullptr) return false;
  engine::sdk::AdOverlayState ad = ads_->Overlay();
  if (ad.kind == engine::sdk::AdOverlayState::Kind::None) return false;
  if (ad.closable) {
    press_ = engine::sdk::AdOverlay::CloseButtonRect().center();
    buttonGesture_ = true;
    engine::Input::InjectPress(press_);
    step_ = Step::Pressed;
  }
  return true;
}

bool AutoplayBot::VideoAvailable() {
  auto* ads = Modules::Advertising::Advertising::Instance();
  return ads != nullptr && ads->IsRewardedVideoAvailable();
}

bool AutoplayBot::PressOnce(const std::string& name) {
  Vector2 center;
  if (pressed_.count(name) != 0 || !FindButton(name, center)) return false;
  pressed_.insert(name);
  PressButton(name);
  // The reward arrives a few frames after the video closes.
  waitFrames_ = 60;
  return true;
}

bool AutoplayBot::GoHome() {
  if (homeEvery_ <= 0 || ++winsSinceHome_ < homeEvery_) return false;
  // Only where play would go on to the next ordinary level anyway: the bonus level and the
  // level after one stay as the win screen leads.
  auto* win = FindInScenes<Quillmoor::WinScreenController>();
  const auto& level = GameEvents::CurrentLevel();
  auto* home = FindInScenes<Quillmoor::BackToHomeButton>(true);
  if (win == nullptr || win->reward != Quillmoor::LevelCompleteReward::Gift || !level ||
      level->BonusLevel || home == nullptr)
    return false;
  winsSinceHome_ = 0;
  home->OnClick();
  waitFrames_ = 30;
  return true;
}

void AutoplayBot::WinScreen() {
  if (VideoAvailable() && (PressOnce("X2Button") || PressOnce("OpenGiftButton"))) return;
  Vector2 center;
  // The win screen leads only on to play; a player comes back to the main screen (and its
  // store) by leaving the game and opening it again, which the home action stands for.
  if (FindButton("NextButton", center) && GoHome()) return;
  for (const char* name : {"NextButton", "BonusLevelButton", "ChestRoomButton"}) {
    if (FindButton(name, center)) {
      PressButton(name);
      return;
    }
  }
}

void AutoplayBot::DefeatScreen() {
  GameLocation* here = GameEvents::CurrentLocation();
  if (VideoAvailable() && here != continuedAt_.get() && PressOnce("ContinueButton")) {
    continuedAt_ = here;
    return;
  }
  Vector2 center;
  if (FindButton("ReplayButton", center)) PressButton("ReplayButton");
}

void AutoplayBot::BeforeFrame() {
  planningMs_ = -1.0;
  if (step_ != Step::Idle) {
    ContinueGesture();
    return;
  }
  if (HandleAd()) return;
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  AppScreen screen = ScreensState::ScreenCurrent().Screen;
  if (screen != screen_) {
    screen_ = screen;
    pressed_.clear();
    if (screen == AppScreen::Chest) {
      ++chestRooms_;
      chestsSeenOpen_ = 0;
    }
    skinsSeenLocked_ = -1;
  }
  if (screen != AppScreen::Gameplay) search_.reset();
  switch (screen) {
    case AppScreen::Main:
      // Play once the level behind the main screen has started; before that, the loading
      // scene may be waiting for the privacy policy to be accepted.
      if (GameEvents::CurrentLocation() == nullptr)
        PressButton("AcceptPrivacyButton");
      else if (!VisitStore())
        PressButton("PlayButton");
      break;
    case AppScreen::Shop:
      PlayStore();
      break;
    case AppScreen::Chest:
      PlayChestRoom();
      break;
    case AppScreen::Gameplay:
      PlayField();
      break;
    case AppScreen::LevelComplete:
      if (!EnterChestRoom()) WinScreen();
      break;
    case AppScreen::LevelFailed:
      DefeatScreen();
      break;
    default:
      break;
  }
}
