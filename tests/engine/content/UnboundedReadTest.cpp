/*
 * Puts devices, pipes and oversized files where content files belong and checks that loading fails
 * with an error instead of reading them. The main test crosses five kinds of content with four bad
 * files: each pair makes the file, runs that kind's loader and inspects the single error. A second
 * test runs the validator over a whole content folder holding three such files.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <typeindex>

#include "engine/audio/Sound.h"
#include "engine/content/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/ContentValidator.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/ContentTest.h"

namespace {

namespace fs = std::filesystem;

// A file of `bytes` that takes no room on disk.
void Sparse(const std::string& path, size_t bytes) {
  fs::create_directories(fs::path(path).parent_path());
  // The temporary stream creates an empty file and closes it at once; resize_file needs an
  // existing file to extend.
  std::ofstream(path, std::ios::binary);
  fs::resize_file(path, bytes);
}

void Link(const std::string& path, const std::string& target) {
  fs::create_directories(fs::path(path).parent_path());
  fs::create_symlink(target, path);
}

void Fifo(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  // ASSERT_EQ leaves just this helper, so a caller that must not go on has to check
  // HasFatalFailure itself.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
}

struct Kind {
  const char* folder;  // and the file's name in it
  // The largest size in bytes that is still accepted; one byte more is refused.
  size_t cap;
  // Loads the file, filling `errors`; whether it loaded.
  std::function<bool(engine::ContentErrors& errors)> load;
};

struct Hostile {
  const char* name;
  std::function<void(const std::string& path, size_t cap)> make;
  // Text the error must contain, not the whole message.
  std::string says;
};

}  // namespace

// A device, a pipe or a runaway file in place of a content file is refused before a byte of it
// is read: one error naming the file, instead of a hang or a read into all of memory.
TEST_F(ContentTest, ContentThatIsNoRegularFileOrTooLargeIsRefusedUnread) {
  // 16u << 20 is 16,777,216 bytes, the cap for the three JSON kinds. Textures and sounds take
  // theirs from their own classes.
  const Kind kinds[] = {
      {"templates/t.json", 16u << 20,
       [](engine::ContentErrors& e) {
         // Problems are gathered apart and not looked at: the refusal has to arrive among the
         // errors.
         engine::ContentErrors problems;
         return engine::Resources::LoadTemplate("t", e, problems) != nullptr;
       }},
      {"assets/a.json", 16u << 20,
       [](engine::ContentErrors& e) {
         engine::ContentErrors problems;
         return engine::Resources::LoadAsset("a", e, problems) != nullptr;
       }},
      {"scenes/s.json", 16u << 20,
       [](engine::ContentErrors& e) {
         engine::ContentErrors problems;
         return engine::SceneLoader::Check("s", e, problems);
       }},
      {"textures/i.png", engine::Texture::kMaxFileBytes,
       [](engine::ContentErrors& e) {
         return engine::Resources::LoadOfKind("i", typeid(engine::Texture), e) != nullptr;
       }},
      {"sounds/w.wav", engine::Sound::kMaxFileBytes,
       [](engine::ContentErrors& e) {
         return engine::Resources::LoadOfKind("w", typeid(engine::Sound), e) != nullptr;
       }},
  };
  // The devices never reach an end of file, and opening a pipe for reading blocks until a writer
  // comes, so a loader that tried either would hang rather than fail. The last entry is sized from
  // the kind's own cap.
  const Hostile hostiles[] = {
      {"link to an endless device", [](const std::string& p, size_t) { Link(p, "/dev/zero"); },
       "not a regular file"},
      {"link to an endless random device",
       [](const std::string& p, size_t) { Link(p, "/dev/urandom"); }, "not a regular file"},
      {"pipe with no writer", [](const std::string& p, size_t) { Fifo(p); }, "not a regular file"},
      {"file one byte over the cap", [](const std::string& p, size_t cap) { Sparse(p, cap + 1); },
       "larger than "},
  };
  for (const Kind& kind : kinds) {
    for (const Hostile& h : hostiles) {
      SCOPED_TRACE(std::string(kind.folder) + ": " + h.name);
      // Keeps one case's loading from carrying over into the next, since the same name is loaded
      // again with a different file behind it.
      engine::Resources::Clear();
      const std::string path = content / kind.folder;
      // Making a link or a pipe fails if the path exists. On a link, remove deletes the link
      // itself and not the device it points to.
      fs::remove(path);
      h.make(path, kind.cap);
      if (HasFatalFailure()) return;
      engine::ContentErrors errors;
      EXPECT_FALSE(kind.load(errors));
      // Stops the test on any other count, because items()[0] is read next.
      ASSERT_EQ(errors.size(), 1u) << errors.ToString();
      const std::string line = errors.items()[0].ToString();
      // rfind from position 0 can match only at the start, so this asks that the line begin with
      // the file's path.
      EXPECT_EQ(line.rfind(std::string(kind.folder) + ": ", 0), 0u) << line;
      EXPECT_NE(line.find(h.says), std::string::npos) << line;
      fs::remove(path);
    }
  }
  // At the cap itself a file is read (and found to be no JSON).
  Sparse(content / "templates/t.json", 16u << 20);
  engine::Resources::Clear();
  engine::ContentErrors errors, problems;
  EXPECT_EQ(engine::Resources::LoadTemplate("t", errors, problems), nullptr);
  // A complaint about the JSON rather than the size shows that the file passed the size check and
  // was read.
  EXPECT_TRUE(errors.Contains("templates/t.json: malformed JSON")) << errors.ToString();
}

TEST_F(ContentTest, TheValidatorNamesEveryFileThatIsNoRegularFile) {
  content.Write("build.json", R"({"scenes": ["Start"]})");
  // A scene without roots names no other content, so the three bad files must be found by going
  // through the folders, and the valid scene adds no error to the count of 3.
  content.Write("scenes/Start.json", R"({"roots": []})");
  Fifo(content / "templates/pipe.json");
  Link(content / "textures/noise.png", "/dev/urandom");
  Link(content / "sounds/silence.wav", "/dev/zero");
  engine::ContentValidator::Report report = engine::ContentValidator::Run(content.path());
  EXPECT_EQ(report.errors.size(), 3u) << report.errors.ToString();
  for (const char* file : {"templates/pipe.json", "textures/noise.png", "sounds/silence.wav"})
    EXPECT_TRUE(report.errors.Contains(std::string(file) + ": not a regular file"))
        << file << "\n"
        << report.errors.ToString();
}
