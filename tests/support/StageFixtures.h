#pragma once

#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

// The shipped content copied into `dir`, for tests that add or replace a few files of it.
inline void CopyShippedContent(const TempDir& dir) {
  std::filesystem::copy(
      QUILLMOOR_SOURCE_DIR "/content", dir.path(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// A location on a 12 x 16 floor with the given launch limit and boxes, e.g.
// `{"template": "boxes/cube", "position": [0, 0.25, 2]}`.
inline std::string LocationJson(const std::string& name, int launchLimit,
                                const std::string& boxes) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "GameLocation",
    "entryPoint": {"ref": "EntryPoint"}, "floor": {"ref": "Floor"},
    "launchNumberLimit": )" +
         std::to_string(launchLimit) + R"(}],
  "children": [
    {"name": "EntryPoint", "position": [0, 0, -5]},
    {"name": "Floor", "scale": [12, 1, 16], "components": [{"type": "MeshFilter", "mesh": "Quad"},
      {"type": "MeshRenderer", "material": {"asset": "materials/hole_floor"}}]},
    {"name": "Boxes", "children": [)" +
         boxes + "]}]}";
}

// The shipped content with every pool, the bonus pool included, holding only `location`.
inline void OnlyLocation(const TempDir& dir, const std::string& location) {
  dir.Write("assets/LocationsConfig.json", R"({"type": "LocationsConfig",
    "_locationPath": "locations", "locationsDistance": 40,
    "locationsAmountRandomMin": 1, "locationsAmountRandomMax": 1,
    "locationsPools": [{"fromLevel": 1, "_location": [")" +
                                               location + R"("]}],
    "bonusLevelEvery": 5, "bonusLocations": {"fromLevel": 0, "_location": [")" +
                                               location + R"("]}})");
}
