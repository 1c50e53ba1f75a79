#include "game/levels/KeyRandomGenerator.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "game/core/GameEvents.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/gameplay/BoxBehaviour.h"
#include "game/gameplay/BoxesPhysicsInteractions.h"
#include "game/gameplay/GameLocation.h"
#include "game/levels/LevelLoader.h"

using engine::Vector3;

void KeyRandomGenerator::Start() {
  LevelLoader::LevelInstantiated.Join<&KeyRandomGenerator::LevelLoader_LevelInstantiated>(this);
  GameEvents::LocationStarted.Join<&KeyRandomGenerator::GameEvents_LocationStarted>(this);
  GameEvents::LevelComplete.Join<&KeyRandomGenerator::GameEvents_LevelComplete>(this);
}

void KeyRandomGenerator::LevelLoader_LevelInstantiated(const std::shared_ptr<GameLevel>& level) {
  locationToSpawnKey_ = nullptr;
  if (!level || level->BonusLevel || PlayerInfoPrefs::Keys().Value() >= kMaxKeys) return;
  if (level->Locations.empty()) return;
  float r = engine::Random::Range(0.0f, 100.0f);
  if (r > dropChance) return;
  int i = engine::Random::Range(0, static_cast<int>(level->Locations.size()));
  locationToSpawnKey_ = level->Locations[static_cast<size_t>(i)].Location();
}

void KeyRandomGenerator::GameEvents_LocationStarted(GameLocation* const& location) {
  FreezeKey();
  GameLocation* chosen = locationToSpawnKey_.get();
  if (chosen == nullptr || chosen != location) return;
  if (!keyPrefab) {
    engine::Log::Warning("KeyRandomGenerator: no key template");
    return;
  }
  Vector3 pos;
  if (engine::Transform* spot = location->KeyLocation()) {
    pos = spot->position();
  } else {
    float x = engine::Random::Range(randomPosMin.x, randomPosMax.x);
    float z = engine::Random::Range(randomPosMin.y, randomPosMax.y);
    pos = location->transform()->position() + Vector3{x, posY, z};
  }
  BoxBehaviour* key = keyPrefab->Instantiate<BoxBehaviour>(pos, engine::Quaternion::identity(),
                                                           location->transform());
  if (key == nullptr) {
    engine::Log::Warning("KeyRandomGenerator: the key template has no BoxBehaviour at its root");
    return;
  }
  key_ = key;
  key->ActivatePhysics(false);
  BoxesPhysicsInteractions::RegisterBoxCollider(key);
}

void KeyRandomGenerator::GameEvents_LevelComplete(const std::shared_ptr<GameLevel>& /*level*/) {
  FreezeKey();
}

void KeyRandomGenerator::FreezeKey() {
  if (BoxBehaviour* key = key_.get()) key->DisablePhysics();
  key_ = nullptr;
}

ENGINE_REGISTER_TYPE_WITH(KeyRandomGenerator, "KeyRandomGenerator",
                          [](engine::TypeBuilder<KeyRandomGenerator>& t) {
                            using K = KeyRandomGenerator;
                            t.Field("keyPrefab", &K::keyPrefab)
                                .Field("randomPosMin", &K::randomPosMin)
                                .Field("randomPosMax", &K::randomPosMax)
                                .Field("posY", &K::posY)
                                .Field("dropChance", &K::dropChance);
                          });
