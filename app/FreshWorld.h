#pragma once

// Brings the engine and the game's static state back to their start: no objects, routines or
// tweens, time at zero, default physics, input and screen, no listeners on any static event, the
// hub and screen stack at their start values, the ad module and the interstitial policy at theirs,
// and a fresh in-memory store read anew by the player values. Content stays loaded. Each piece of
// static state joins engine::StaticReset where it is defined. Tests and the verifier start every
// run from here.
class FreshWorld {
 public:
  static void Reset();
};
