/*
 * Pauses and resumes the Application from the browser's visibility event, and counts the returns.
 * The initial check and each later event both pass through Apply, which alone changes the pause
 * and the counter.
 */
#include "engine/platform/web/PageVisibility.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"

// For the page's tests: whether the game holds for the hidden page.
EM_JS(void, quillmoor_report_paused, (int paused), { Module.quillmoorPaused = paused != 0; });

namespace engine::platform {

namespace {

int g_returns = 0;

void Apply(bool hidden) {
  Application& app = Application::Get();
  // Repeated states stop here, so a visible page at start counts no return.
  if (hidden == app.paused()) return;
  if (!hidden) ++g_returns;
  Log::Info(hidden ? "paused: page hidden" : "resumed");
  app.SetPaused(hidden);
  quillmoor_report_paused(hidden);
}

EM_BOOL OnChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  Apply(event->hidden != 0);
  return EM_FALSE;
}

}  // namespace

void PageVisibility::PauseWhileHidden() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnChange);
  // The event reports only changes, so a page already hidden needs this first reading.
  Apply(hidden());
}

bool PageVisibility::hidden() {
  EmscriptenVisibilityChangeEvent state;
  return emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS && state.hidden;
}

int PageVisibility::returns() {
  return g_returns;
}

}  // namespace engine::platform
