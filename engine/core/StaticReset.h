#pragma once

#include <functional>

namespace engine {

// Static state that a fresh world puts back to its start. Each piece joins where it is
// defined, through an Entry that lives beside it, so no hand-kept list can forget one. A reset
// runs the entries phase by phase; within a phase they run in no promised order, so entries
// that depend on each other belong to different phases.
class StaticReset {
 public:
  enum class Phase {
    Objects,    // the world's objects and routines, whose teardown may still raise events
    Tweens,     // tweens the teardown left running
    Systems,    // the frame's systems and clock
    State,      // static values and event listeners
    Store,      // the store the player's values are kept in
    StoreViews  // values read from that store, read anew from the fresh one
  };

  // Joins the reset for as long as it lives; a static one joins for good.
  class Entry {
   public:
    Entry(Phase phase, std::function<void()> action);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

   private:
    friend class StaticReset;
    Phase phase_;
    std::function<void()> action_;
  };

  // Runs every entry. Entries must not join or leave while a reset runs.
  static void RunAll();
  static int Count();
};

}  // namespace engine
