// Every kind of stored value reading hostile stored data. The input is one record per line,
// given to the game's keys in turn: "i<number>" stores an integer (wrapped to 32 bits), any
// other line a text; a first byte of '!' switches to a decimal comma. Each value must read
// something usable, and what it stores must read back.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentErrors.h"
#include "engine/content/Resources.h"
#include "engine/core/Culture.h"
#include "engine/store/KeyValueStore.h"
#include "fuzz/support/FuzzContentRoot.h"
#include "game/core/PlayerInfoPrefs.h"
#include "game/levels/LocationsConfig.h"
#include "game/skins/HoleSettings.h"

namespace {

void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

// What the shipped content gives the values: the pools and the skins, loaded once.
struct Shipped {
  std::shared_ptr<LocationsConfig> config;
  std::vector<std::shared_ptr<Quillmoor::HoleSettings>> skins;
  std::vector<std::string> keys;

  Shipped() {
    FuzzContentRoot::Get();
    config = engine::Resources::Load<LocationsConfig>("LocationsConfig");
    if (!config) Fail("the shipped LocationsConfig does not load");
    for (const auto& file :
         std::filesystem::directory_iterator(QUILLMOOR_CONTENT_DIR "/assets/skins")) {
      engine::ContentErrors errors, problems;
      auto asset =
          engine::Resources::LoadAsset("skins/" + file.path().stem().string(), errors, problems);
      if (auto skin = std::dynamic_pointer_cast<Quillmoor::HoleSettings>(asset))
        skins.push_back(skin);
    }
    if (skins.empty()) Fail("no shipped skin loads");
    keys = {PlayerInfoPrefs::LimitedLaunchesKey,
            PlayerInfoPrefs::StarsKey,
            PlayerInfoPrefs::KeysKey,
            PlayerInfoPrefs::LevelCompleteKey,
            PlayerInfoPrefs::VibrationSettingKey,
            PlayerInfoPrefs::SoundSettingKey,
            PlayerInfoPrefs::PrivacyPolicyKey,
            PlayerInfoPrefs::SelectedHoleKey,
            PlayerInfoPrefs::TotalBlocksKey};
    for (const LocationPool& pool : config->LocationsPools())
      keys.push_back(PlayerInfoPrefs::AvailableLocationKey + std::to_string(pool.FromLevel()));
    for (const auto& skin : skins) {
      keys.push_back(skin->Id());
      keys.push_back(skin->Id() + PrefsStoreItem::LockedKey);
      keys.push_back(skin->Id() + PrefsStoreItem::VideoCountKey);
    }
  }
};

void Store(std::string_view input, const std::vector<std::string>& keys) {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  size_t k = 0;
  while (!input.empty()) {
    size_t end = input.find('\n');
    std::string_view line = input.substr(0, end);
    input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    const std::string& key = keys[k++ % keys.size()];
    int64_t number = 0;
    if (!line.empty() && line[0] == 'i' &&
        std::from_chars(line.data() + 1, line.data() + line.size(), number).ec == std::errc()) {
      store.SetInt(key, static_cast<int32_t>(static_cast<uint32_t>(number)));
    } else {
      store.SetString(key, std::string(line));
    }
  }
}

void CheckInts() {
  for (PrefsValue* v : {&PlayerInfoPrefs::LimitedLaunchesMode(), &PlayerInfoPrefs::Stars(),
                        &PlayerInfoPrefs::Keys(), &PlayerInfoPrefs::LevelComplete(),
                        &PlayerInfoPrefs::VibrationSetting(), &PlayerInfoPrefs::SoundSetting(),
                        &PlayerInfoPrefs::PrivacyPolicy()}) {
    int32_t read = v->Value();
    v->Add(1);
    v->SetValue(read);
    if (PrefsValue(v->key).Value() != read) Fail("a stored integer does not read back: " + v->key);
  }
}

void CheckTotal() {
  PrefsDouble& total = PlayerInfoPrefs::TotalBlocks();
  double read = total.Value();
  total.Add(1.0);
  total.SetValue(read);
  double again = PrefsDouble(total.key).Value();
  // Stored with fifteen significant digits: close, and a number whenever it was one.
  bool same = std::isnan(read) ? std::isnan(again)
                               : again == read || std::abs(again - read) <= 1e-14 * std::abs(read);
  if (!same) Fail("the stored total does not read back: " + PrefsDouble::Format(read));
}

void CheckText() {
  PrefsString& hole = PlayerInfoPrefs::SelectedHole();
  std::optional<std::string> read = hole.Value();
  hole.SetValue(read);
  if (PrefsString(hole.key).Value().value_or("") != read.value_or(""))
    Fail("the stored hole does not read back");
}

void CheckPools(LocationsConfig& config) {
  for (const LocationPool& pool : config.LocationsPools()) {
    std::vector<int32_t> used;
    auto available = [](int32_t from) { return PlayerInfoPrefs::AvailableLocations(from); };
    for (auto&& [index, name] : config.LocationsForLevel(pool.FromLevel(), available, false)) {
      if (index < 0 || static_cast<size_t>(index) >= pool.Location().size() ||
          pool.Location()[static_cast<size_t>(index)] != name)
        Fail("a composed location is not the pool's");
      used.push_back(index);
    }
    PlayerInfoPrefs::SetLocationsUsed(used, pool);
    std::vector<int32_t> stored = PlayerInfoPrefs::AvailableLocations(pool.FromLevel());
    PlayerInfoPrefs::Reset();
    if (PlayerInfoPrefs::AvailableLocations(pool.FromLevel()) != stored)
      Fail("a pool's stored list does not read back");
  }
}

void CheckSkins(const std::vector<std::shared_ptr<Quillmoor::HoleSettings>>& skins) {
  for (const auto& skin : skins) {
    PrefsStoreItem item = PlayerInfoPrefs::StoreItem(*skin);
    bool locked = item.IsLocked();
    int32_t videos = item.GetVideoCount();
    item.SetIsLocked(!locked);
    item.SetVideoCount(videos);
    if (item.IsLocked() == locked || item.GetVideoCount() != videos)
      Fail("a skin's stored state does not read back: " + skin->Id());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Shipped shipped;
  FuzzContentRoot::Reset();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  engine::Culture culture = engine::Culture::Invariant();
  if (!input.empty() && input[0] == '!') {
    culture.decimalSeparator = ",";
    culture.groupSeparator = ".";
    input.remove_prefix(1);
  }
  engine::Culture::SetCurrent(culture);
  Store(input, shipped.keys);
  PlayerInfoPrefs::Reset();

  CheckInts();
  CheckTotal();
  CheckText();
  CheckPools(*shipped.config);
  CheckSkins(shipped.skins);
  engine::Culture::SetCurrent(engine::Culture::Invariant());
  return 0;
}
