#include "engine/core/NumberParse.h"

#include <charconv>
#include <cstdlib>
#include <limits>

#include "engine/core/PlatformTraits.h"

namespace engine {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool EqualsIgnoreCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i] != '\0'; ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return i == a.size() && b[i] == '\0';
}

bool StartsWithAt(const std::string& s, size_t pos, const std::string& prefix) {
  return !prefix.empty() && s.compare(pos, prefix.size(), prefix) == 0;
}

}  // namespace

std::optional<double> NumberParse::Double(const std::string& text, const Culture& culture,
                                          bool allowGroups) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsSpace(text[begin])) ++begin;
  while (end > begin && IsSpace(text[end - 1])) --end;
  std::string s = text.substr(begin, end - begin);
  if (s.empty()) return std::nullopt;

  size_t i = 0;
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') {
    negative = s[i] == '-';
    ++i;
  }
  std::string rest = s.substr(i);
  if (EqualsIgnoreCase(rest, "nan")) {
    if (i != 0) return std::nullopt;
    return std::numeric_limits<double>::quiet_NaN();
  }
  if (EqualsIgnoreCase(rest, "infinity")) {
    double inf = std::numeric_limits<double>::infinity();
    return negative ? -inf : inf;
  }

  // Rebuilt in the one form from_chars reads, whatever the culture's separators.
  std::string canonical;
  if (negative) canonical += '-';
  int digits = 0;
  bool lastWasDigit = false;
  while (i < s.size()) {
    if (IsDigit(s[i])) {
      canonical += s[i++];
      ++digits;
      lastWasDigit = true;
    } else if (allowGroups && lastWasDigit && StartsWithAt(s, i, culture.groupSeparator) &&
               i + culture.groupSeparator.size() < s.size() &&
               IsDigit(s[i + culture.groupSeparator.size()])) {
      i += culture.groupSeparator.size();
      lastWasDigit = false;
    } else {
      break;
    }
  }
  if (StartsWithAt(s, i, culture.decimalSeparator)) {
    i += culture.decimalSeparator.size();
    canonical += '.';
    while (i < s.size() && IsDigit(s[i])) {
      canonical += s[i++];
      ++digits;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    canonical += 'e';
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) canonical += s[i++];
    int expDigits = 0;
    while (i < s.size() && IsDigit(s[i])) {
      canonical += s[i++];
      ++expDigits;
    }
    if (expDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;

  bool outOfRange = false;
  std::optional<double> value = ReadCanonicalDouble(canonical, outOfRange);
  if (outOfRange) {
    // Overflow reads as an infinity and underflow as zero, as strtod rounds them; the text is
    // in the C locale's form already.
    return std::strtod(canonical.c_str(), nullptr);
  }
  return value;
}

}  // namespace engine
