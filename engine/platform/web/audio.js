// The game's sound in the page. The browser keeps the sound's AudioContext suspended until a
// gesture that counts as the player's: a touch that ends, a click, a key. SDL resumes it on
// the first touch start, which does not count, so it is resumed here on each such gesture
// until it runs. While the page is hidden (the game is paused then) the sound is held, and it
// plays again when the page is back if it was playing.
// The game's worker threads load this file too; they have no document.
if (typeof document !== "undefined") (function () {
  function context() {
    var sdl = Module["SDL2"];
    return sdl && sdl.audioContext;
  }
  function unlock() {
    var c = context();
    if (!c || c.state !== "suspended" || document.visibilityState === "hidden") return;
    c.resume().catch(function () {});
  }
  ["touchend", "pointerup", "click", "keydown"].forEach(function (type) {
    document.addEventListener(type, unlock, true);
  });
  var heldWhileHidden = false;
  document.addEventListener("visibilitychange", function () {
    var c = context();
    if (!c) return;
    if (document.visibilityState === "hidden") {
      heldWhileHidden = c.state === "running";
      if (heldWhileHidden) c.suspend();
    } else if (heldWhileHidden) {
      heldWhileHidden = false;
      c.resume().catch(function () {});
    }
  });
  Module["quillmoorAudioState"] = function () {
    var c = context();
    return c ? c.state : "none";
  };
})();
