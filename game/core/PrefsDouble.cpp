#include "game/core/PrefsDouble.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/NumberParse.h"
#include "engine/store/KeyValueStore.h"

PrefsDouble::PrefsDouble(std::string key_) : key(std::move(key_)) {
  Load(engine::KeyValueStore::Current().GetString(key));
}

PrefsDouble::PrefsDouble(std::string key_, double valueIfNone) : key(std::move(key_)) {
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  if (store.HasKey(key)) {
    Load(store.GetString(key));
  } else {
    SetValue(valueIfNone);
  }
}

PrefsDouble::PrefsDouble(std::string key_, double min, double max)
    : key(std::move(key_)), bounded_(true), min_(min), max_(max) {
  Load(engine::KeyValueStore::Current().GetString(key));
}

double PrefsDouble::Bound(double value) const {
  if (!bounded_) return value;
  if (std::isnan(value)) return std::clamp(0.0, min_, max_);
  return std::clamp(value, min_, max_);
}

void PrefsDouble::Load(const std::string& text) {
  std::optional<double> parsed = Parse(text);
  if (parsed) {
    double sound = Bound(*parsed);
    // NaN never equals itself, so it is caught here too.
    if (!(sound == *parsed))
      engine::Log::Warning("stored number under " + key + " is out of range and reads as " +
                           Format(sound) + ": " + text.substr(0, 40));
    SetValue(sound);
  } else if (!text.empty()) {
    engine::Log::Warning("stored number under " + key +
                         " does not parse and reads as 0: " + text.substr(0, 40));
  }
}

std::string PrefsDouble::Format(double value) {
  return engine::NumberFormat::General(value);
}

std::optional<double> PrefsDouble::Parse(const std::string& text) {
  const engine::Culture& current = engine::Culture::Current();
  if (auto v = engine::NumberParse::Double(text, current, false)) return v;
  // Written under the other decimal separator: the general format never groups digits, so
  // "12,5" read under a dot locale is 12.5, not 125.
  engine::Culture other = current;
  other.decimalSeparator.assign(1, current.decimalSeparator == "," ? '.' : ',');
  if (auto v = engine::NumberParse::Double(text, other, false)) return v;
  return engine::NumberParse::Double(text, current, true);
}

void PrefsDouble::SetValue(double value) {
  value = Bound(value);
  valueCached = value;
  engine::KeyValueStore& store = engine::KeyValueStore::Current();
  store.SetString(key, Format(value));
  store.Save();
  Changed.Raise(value);
}

void PrefsDouble::Add(double value) {
  SetValue(valueCached + value);
}
