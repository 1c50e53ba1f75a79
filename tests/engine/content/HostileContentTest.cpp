/*
 * Feeds the content loader oversized, deeply nested, corrupt and repetitive files and checks that
 * it refuses them with short errors instead of crashing. Nesting is tested from both sides of its
 * limits, within one file and across a chain of templates that load one another. Valid large input
 * must still parse whole, and images are checked for format and size. The last test covers the
 * excerpt function that shortens long values and keeps them on one line.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/content/JsonDocument.h"
#include "engine/content/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "tests/engine/content/TestTypes.h"
#include "tests/support/ContentTest.h"

namespace {

std::string Repeat(const std::string& s, size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (size_t i = 0; i < n; ++i) out += s;
  return out;
}

// Every turn wraps the text in one more object and one more list, so JSON nesting grows by two a
// level while object nesting grows by one. A depth of 2 gives three objects and five JSON levels;
// a depth of 0 is the leaf alone.
std::string NestedChildren(size_t depth) {
  std::string s = R"({"name": "leaf"})";
  for (size_t i = 0; i < depth; ++i) s = R"({"name": "n", "children": [)" + s + "]}";
  return s;
}

struct HostileCase {
  const char* name;
  std::string text;
  // Must match from the first character of the error line, so it always includes the file's path;
  // what follows it is free.
  std::string says;
};

// Each once crashed, aborted or flooded the log; now each is one bounded line naming the file.
TEST_F(ContentTest, HostileFilesGiveOneBoundedErrorNamingTheFile) {
  // A megabyte of text, so a message that quoted the value whole would break the length limit
  // checked below.
  const std::string huge(1 << 20, 'x');
  // In the first case the reported column 32 is the last character of 1e400, which is beyond what
  // a double can hold. In the second, 1e-400 is accepted, so the only complaint is about the
  // layer. In the last, the JSON escape puts a real line break into the key, and the message has
  // to show it escaped again.
  const HostileCase cases[] = {
      {"number out of range", R"({"name": "A", "position": [1e400, 0, 0]})",
       "templates/t.json: malformed JSON at line 1, column 32: number overflow parsing '1e400'"},
      {"huge negative exponent is fine, huge integer is not",
       R"({"name": "A", "components": [{"type": "TestProbe", "speed": 1e-400}],)"
       R"( "layer": 123456789012345678901234567890})",
       "templates/t.json: A: \"layer\" is an integer from 0 to 31"},
      {"deep brackets", "[" + Repeat("[", 100000) + Repeat("]", 100000) + "]",
       "templates/t.json: values nest deeper than 128 levels"},
      {"deep objects", Repeat(R"({"a": )", 100000) + "1" + Repeat("}", 100000),
       "templates/t.json: values nest deeper than 128 levels"},
      {"deep children", NestedChildren(20000), "templates/t.json: values nest deeper than 128"},
      {"long bad type name", R"({"name": "A", "components": [{"type": ")" + huge + R"("}]})",
       "templates/t.json: A: unknown type 'xxxx"},
      {"long bad value", R"({"name": "A", "position": [")" + huge + R"("]})",
       "templates/t.json: A: position: expected"},
      {"long bad literal", R"({"name": tru)" + huge + "}",
       "templates/t.json: malformed JSON at line 1, column"},
      {"key with a line break", "{\"name\": \"A\", \"col\\nour\": 1}",
       "templates/t.json: A: unknown key 'col\\nour' of an object"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case reuses the name "t", so what was remembered of the previous file has to go before
    // the next one is read.
    engine::Resources::Clear();
    content.Write("templates/t.json", c.text);
    engine::ContentErrors errors, problems;
    EXPECT_EQ(engine::Resources::LoadTemplate("t", errors, problems), nullptr);
    // Stops the test if the count is wrong, because the first item is read next. The output is cut
    // to 2000 characters, since an error that did quote a whole value could be a megabyte long.
    ASSERT_EQ(errors.size(), 1u) << errors.ToString().substr(0, 2000);
    std::string line = errors.items()[0].ToString();
    EXPECT_EQ(line.rfind(c.says, 0), 0u) << line;
    EXPECT_LT(line.size(), 300u) << line.substr(0, 2000);
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(engine::World::Get().objectCount(), 0u);
  }
}

TEST_F(ContentTest, NestingAtTheLimitsLoadsAndOneLevelMoreDoesNot) {
  // 63 levels of children are 127 levels of JSON with the root: just inside both limits.
  content.Write("templates/ok.json", NestedChildren(63));
  EXPECT_NE(engine::Resources::LoadTemplate("ok"), nullptr);
  content.Write("templates/deep.json", NestedChildren(64));
  engine::ContentErrors errors, problems;
  EXPECT_EQ(engine::Resources::LoadTemplate("deep", errors, problems), nullptr);
  // 64 levels of children are 129 levels of JSON, one past the limit of 128. They are also 65
  // objects, past the object limit of 64, but the JSON limit is the one reported.
  EXPECT_TRUE(errors.Contains("values nest deeper than 128")) << errors.ToString();
}

TEST_F(ContentTest, AChainOfTemplatesLoadsToTheLimitAndDeeperIsRefusedNotOverflowed) {
  // Each file is small; only building the chain goes deep, one template load inside another.
  // A template that is a reference to the next is one level of objects a link; one that holds
  // the reference as a child is two.
  struct Case {
    // The number of template files in the chain, the last of which is a plain leaf.
    int links;
    bool asChild;
    bool loads;
  } cases[] = {{64, false, true},
               {65, false, false},
               {32, true, true},
               {33, true, false},
               {2000, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.links) + (c.asChild ? " as children" : " as roots"));
    engine::Resources::Clear();
    // Gives each case file names of its own, such as c64r0 or c32k0, so a chain cannot run on into
    // files that an earlier case left in the folder.
    const std::string prefix = "c" + std::to_string(c.links) + (c.asChild ? "k" : "r");
    for (int i = 0; i < c.links; ++i) {
      std::string next = prefix + std::to_string(i + 1);
      std::string text;
      if (i + 1 == c.links)
        text = R"({"name": "leaf"})";
      else if (c.asChild)
        text = R"({"name": "n", "children": [{"template": ")" + next + R"("}]})";
      else
        text = R"({"template": ")" + next + R"("})";
      content.Write("templates/" + prefix + std::to_string(i) + ".json", text);
    }
    engine::ContentErrors errors, problems;
    // Loading the first file pulls in all the others, each link from within the load of the one
    // before it.
    auto chain = engine::Resources::LoadTemplate(prefix + "0", errors, problems);
    if (c.loads) {
      EXPECT_NE(chain, nullptr) << errors.ToString();
      EXPECT_TRUE(errors.empty()) << errors.ToString();
    } else {
      EXPECT_EQ(chain, nullptr);
      EXPECT_TRUE(errors.Contains("objects nest deeper than 64 levels")) << errors.ToString();
    }
    // Lets go of the test's own reference before the clear, so that nothing here keeps the chain
    // alive when the objects are counted. The count must be zero after chains that loaded as well
    // as after refused ones.
    chain.reset();
    engine::Resources::Clear();
    EXPECT_EQ(engine::World::Get().objectCount(), 0u);
  }
}

TEST_F(ContentTest, ALongListOfObjectsParsesWhole) {
  // The parser once rescanned the list at every closing brace: 100 000 objects took seconds.
  std::string text = "[";
  for (int i = 0; i < 100000; ++i)
    text += (i ? "," : "") + std::string(R"({"a": )") + std::to_string(i) + "}";
  text += "]";
  engine::ContentErrors errors;
  auto doc = engine::JsonDocument::Parse(text, "big.json", errors);
  ASSERT_NE(doc, nullptr) << errors.ToString();
  // Has to hold before element 99999 is read below. The value of that last element then shows that
  // the list arrived complete and in order.
  ASSERT_EQ(doc->root().size(), 100000u);
  EXPECT_EQ(doc->root()[99999]["a"], 99999);
}

TEST_F(ContentTest, KeysGivenTwiceAreFoundInSmallAndLargeObjects) {
  std::string large = "{";
  // Each key leaves a trailing comma, so the text is only finished by the second "k500" appended
  // below. That repeat comes 500 keys after the first, which a comparison of neighbouring keys
  // would miss.
  for (int i = 0; i < 1000; ++i) large += "\"k" + std::to_string(i) + "\": 0, ";
  // The small case repeats a key in the nested object, not in the root, so a check of the
  // outermost object alone would not find it.
  const std::string cases[] = {R"({"a": 1, "b": {"c": 1, "c": 2}})", large + "\"k500\": 1}"};
  for (const std::string& text : cases) {
    engine::ContentErrors errors;
    EXPECT_EQ(engine::JsonDocument::Parse(text, "d.json", errors), nullptr);
    EXPECT_TRUE(errors.Contains("appears twice in one object")) << errors.ToString();
  }
  // The same key in sibling objects is no duplicate.
  engine::ContentErrors errors;
  auto doc = engine::JsonDocument::Parse(R"([{"a": 1}, {"a": 2}])", "d.json", errors);
  ASSERT_NE(doc, nullptr) << errors.ToString();
  EXPECT_EQ(doc->root()[1]["a"], 2);
}

TEST_F(ContentTest, ACorruptPngIsOneErrorWithAReason) {
  // A valid header and an image stream whose deflate block type is the reserved one: the decoder
  // fails without setting a reason.
  static const unsigned char kPng[] =
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
      "\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x07\x49\x44\x41\x54\x78\x9c\x07"
      "\x00\x00\x00\x00\x4e\x55\x4f\x40\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
  // The length is passed because the image contains zero bytes, at which a plain C string would
  // end; the minus one drops the terminator that the literal adds.
  content.Write("textures/bad.png",
                std::string(reinterpret_cast<const char*>(kPng), sizeof(kPng) - 1));
  engine::ContentErrors errors, problems;
  // Starts as true so that only the load itself can make the check below pass. The thread is
  // joined before loaded or errors is read, so the references it captures outlive it.
  bool loaded = true;
  // The decoder's reason is per thread; a fresh one has none left from an earlier failure.
  std::thread([&] {
    loaded = engine::Resources::Load("bad", typeid(engine::Texture), errors, problems) != nullptr;
  }).join();
  EXPECT_FALSE(loaded);
  ASSERT_EQ(errors.size(), 1u) << errors.ToString();
  EXPECT_EQ(errors.items()[0].ToString(),
            "textures/bad.png: not a readable image (corrupt image data)");
}

TEST_F(ContentTest, ImagesThatAreNoPngOrTooLargeAreRefusedBeforeDecoding) {
  // Each header asks the decoder for more than a gigabyte of pixels.
  std::string png = std::string("\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR", 16) +
                    std::string("\x00\x00\x4e\x20\x00\x00\x4e\x20\x08\x00\x00\x00\x00", 13) +
                    std::string("\x00\x00\x00\x00", 4);
  // The PNG declares 20000x20000 pixels, which at four bytes each would be 1.6 GB. Here says is
  // the complete reason, since the whole error line is compared.
  struct Case {
    const char* name;
    std::string bytes;
    std::string says;
  } cases[] = {
      {"another format",
       std::string("\x00\x00\x02\x00\xff\xff\xff\xff\xff\xfe\xff\xff\xff\x14"
                   "\xff\xff\x0f\x0c\x0a\x00",
                   20),
       "not a PNG file"},
      {"a huge PNG", png, "20000x20000 is larger than 8192x8192"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Resources::Clear();
    content.Write("textures/big.png", c.bytes);
    engine::ContentErrors errors, problems;
    EXPECT_EQ(engine::Resources::Load("big", typeid(engine::Texture), errors, problems), nullptr);
    ASSERT_EQ(errors.size(), 1u) << errors.ToString();
    EXPECT_EQ(errors.items()[0].ToString(),
              "textures/big.png: not a readable image (" + c.says + ")");
  }
}

// The limit counts bytes, and the dots are added only when something was cut. With a limit of 4,
// the cut in the accented case would fall between the two bytes of the é, so the character is kept
// whole and five bytes stand before the dots. Line breaks, tabs and other control characters come
// out as visible escapes.
TEST(ContentErrorExcerpt, CutsLongValuesOnACharacterAndKeepsOneLine) {
  struct Case {
    std::string value;
    size_t limit;
    std::string expected;
  } cases[] = {
      {"short", 10, "short"},
      {"abcdefghij", 4, "abcd..."},
      // "é" is two bytes: the cut never splits it.
      {"abc\xc3\xa9z", 4, "abc\xc3\xa9..."},
      {"a\nb\tc\x01", 20, "a\\nb\\tc\\x01"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(engine::ContentError::Excerpt(c.value, c.limit), c.expected) << c.value;
}

}  // namespace
