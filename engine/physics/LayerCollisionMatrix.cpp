#include "engine/physics/LayerCollisionMatrix.h"

#include <sstream>

#include "engine/content/ContentErrors.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {

bool ParseLayer(const std::string& word, int& layer) {
  if (word.empty() || word.size() > 2) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  layer = std::stoi(word);
  return layer >= 0 && layer < Physics::kLayerCount;
}

}  // namespace

void LayerCollisionMatrix::Awake() {
  Apply();
}

bool LayerCollisionMatrix::ParseEntry(const std::string& entry, int& layer, std::vector<int>& with,
                                      std::string& error) {
  with.clear();
  size_t colon = entry.find(':');
  std::string head = entry.substr(0, colon);
  head.erase(0, head.find_first_not_of(' '));
  head.erase(head.find_last_not_of(' ') + 1);
  if (colon == std::string::npos || !ParseLayer(head, layer)) {
    error = "cannot read \"" + ContentError::Excerpt(entry) + "\"";
    return false;
  }
  std::istringstream rest(entry.substr(colon + 1));
  std::string word;
  while (rest >> word) {
    int other = 0;
    if (!ParseLayer(word, other)) {
      error = "\"" + ContentError::Excerpt(word) + "\" is not a layer in \"" +
              ContentError::Excerpt(entry) + "\"";
      return false;
    }
    with.push_back(other);
  }
  return true;
}

bool LayerCollisionMatrix::Apply() const {
  bool ok = true;
  for (const std::string& entry : collisions) {
    int layer = 0;
    std::vector<int> with;
    std::string error;
    if (!ParseEntry(entry, layer, with, error)) {
      Log::Error("layer collisions: " + error);
      ok = false;
      continue;
    }
    for (int other = 0; other < Physics::kLayerCount; ++other)
      Physics::IgnoreLayerCollision(layer, other, true);
    for (int other : with) Physics::IgnoreLayerCollision(layer, other, false);
  }
  return ok;
}

}  // namespace engine
