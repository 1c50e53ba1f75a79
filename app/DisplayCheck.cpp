#include "app/DisplayCheck.h"

namespace {

bool Set(DisplayCheck::Env env, const char* name) {
  const char* value = env(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::string DisplayCheck::Problem(const CommandLine& cl, Env env) {
  if (cl.headless || !cl.screenshot.empty()) return std::string();
  if (Set(env, "DISPLAY") || Set(env, "WAYLAND_DISPLAY") || Set(env, "SDL_VIDEODRIVER"))
    return std::string();
  return "no display found (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset); to watch "
         "the bot play without one, run: quillmoor --headless --autoplay --levels 3 --report "
         "r.json (or --screenshot shot.png for a picture)";
}

std::string DisplayCheck::EndlessNotice(const CommandLine& cl) {
  if (!cl.headless || cl.frames || cl.seconds) return std::string();
  // Headless, nobody but the bot gives input: no level is ever completed without it.
  if (cl.levels && !cl.autoplay)
    return "running headless without --autoplay: nobody plays, so this run waits for " +
           std::to_string(*cl.levels) + " completed level" + (*cl.levels == 1 ? "" : "s") +
           " until interrupted (Ctrl+C); --autoplay lets the bot play, --frames N or --seconds S "
           "stop the run";
  if (cl.levels) return std::string();
  return "running headless until interrupted (Ctrl+C); --levels N, --frames N or --seconds S "
         "stop the run, --autoplay lets the bot play";
}
