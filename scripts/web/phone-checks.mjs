// Checks of the phone fit, the sound, the pause and the safe-area insets, for a page opened in
// the phone profile (390x844, DPR 3, mobile, touch). Each throws on failure.
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Before page.goto: a phone's autoplay rule, which headless Chromium does not apply. The context
// starts suspended and may start only once the page had a gesture that counts as the user's
// (touchend, pointerup of a touch, click, keydown, mousedown), never a touch's start.
export async function emulateAutoplayRule(page) {
  await page.evaluateOnNewDocument(() => {
    let activated = false;
    ['touchend', 'pointerup', 'click', 'keydown', 'mousedown'].forEach((type) =>
      window.addEventListener(type, (e) => {
        if (type === 'pointerup' && e.pointerType === 'mouse') return;
        activated = true;
      }, true));
    const Real = window.AudioContext;
    const realResume = Real.prototype.resume;
    Real.prototype.resume = function () {
      return activated ? realResume.call(this) : new Promise(() => {});
    };
    window.AudioContext = window.webkitAudioContext = function (...a) {
      const c = new Real(...a);
      c.suspend();
      return c;
    };
    window.AudioContext.prototype = Real.prototype;
  });
}

// After the first frame (Module.quillmoorFirstFrameMs set), opened with ?insets=47,0,34,0.
export async function checkFit(page) {
  const r = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const body = getComputedStyle(document.body);
    return {
      w: c.width, h: c.height,
      scrollW: document.scrollingElement.scrollWidth, scrollH: document.scrollingElement.scrollHeight,
      innerW: innerWidth, innerH: innerHeight,
      touchAction: body.touchAction, userSelect: body.userSelect || body.webkitUserSelect,
      callout: body.webkitTouchCallout,
      taken: Module.quillmoorSafeAreaTaken,
      manifest: document.querySelector('link[rel=manifest]') !== null,
    };
  });
  const fail = (what) => { throw new Error(`phone fit: ${what}: ${JSON.stringify(r)}`); };
  if (r.w !== 1170 || r.h !== 2532) fail('canvas backing store is not 1170x2532');
  if (r.scrollW > r.innerW || r.scrollH > r.innerH) fail('the page scrolls');
  if (r.touchAction !== 'none' || r.userSelect !== 'none') fail('page gestures or selection allowed');
  if (r.callout !== undefined && r.callout !== 'none') fail('touch callout allowed');
  // 47 and 34 CSS pixels at ratio 3.
  if (!r.taken || r.taken.top !== 141 || r.taken.bottom !== 102 || r.taken.left !== 0 || r.taken.right !== 0)
    fail('the game did not take the insets in screen pixels');
  if (!r.manifest) fail('no manifest link');
}

// The manifest and its icons, fetched from the page.
export async function checkManifest(page) {
  const r = await page.evaluate(async () => {
    const m = await (await fetch('manifest.webmanifest')).json();
    const icons = await Promise.all(m.icons.map(async (i) => {
      const blob = await (await fetch(i.src)).blob();
      const bmp = await createImageBitmap(blob);
      return { src: i.src, sizes: i.sizes, purpose: i.purpose, w: bmp.width, h: bmp.height };
    }));
    return { m, icons };
  });
  const { m, icons } = r;
  if (m.name !== 'Quillmoor' || m.display !== 'fullscreen' || m.orientation !== 'portrait' || !m.start_url)
    throw new Error('manifest: ' + JSON.stringify(m));
  for (const size of [192, 512]) if (!icons.some((i) => i.w === size && i.h === size && i.purpose !== 'maskable'))
    throw new Error(`manifest: no ${size} icon: ` + JSON.stringify(icons));
  if (!icons.some((i) => i.purpose === 'maskable')) throw new Error('manifest: no maskable icon');
}

// With emulateAutoplayRule: suspended before the first touch, running after it.
export async function checkSoundUnlock(page, tapAt) {
  const state = () => page.evaluate(() => Module.quillmoorAudioState());
  if ((await state()) !== 'suspended') throw new Error('sound: not suspended before a touch');
  await page.touchscreen.tap(tapAt.x, tapAt.y);
  await sleep(300);
  if ((await state()) !== 'running') throw new Error('sound: still ' + (await state()) + ' after the first touch');
}

// A real switch to another tab and back: paused and the sound held while hidden, then resumed.
export async function checkPauseWhenHidden(browser, page) {
  const read = () => page.evaluate(() => ({ vis: document.visibilityState, paused: Module.quillmoorPaused === true,
    audio: Module.quillmoorAudioState() }));
  const before = await read();
  const other = await browser.newPage();
  await other.bringToFront();
  await sleep(500);
  const hidden = await read();
  await page.bringToFront();
  await other.close();
  await sleep(500);
  const shown = await read();
  if (hidden.vis !== 'hidden' || !hidden.paused) throw new Error('pause: not paused while hidden ' + JSON.stringify(hidden));
  if (before.audio === 'running' && hidden.audio !== 'suspended') throw new Error('pause: sound not held');
  if (shown.paused || shown.audio !== before.audio) throw new Error('pause: not resumed ' + JSON.stringify(shown));
}

