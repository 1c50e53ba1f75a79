#include "engine/scene/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/content/BuildSettings.h"
#include "engine/content/ResourceKinds.h"
#include "engine/content/ResourcePath.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

// Resource paths of the files with `ext` under content/<folder>, sorted.
std::vector<std::string> Files(const fs::path& root, const std::string& folder,
                               const std::string& ext, ContentErrors& errors) {
  std::vector<std::string> out;
  fs::path dir = root / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(dir, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code typeError;
    if (it->is_directory(typeError)) continue;
    // Lexically: a link is named where it lies, not where it points.
    fs::path rel = it->path().lexically_relative(dir);
    std::string file = (fs::path(folder) / rel).generic_string();
    // Said as a load of it would say it, so a file that is also referred to is one error.
    if (!it->is_regular_file(typeError)) {
      errors.Add({file, "", "", "not a regular file"});
      continue;
    }
    if (rel.extension() != ext) {
      errors.Add({file, "", "", "not a " + ext + " file; nothing loads it"});
      continue;
    }
    std::string path = rel.replace_extension().generic_string();
    std::string normalized, error;
    if (!ResourcePath::Normalize(path, normalized, error)) {
      errors.Add({file, "", "", error});
      continue;
    }
    out.push_back(normalized);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The same error found through several files is one error.
ContentErrors Unique(const ContentErrors& all) {
  ContentErrors out;
  std::set<std::string> seen;
  for (const ContentError& e : all.items())
    if (seen.insert(e.ToString()).second) out.Add(e);
  return out;
}

}  // namespace

ContentValidator::Report ContentValidator::Run(const std::string& contentDir) {
  Report report;
  ContentErrors errors, problems;
  Resources::SetContentRoot(contentDir);
  Resources::Clear();
  Resources::SetValidating(true);
  fs::path root(contentDir);

  if (!fs::is_directory(root)) {
    errors.Add({contentDir, "", "", "not a directory"});
  } else {
    ++report.files;
    BuildSettings::Reload(errors);
    SceneLoader::CheckRequiredScenes(errors);
    std::vector<std::string> scenes = Files(root, "scenes", ".json", errors);
    for (const std::string& name : BuildSettings::Scenes()) {
      if (std::find(scenes.begin(), scenes.end(), name) == scenes.end())
        errors.Add({"build.json", "", "scenes", "no scene file scenes/" + name + ".json"});
    }
    for (const std::string& name : scenes) {
      ++report.files;
      SceneLoader::Check(name, errors, problems);
    }
    for (const std::string& path : Files(root, "assets", ".json", errors)) {
      ++report.files;
      Resources::LoadAsset(path, errors, problems);
    }
    for (const std::string& path : Files(root, "templates", ".json", errors)) {
      ++report.files;
      Resources::LoadTemplate(path, errors, problems);
    }
    for (const auto& [type, kind] : ResourceKinds::Folders()) {
      for (const std::string& path : Files(root, kind->folder, kind->extension, errors)) {
        ++report.files;
        Resources::LoadOfKind(path, type, errors);
      }
    }
  }

  // The unseen builds are gone already; this also frees what they left for the end of a frame.
  World::Get().RunDeferredDestruction();
  Resources::SetValidating(false);
  report.errors = Unique(errors);
  report.problems = Unique(problems);
  return report;
}

}  // namespace engine
