// The web build played in the system's Chromium, headless, as a phone held upright: the pictures
// it draws, a touch pull, the bot's levels, what a reload and a closed tab keep, a rewarded
// video closed by touch, the phone's fit, sound and pause, and a start with no network. One PASS or FAIL line per check; the exit
// status is 1 when any failed. Bounded: every wait has its own limit and the whole run one more.
//
//   node scripts/web/test-web.mjs [build-web] [--shots docs/screenshots] [--chromium PATH]
// QUILLMOOR_WEB_TEST_LOG=1 echoes every console line of the pages.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import * as phone from "./phone-checks.mjs";

const argv = process.argv.slice(2);
function option(name, fallback) {
  const at = argv.indexOf(name);
  if (at < 0) return fallback;
  const value = argv[at + 1];
  argv.splice(at, 2);
  return value;
}
const shotsDir = option("--shots", "docs/screenshots");
const chromiumPath = option("--chromium", process.env.CHROMIUM || "/usr/bin/chromium");
const buildDir = argv[0] || "build-web";
const here = path.dirname(new URL(import.meta.url).pathname);

// The whole run, a stuck page included.
const RUN_LIMIT_MS = 240000;
// One load, one bot run, one wait for a line of the game.
const WAIT_MS = 45000;
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Where the game's buttons sit on that screen, in CSS pixels.
const AT = {
  accept: [195, 607], // the privacy panel's ACCEPT
  play: [195, 662], // the main screen's TAP TO PLAY
  field: [195, 560], // a point of the field above the hole, where a pull starts
  continue: [195, 460], // the defeat screen's CONTINUE (a rewarded video)
  close: [351, 39], // the video's close button: top right, a square of 12 % of the short side
};

let failures = 0;
function report(name, ok, why) {
  if (!ok) ++failures;
  console.log(`${ok ? "PASS" : "FAIL"} ${name}: ${why}`);
}

const cleanups = [];
const serverLog = [];
async function cleanUp() {
  while (cleanups.length) {
    try {
      await cleanups.pop()();
    } catch {
      // the run is ending; what is left goes with the process
    }
  }
}
const watchdog = setTimeout(async () => {
  report("run", false, `not finished within ${RUN_LIMIT_MS / 1000} s`);
  setTimeout(() => process.exit(1), 10000).unref(); // a browser that will not close
  await cleanUp();
  process.exit(1);
}, RUN_LIMIT_MS);

// Our server, on a free port of 127.0.0.1, with the cross-origin isolation headers.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn("python3", [path.join(here, "serve.py"), dir, "--port", "0"], {
      stdio: ["ignore", "pipe", "pipe"],
    });
    // Its request log is kept for a failed run only.
    server.stderr.on("data", (chunk) => serverLog.push(...String(chunk).trimEnd().split("\n")));
    let out = "";
    const timer = setTimeout(() => reject(new Error("the server did not start")), 10000);
    server.stdout.on("data", (chunk) => {
      out += chunk;
      const found = out.match(/on (http:\/\/127\.0\.0\.1:\d+)\//);
      if (found) {
        clearTimeout(timer);
        resolve({ server, base: found[1] });
      }
    });
    server.on("exit", (code) => reject(new Error(`the server stopped (status ${code})`)));
  });
}

// Every console line of a page, with waits for a line that matches.
class Console {
  constructor(page) {
    this.lines = [];
    this.waiters = [];
    page.on("console", (m) => this.add(m.text()));
    page.on("pageerror", (e) => this.add(`page error: ${e.message}`));
  }
  add(text) {
    if (process.env.QUILLMOOR_WEB_TEST_LOG === "1") console.log(`  | ${text}`);
    for (const line of text.split("\n")) {
      this.lines.push(line);
      for (const waiter of this.waiters.filter((w) => w.pattern.test(line))) waiter.found(line);
    }
  }
  mark() {
    return this.lines.length;
  }
  since(mark) {
    return this.lines.slice(mark);
  }
  // The first line from `mark` on that matches; rejects after `ms`.
  waitFor(pattern, mark, ms = WAIT_MS) {
    const seen = this.lines.slice(mark).find((l) => pattern.test(l));
    if (seen !== undefined) return Promise.resolve(seen);
    return new Promise((resolve, reject) => {
      const leave = () => (this.waiters = this.waiters.filter((w) => w !== waiter));
      const timer = setTimeout(() => {
        leave();
        reject(new Error(`no line like ${pattern} within ${ms / 1000} s`));
      }, ms);
      const waiter = {
        pattern,
        found: (line) => {
          clearTimeout(timer);
          leave();
          resolve(line);
        },
      };
      this.waiters.push(waiter);
    });
  }
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

async function openPage(browser) {
  const page = await browser.newPage();
  await page.setViewport(PHONE);
  page.setDefaultTimeout(WAIT_MS);
  return { page, log: new Console(page) };
}

function url(base, args) {
  return `${base}/index.html?args=${encodeURIComponent(args)}`;
}

// The report the game prints to the console (--report /dev/stdout), from `mark` on.
function reportFrom(log, mark) {
  const lines = log.since(mark);
  const start = lines.indexOf("{");
  const end = lines.indexOf("}", start);
  if (start < 0 || end < 0) return null;
  try {
    return JSON.parse(lines.slice(start, end + 1).join("\n"));
  } catch {
    return null;
  }
}

// A headless run of the game in the page until it reports its exit status.
async function headlessRun(page, log, base, args) {
  const mark = log.mark();
  await page.goto(url(base, `--headless ${args} --report /dev/stdout`));
  const line = await log.waitFor(/^quillmoor: exit status -?\d+/, mark);
  return { status: Number(line.match(/-?\d+$/)[0]), report: reportFrom(log, mark) };
}

// What a picture holds, decoded by the browser: the share of the commonest colour (to 4 bits a
// channel), how many colours, the mean brightness, and whether it has the field's green.
async function pictureStats(page, png) {
  return page.evaluate(async (data) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: "image/png" }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const counts = new Map();
    let samples = 0, light = 0, green = 0;
    for (let i = 0; i < pixels.length; i += 4 * 7) {
      const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
      const key = ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4);
      counts.set(key, (counts.get(key) || 0) + 1);
      light += (r + g + b) / 3;
      if (g > 90 && g > r + 25 && g > b + 25) ++green;
      ++samples;
    }
    return {
      width: bitmap.width,
      height: bitmap.height,
      colours: counts.size,
      commonest: Math.max(...counts.values()) / samples,
      brightness: light / samples,
      green: green / samples,
    };
  }, png.toString("base64"));
}

// A picture of the game: many colours, no one colour over most of it, not dark.
function looksDrawn(s) {
  return s.colours >= 24 && s.commonest < 0.8 && s.brightness > 24;
}
function describe(s) {
  return `${s.width}x${s.height}, ${s.colours} colours, commonest ${(s.commonest * 100).toFixed(0)} %, ` +
    `brightness ${s.brightness.toFixed(0)}, field green ${(s.green * 100).toFixed(0)} %`;
}

async function shoot(page, file) {
  const png = await page.screenshot({ type: "png" });
  if (file) {
    fs.mkdirSync(shotsDir, { recursive: true });
    fs.writeFileSync(path.join(shotsDir, file), png);
  }
  return pictureStats(page, png);
}

async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
}

// A finger pressed on the field, pulled back toward the player and let go.
async function pull(page) {
  const [x, y] = AT.field;
  await page.touchscreen.touchStart(x, y);
  for (let i = 1; i <= 10; i++) {
    await page.touchscreen.touchMove(x, y + i * 12);
    await pause(30);
  }
  await page.touchscreen.touchEnd();
}

// Runs one check; a thrown error is its failure.
async function check(name, body) {
  try {
    const [ok, why] = await body();
    report(name, ok, why);
    return ok;
  } catch (e) {
    report(name, false, e.message.split("\n")[0]);
    return false;
  }
}

async function main() {
  for (const file of ["index.html", "index.js", "index.wasm", "index.data", "service-worker.js"])
    if (!fs.existsSync(path.join(buildDir, file))) {
      report("build", false, `${path.join(buildDir, file)} is missing (make web builds it)`);
      return;
    }
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "quillmoor-web-test-"));
  cleanups.push(() => fs.rmSync(scratch, { recursive: true, force: true }));
  // A copy of the build is served, so that a new build can be played without touching it.
  const site = path.join(scratch, "site");
  fs.mkdirSync(site);
  for (const name of fs.readdirSync(buildDir))
    if (/^(index\.|service-worker\.js$|manifest\.webmanifest$|icons$)/.test(name))
      fs.cpSync(path.join(buildDir, name), path.join(site, name), { recursive: true });
  const profile = path.join(scratch, "profile");
  const { server, base } = await serve(site);
  cleanups.push(() => server.kill());
  const browser = await puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    userDataDir: profile,
    protocolTimeout: WAIT_MS,
    args: [
      "--no-sandbox", // CI runs as root
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
    ],
  });
  cleanups.push(() => browser.close());
  let { page, log } = await openPage(browser);

  // a. A first visit: the privacy panel, then, once accepted by touch, the main screen.
  let mark = log.mark();
  await check("privacy panel drawn", async () => {
    await page.goto(url(base, "--verbose"));
    await log.waitFor(/^quillmoor: first frame at/, mark);
    await pause(2500);
    const isolated = await page.evaluate(() => crossOriginIsolated);
    const s = await shoot(page);
    // Mostly its dark backdrop, with the text and the green ACCEPT button on it.
    const drawn = s.colours >= 24 && s.commonest < 0.95 && s.brightness > 16 && s.green > 0.01;
    return [drawn && isolated, `${describe(s)}; cross-origin isolated ${isolated}`];
  });
  await check("main screen drawn", async () => {
    mark = log.mark();
    await tap(page, AT.accept);
    await log.waitFor(/ad network: consent given/, mark);
    await pause(4000);
    const s = await shoot(page, "web-main-screen.png");
    return [looksDrawn(s) && s.green > 0.1, `after ACCEPT: ${describe(s)}`];
  });

  // b. A touch pull on the field launches the hole, and a box falls into it.
  await check("touch launch", async () => {
    mark = log.mark();
    await tap(page, AT.play);
    await pause(1500);
    await pull(page);
    const launched = await log.waitFor(/^(\[info\] )?play: hole launched/, mark, 10000);
    const fell = await log.waitFor(/play: box fell/, mark, 15000);
    const s = await shoot(page, "web-stage.png");
    return [looksDrawn(s), `"${launched}", then "${fell}"; the stage: ${describe(s)}`];
  });

  // The page as a phone holds it, in a tab of its own with a phone's insets and its rule that
  // sound waits for a touch: the canvas at the device pixel ratio, no page gestures, the insets
  // taken by the game, the manifest and icons, the sound unlocked by the first touch, and the
  // pause while the tab is hidden.
  await check("phone fit, sound and pause", async () => {
    const tab = await openPage(browser);
    try {
      await phone.emulateAutoplayRule(tab.page);
      await tab.page.goto(`${base}/index.html?insets=47,0,34,0&args=${encodeURIComponent("--verbose")}`);
      await tab.log.waitFor(/^quillmoor: first frame at/, 0);
      await pause(1500);
      await phone.checkFit(tab.page);
      await phone.checkManifest(tab.page);
      await phone.checkSoundUnlock(tab.page, { x: 195, y: 150 });
      await phone.checkPauseWhenHidden(browser, tab.page);
      return [true, "1170x2532 backing store, no page gestures, insets 47/34 CSS px taken as 141/102, " +
        "manifest and icons, sound running after the first touch, paused while hidden"];
    } finally {
      await tab.page.close();
    }
  });

  // c. The bot plays three levels in the page; d. a reload finds the level it reached.
  let reached = null;
  await check("bot plays 3 levels", async () => {
    const { status, report: r } = await headlessRun(page, log, base, "--autoplay --levels 3");
    if (!r) return [false, `exit status ${status}, no report on the console`];
    reached = r.levelCompleteAtEnd;
    const ok = status === 0 && r.levelsCompleted === 3 && r.errors.count === 0;
    return [ok, `exit status ${status}, ${r.levelsCompleted} levels, ${r.stagesCompleted} stages ` +
      `complete, ${r.stagesFailed} failed, level ${r.levelCompleteAtStart} -> ${reached}, ` +
      `${r.errors.count} errors ${JSON.stringify(r.errors.first)}`];
  });
  await check("reload keeps the level", async () => {
    if (reached === null) return [false, "no level reached to look for"];
    mark = log.mark();
    await page.reload();
    const line = await log.waitFor(/^quillmoor: exit status -?\d+/, mark);
    const r = reportFrom(log, mark);
    if (!r) return [false, `${line}, no report`];
    return [r.levelCompleteAtStart === reached,
      `level ${r.levelCompleteAtStart} at the start after the reload, ${reached} stored before`];
  });

  // A tab closed as soon as a level is complete, while the bot goes on to the next one (so that
  // what the game writes at its end plays no part): a new tab of the same browser has the level.
  await check("closed tab keeps the level", async () => {
    const before = await headlessRun(page, log, base, "--frames 2");
    if (!before.report) return [false, "no report from the first look"];
    const level = before.report.levelCompleteAtStart;
    const tab = await openPage(browser);
    await tab.page.goto(url(base, "--headless --verbose --autoplay --levels 2"));
    const line = await tab.log.waitFor(/play: level \d+ complete/, 0);
    await tab.page.close();
    const ended = tab.log.lines.some((l) => /^quillmoor: exit status/.test(l));
    const after = await headlessRun(page, log, base, "--frames 2");
    if (!after.report) return [false, "no report from the new tab"];
    const now = after.report.levelCompleteAtStart;
    return [now >= level + 1, `level ${level} before; the tab closed on "${line.trim()}"` +
      `${ended ? " (after its run ended)" : ", its run going on"}; level ${now} in the next tab`];
  });

  // e. A rewarded video from the defeat screen's CONTINUE, closed by its close button.
  await check("rewarded video opens and closes", async () => {
    mark = log.mark();
    await page.goto(url(base, "--verbose --open failed --ads fast"));
    await log.waitFor(/--open failed: opened/, mark);
    await pause(1200);
    const shown = log.mark();
    await tap(page, AT.continue);
    await log.waitFor(/ad network: rewarded video shown/, shown, 8000);
    const up = await shoot(page);
    // The close button answers once the video's countdown is over.
    const closing = log.mark();
    let closed = false;
    for (const until = Date.now() + 20000; !closed && Date.now() < until;) {
      await tap(page, AT.close);
      closed = await log.waitFor(/ad network: rewarded video closed/, closing, 700).then(
        () => true, () => false);
    }
    if (!closed) return [false, "the close button never closed the video"];
    // The reward comes as the countdown ends: the stage goes on, and takes a pull again.
    const continued = await log.waitFor(/play: stage .* continued/, shown, 8000);
    await pause(1500);
    const after = await shoot(page);
    const gone = after.brightness > up.brightness + 10 && looksDrawn(after);
    const again = log.mark();
    await pull(page);
    const launched = await log.waitFor(/play: hole launched/, again, 10000);
    return [gone, `video up: brightness ${up.brightness.toFixed(0)}; closed by touch, ` +
      `"${continued.trim()}"; after: ${describe(after)}; "${launched.trim()}"`];
  });

  // A new build: its service worker takes over at the next visit and drops the old cache.
  await check("new build replaces the cache", async () => {
    const worker = path.join(site, "service-worker.js");
    const text = fs.readFileSync(worker, "utf8");
    const old = (text.match(/var CACHE = "([^"]+)"/) || [])[1];
    if (!old) return [false, "service-worker.js names no cache"];
    const next = `${old}-next`;
    fs.writeFileSync(worker, text.replace(`"${old}"`, `"${next}"`));
    await headlessRun(page, log, base, "--frames 2");
    let names = [];
    for (const until = Date.now() + 20000; Date.now() < until; await pause(250)) {
      names = await page.evaluate(() => caches.keys());
      if (names.length === 1 && names[0] === next) break;
    }
    const ok = names.length === 1 && names[0] === next;
    return [ok, `caches ${old} -> ${names.join(" ") || "none"}`];
  });

  // f. The network gone after the first visits: the service worker starts the game.
  await check("starts offline", async () => {
    const cached = await page.evaluate(async () => {
      const registration = await Promise.race([navigator.serviceWorker.ready,
        new Promise((resolve) => setTimeout(() => resolve(null), 10000))]);
      return { registered: !!registration, active: !!(registration && registration.active),
        controlled: !!navigator.serviceWorker.controller, names: await caches.keys() };
    });
    if (!cached.active || !cached.controlled)
      return [false, `no service worker in control: ${JSON.stringify(cached)}`];
    server.kill();
    await new Promise((r) => server.once("exit", r));
    await page.setOfflineMode(true);
    const { status, report: r } = await headlessRun(page, log, base, "--autoplay --levels 1");
    const isolated = await page.evaluate(() => crossOriginIsolated);
    // The app manifest and the icons, when the build has them, come from the cache as well.
    const extras = ["manifest.webmanifest", "icons"].filter((n) => fs.existsSync(path.join(site, n)))
      .flatMap((n) => n === "icons" ? fs.readdirSync(path.join(site, n)).map((i) => `icons/${i}`) : [n]);
    const missing = await page.evaluate((names) => Promise.all(names.map((n) =>
      fetch(n).then((response) => (response.ok ? null : n), () => n))), extras);
    const lost = missing.filter((n) => n !== null);
    const ok = status === 0 && r && r.levelsCompleted === 1 && isolated && lost.length === 0;
    return [ok, `server stopped and page offline: exit status ${status}, ` +
      `${r ? r.levelsCompleted : "no report,"} level played, cross-origin isolated ${isolated}, ` +
      `${extras.length - lost.length} of ${extras.length} manifest and icon files` +
      `${lost.length ? ` (not: ${lost.join(" ")})` : ""}, caches ${cached.names.join(" ")}`];
  });
}

const started = Date.now();
try {
  await main();
} catch (e) {
  report("run", false, e.message.split("\n")[0]);
}
clearTimeout(watchdog);
await cleanUp();
if (failures > 0 && serverLog.length > 0)
  console.log(`the server's last requests:\n  ${serverLog.slice(-12).join("\n  ")}`);
console.log(`test-web: ${failures === 0 ? "passed" : `${failures} failed`} in ` +
  `${((Date.now() - started) / 1000).toFixed(0)} s`);
process.exit(failures === 0 ? 0 : 1);
