#pragma once

#include <string>
#include <unordered_map>

namespace engine {

// A linked GL program. Sources are written in the subset GLSL ES 3.00 and GLSL 3.30 share;
// the version line is added to suit the current context.
class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // Needs a current context. False, with the compiler's message in `error`, on failure.
  bool Build(const std::string& name, const std::string& vertex, const std::string& fragment,
             std::string& error);
  void Use() const;
  int Uniform(const char* name);
  unsigned program() const { return program_; }

  // True when the current context is OpenGL ES.
  static bool ContextIsES();

 private:
  unsigned program_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace engine
