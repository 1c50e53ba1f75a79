// Reads the include lines of the source tree: folders of engine/ and of game/ may depend on each
// other one way only, and the data layer stays below the modules that register with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// folder -> folder it includes -> the first file that does.
using Graph = std::map<std::string, std::map<std::string, std::string>>;

// Edges between the folders right under `layer` ("engine" or "game"), from quoted includes.
Graph IncludeGraph(const fs::path& root, const std::string& layer) {
  Graph graph;
  const std::regex include("^\\s*#\\s*include\\s*\"" + layer + "/([^/\"]+)/");
  for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
    auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::string from = fs::relative(entry.path(), root / layer).begin()->string();
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, include) || m[1] == from) continue;
      graph[from].emplace(m[1], fs::relative(entry.path(), root).string());
    }
  }
  return graph;
}

// Every folder path that leads back to where it started, as "a -> b -> a (via files)".
std::vector<std::string> Cycles(const Graph& graph) {
  std::vector<std::string> cycles;
  std::set<std::string> reported;
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& node) {
    path.push_back(node);
    auto it = graph.find(node);
    if (it != graph.end()) {
      for (const auto& [next, file] : it->second) {
        auto found = std::find(path.begin(), path.end(), next);
        if (found != path.end()) {
          std::set<std::string> members(found, path.end());
          std::string key;
          for (const auto& n : members) key += n + ",";
          if (!reported.insert(key).second) continue;
          std::string text;
          for (auto p = found; p != path.end(); ++p) {
            const std::string& to = p + 1 == path.end() ? next : *(p + 1);
            text += *p + " -> " + to + " (" + graph.at(*p).at(to) + ") ";
          }
          cycles.push_back(text);
        } else if (path.size() < graph.size() + 1) {
          visit(next);
        }
      }
    }
    path.pop_back();
  };
  for (const auto& [node, edges] : graph) visit(node);
  return cycles;
}

const fs::path kRoot = QUILLMOOR_SOURCE_DIR;

TEST(Layering, FoldersIncludeEachOtherOneWayOnly) {
  for (const char* layer : {"engine", "game"}) {
    SCOPED_TRACE(layer);
    for (const auto& cycle : Cycles(IncludeGraph(kRoot, layer))) ADD_FAILURE() << cycle;
  }
}

TEST(Layering, DataKnowsNoneOfTheModulesThatRegisterWithIt) {
  Graph engine = IncludeGraph(kRoot, "engine");
  for (const char* module : {"render", "physics", "ui"}) {
    auto it = engine["data"].find(module);
    if (it != engine["data"].end()) ADD_FAILURE() << it->second << " includes engine/" << module;
  }
}

TEST(Layering, TheEngineKnowsNothingOfTheGame) {
  const std::regex include("^\\s*#\\s*include\\s*\"game/");
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "engine")) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line))
      if (std::regex_search(line, include)) ADD_FAILURE() << entry.path() << ": " << line;
  }
}

// The check itself: a two-folder knot and a longer circle are both found.
TEST(Layering, FindsCirclesOfAnyLength) {
  Graph pair = {{"core", {{"ui", "core/A.cpp"}}}, {"ui", {{"core", "ui/B.cpp"}}}};
  ASSERT_EQ(Cycles(pair).size(), 1u);
  EXPECT_NE(Cycles(pair)[0].find("core/A.cpp"), std::string::npos);
  Graph ring = {{"a", {{"b", "f1"}}}, {"b", {{"c", "f2"}}}, {"c", {{"a", "f3"}}}};
  EXPECT_EQ(Cycles(ring).size(), 1u);
  Graph chain = {{"ui", {{"levels", "f1"}, {"core", "f2"}}}, {"levels", {{"core", "f3"}}}};
  EXPECT_TRUE(Cycles(chain).empty());
}

}  // namespace
