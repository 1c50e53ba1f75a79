#include "engine/content/BuildSettings.h"

#include <filesystem>
#include <optional>
#include <set>

#include "engine/content/JsonDocument.h"
#include "engine/content/ResourcePath.h"
#include "engine/content/Resources.h"

namespace engine {

namespace {
std::optional<std::vector<std::string>>& Loaded() {
  static std::optional<std::vector<std::string>> scenes;
  return scenes;
}
}  // namespace

bool BuildSettings::Reload(ContentErrors& errors) {
  Loaded() = std::vector<std::string>();
  const std::string file = "build.json";
  std::string fs = (std::filesystem::path(Resources::ContentRoot()) / file).string();
  size_t before = errors.size();
  auto doc = JsonDocument::Load(fs, file, errors);
  if (!doc) return false;
  const auto& root = doc->root();
  auto scenes = root.is_object() ? root.find("scenes") : root.end();
  if (!root.is_object() || scenes == root.end() || !scenes->is_array()) {
    errors.Add({file, "", "", "expected {\"scenes\": [\"SceneName\", ...]}"});
    return false;
  }
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "scenes") errors.Add({file, "", it.key(), "unknown key"});
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (size_t i = 0; i < scenes->size(); ++i) {
    const auto& s = (*scenes)[i];
    std::string field = "scenes[" + std::to_string(i) + "]";
    std::string normalized, error;
    if (!s.is_string() || !ResourcePath::Normalize(s.get<std::string>(), normalized, error)) {
      errors.Add({file, "", field, "a scene name: " + (error.empty() ? "not a string" : error)});
      continue;
    }
    if (!seen.insert(normalized).second) errors.Add({file, "", field, "listed twice"});
    names.push_back(normalized);
  }
  // The game starts with the first scene; without one it has nothing to show.
  if (scenes->empty())
    errors.Add({file, "", "scenes", "lists no scene; the game starts with the first"});
  if (errors.size() != before) return false;
  Loaded() = std::move(names);
  return true;
}

const std::vector<std::string>& BuildSettings::Scenes() {
  if (!Loaded()) {
    ContentErrors errors;
    if (!Reload(errors)) errors.Log(LogLevel::Error);
  }
  return *Loaded();
}

int BuildSettings::IndexOf(const std::string& name) {
  const auto& scenes = Scenes();
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i] == name) return static_cast<int>(i);
  return -1;
}

std::string BuildSettings::NameAt(int index) {
  const auto& scenes = Scenes();
  if (index < 0 || static_cast<size_t>(index) >= scenes.size()) return {};
  return scenes[static_cast<size_t>(index)];
}

void BuildSettings::Clear() {
  Loaded().reset();
}

}  // namespace engine
