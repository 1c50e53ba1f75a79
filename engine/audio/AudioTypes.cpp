// The resource kind audio loads: sound effects from WAV files, which the validator checks as it
// checks textures.

#include <filesystem>

#include "engine/audio/Sound.h"
#include "engine/content/ResourceKinds.h"
#include "engine/content/Resources.h"

namespace engine {

namespace {

std::shared_ptr<Object> LoadSoundFile(const std::string& path, ContentErrors& errors) {
  std::string file = "sounds/" + path + ".wav";
  std::string fs = Resources::FilePath("sounds", path);
  std::error_code ec;
  if (!std::filesystem::exists(fs, ec)) {
    errors.Add({file, "", "", "file not found (" + fs + ")"});
    return nullptr;
  }
  std::string reason;
  std::shared_ptr<Sound> sound = Sound::Load(fs, reason);
  if (!sound) errors.Add({file, "", "", "not a playable sound (" + reason + ")"});
  return sound;
}

const ResourceKinds::Registrar soundKind(typeid(Sound), FileResourceKind{"sound", "sounds", ".wav",
                                                                         &LoadSoundFile});

}  // namespace

}  // namespace engine
