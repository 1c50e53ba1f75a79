#pragma once

#include <vector>

class BoxBehaviour;

// The game's field of cubes played in chunks of frames, a shot every 30 frames, with the time
// each chunk spent in Bullet's step: the same work whichever build runs it, so that two builds
// (the desktop's and the browser's) can be timed chunk against chunk.
class PhysicsChunks {
 public:
  struct Chunk {
    double stepSeconds = 0;   // inside the physics world's simulation step
    double frameSeconds = 0;  // the whole frames, game and physics
    int minAwake = 0;         // fewest boxes awake after any frame of the chunk
  };

  // A fresh game with `boxes` cubes; false when the scene did not start. Resources' content
  // root must be set.
  bool Start(int boxes);
  // Plays `frames` frames on from where the last chunk ended.
  Chunk Run(int frames);

 private:
  std::vector<BoxBehaviour*> boxes_;
  int frame_ = 0;
};
