// A hidden tab gets no frames, so the game stands still by itself, and the longest frame is
// capped when it comes back; the sound, which the browser keeps playing, is held here.
// The game's worker threads load this file too; they have no document.
if (typeof document !== "undefined") document.addEventListener("visibilitychange", function () {
  var sdl = Module["SDL2"];
  var context = sdl && sdl.audioContext;
  if (!context) return;
  if (document.visibilityState === "hidden") {
    context.suspend();
  } else if (context.state === "suspended") {
    // Refused before the player's first touch; SDL resumes it on that touch.
    context.resume().catch(function () {});
  }
});
