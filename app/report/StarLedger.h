#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>

class GameLevel;

// The player's stars level by level: what was held when each level's rewards were in (the next
// level starting) and what had been earned by then, the stars spent in the store counted back
// in, so the earning pace reads the same whether or not skins were bought.
class StarLedger {
 public:
  struct Entry {
    int32_t held = 0;
    int64_t earned = 0;
  };

  StarLedger();
  ~StarLedger();
  StarLedger(const StarLedger&) = delete;
  StarLedger& operator=(const StarLedger&) = delete;

  // Looks at the stars once a frame: a drop is stars spent.
  void Frame();
  // By regular levels completed; a level replayed or followed by a bonus level keeps its last
  // entry, taken as the next level starts.
  const std::map<int32_t, Entry>& Levels() const { return levels_; }
  int64_t Spent() const { return spent_; }
  // {"spent": N, "levels": [{"level", "held", "earned"}, ...]}
  nlohmann::ordered_json ToJson() const;

 private:
  void LevelLoadStarted(const std::shared_ptr<GameLevel>& level);

  std::map<int32_t, Entry> levels_;
  int64_t spent_ = 0;
  int32_t last_ = 0;
  bool seen_ = false;
};
