#pragma once

#include <string>

namespace engine {

// Sound effects. The game reaches the output through Instance(), which the program (or a test)
// points at an implementation; until then nothing is heard.
class Audio {
 public:
  virtual ~Audio() = default;

  // Plays the clip `name` (the file sounds/<name>.wav under the content folder) once, at
  // `pitch` times its recorded rate and at `volume` (0..1). Unknown clips are logged once.
  virtual void Play(const std::string& name, float pitch = 1.0f, float volume = 1.0f) = 0;
  // Holds what is playing, or lets it go on.
  virtual void SetPaused(bool paused) = 0;

  // The installed output; a silent one when nothing was installed.
  static Audio& Instance();
  // Installs `audio` (not owned; it must outlive its use). Null brings back the silent one.
  static void SetInstance(Audio* audio);
};

}  // namespace engine
