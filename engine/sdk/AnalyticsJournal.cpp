#include "engine/sdk/AnalyticsJournal.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine::sdk {

namespace {

using Json = nlohmann::ordered_json;

Json ToJson(const AnalyticsValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, AnalyticsEnum>) {
          return v.name;
        } else {
          return v;
        }
      },
      value);
}

Json ToJson(const AnalyticsProperties& properties) {
  Json j = Json::object();
  for (const auto& [key, value] : properties) j[key] = ToJson(value);
  return j;
}

std::string UtcNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(ms.count()));
  return buffer;
}

Json Line() {
  Json j;
  j["time"] = UtcNow();
  return j;
}

}  // namespace

AnalyticsJournal::AnalyticsJournal(std::string path) : path_(std::move(path)) {}

void AnalyticsJournal::Event(const std::string& name, const AnalyticsProperties* properties) {
  Json j = Line();
  j["event"] = name;
  if (properties) j["properties"] = ToJson(*properties);
  Append(j.dump());
}

void AnalyticsJournal::UserProperty(const std::string& name, const AnalyticsValue& value) {
  Json j = Line();
  j["userProperty"] = name;
  j["value"] = ToJson(value);
  Append(j.dump());
}

void AnalyticsJournal::Profile(const AnalyticsProperties& attributes) {
  Json j = Line();
  j["profile"] = ToJson(attributes);
  Append(j.dump());
}

void AnalyticsJournal::Note(const std::string& what) {
  Json j = Line();
  j["service"] = what;
  Append(j.dump());
}

void AnalyticsJournal::Append(const std::string& line) {
  if (path_.empty() || failed_) return;
  if (!out_.is_open()) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path_).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    out_.open(path_, std::ios::app);
    if (!out_) {
      failed_ = true;
      Log::Warning("analytics: cannot write " + path_ + "; its records are dropped");
      return;
    }
  }
  // Flushed per line: a run that ends abruptly keeps what was sent.
  out_ << line << '\n';
  out_.flush();
}

}  // namespace engine::sdk
