#include "fuzz/support/FuzzContentRoot.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "support/ResetEverything.h"

namespace fs = std::filesystem;

FuzzContentRoot& FuzzContentRoot::Get() {
  static FuzzContentRoot root;
  return root;
}

FuzzContentRoot::FuzzContentRoot() {
  std::string pattern = (fs::temp_directory_path() / "quillmoor-fuzz-XXXXXX").string();
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  if (mkdtemp(buf.data()) == nullptr) {
    std::perror("quillmoor fuzz: cannot make a temporary content folder");
    std::abort();
  }
  dir_ = buf.data();
  fs::path shipped(QUILLMOOR_CONTENT_DIR);
  for (const auto& top : fs::directory_iterator(shipped)) {
    fs::path mirror = fs::path(dir_) / top.path().filename();
    if (!top.is_directory()) {
      fs::create_symlink(top.path(), mirror);
      continue;
    }
    // Folders are real so the fuzzed file can sit among the shipped entries.
    fs::create_directory(mirror);
    for (const auto& entry : fs::directory_iterator(top.path()))
      fs::create_symlink(entry.path(), mirror / entry.path().filename());
  }
  for (const char* folder : {"assets", "templates", "scenes", "textures", "sounds"})
    fs::create_directories(fs::path(dir_) / folder);
  engine::Log::SetStderrEnabled(false);
  engine::Resources::SetContentRoot(dir_);
}

FuzzContentRoot::~FuzzContentRoot() {
  std::error_code ec;
  fs::remove_all(dir_, ec);
}

void FuzzContentRoot::Write(const std::string& folder, const std::string& extension,
                            const uint8_t* data, size_t size) {
  fs::path file = fs::path(dir_) / folder / (std::string(kPath) + extension);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) {
    std::fprintf(stderr, "quillmoor fuzz: cannot write %s\n", file.c_str());
    std::abort();
  }
}

void FuzzContentRoot::Reset() {
  ResetEverything();
  engine::SceneLoader::Reset();
  engine::Resources::Clear();
}
