#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"

// A stored double, kept as text in the general format of the current locale.
class PrefsDouble {
 public:
  // The stored number; a missing key or a text that is no number leaves 0 and writes nothing.
  explicit PrefsDouble(std::string key);
  // The same, but a missing key takes `valueIfNone` (and stores it).
  PrefsDouble(std::string key, double valueIfNone);
  // The first form for a number that only makes sense within [min, max]: a stored number
  // outside (or no number at all, NaN) reads as the nearest bound (NaN as the bound nearest 0),
  // with a warning, and writes and Add stay within.
  PrefsDouble(std::string key, double min, double max);
  PrefsDouble(const PrefsDouble&) = delete;
  PrefsDouble& operator=(const PrefsDouble&) = delete;

  double Value() const { return valueCached; }
  // Always stored, saved and announced, also when the value is unchanged.
  void SetValue(double value);
  void Add(double value);

  // The stored form: "1234", "12.5", or "12,5" where the locale writes a decimal comma.
  static std::string Format(double value);
  // Reads a stored form under the current locale, then under the other decimal separator (a
  // total written before a locale change), then with the locale's digit grouping.
  static std::optional<double> Parse(const std::string& text);

  engine::Event<double> Changed;
  const std::string key;

 private:
  void Load(const std::string& text);

  double Bound(double value) const;

  double valueCached = 0.0;
  bool bounded_ = false;
  double min_ = 0.0;
  double max_ = 0.0;
};
