// Runs the browser benches in headless Chromium and appends their goal rows to a results file
// (figure, measured, goal, pass or FAIL; tab-separated), the format scripts/goal-table.py reads.
// Anything that stops a figure is written to the problems file instead.
//
//   node bench-web.mjs WEB_DIR NATIVE_CHUNKS RESULTS PROBLEMS
//
// WEB_DIR holds the shipped game (index.html) and the bench page (bench-web/chunks.html);
// NATIVE_CHUNKS is the desktop program that plays the same chunks on command.
import { spawn } from "node:child_process";
import { appendFileSync, readFileSync, statSync } from "node:fs";
import { createServer } from "node:net";
import { join, normalize } from "node:path";
import { createInterface } from "node:readline";
import { gzipSync } from "node:zlib";
import puppeteer from "puppeteer-core";

const [webDir, nativeChunks, resultsFile, problemsFile] = process.argv.slice(2);
const here = new URL(".", import.meta.url).pathname;
const env = (name, fallback) => Number(process.env[name] || fallback);

// The physics work: rounds from a fresh game, each a warm-up then pairs of chunks.
const kBoxes = 300;
const kRounds = env("QUILLMOOR_BENCH_WEB_ROUNDS", 3);
const kPairs = env("QUILLMOOR_BENCH_WEB_PAIRS", 12); // per round
const kChunkFrames = 25;
const kWarmupFrames = 100;
const kLoads = 3; // page loads timed
const kPhone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const record = (figure, measured, goal, pass) => {
  console.log(`${figure}: ${measured} (goal ${goal}) ${pass ? "pass" : "FAIL"}`);
  appendFileSync(resultsFile, `${figure}\t${measured}\t${goal}\t${pass ? "pass" : "FAIL"}\n`);
};
const problem = (text) => {
  console.log(`problem: ${text}`);
  appendFileSync(problemsFile, text + "\n");
};
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b), n = s.length;
  return n % 2 ? s[(n - 1) / 2] : (s[n / 2 - 1] + s[n / 2]) / 2;
};
const withTimeout = (promise, ms, what) =>
  Promise.race([promise, new Promise((_, no) => setTimeout(() => no(new Error(`${what}: no answer in ${ms / 1000} s`)), ms))]);

async function freePort() {
  return new Promise((yes, no) => {
    const s = createServer();
    s.once("error", no);
    s.listen(0, "127.0.0.1", () => {
      const { port } = s.address();
      s.close(() => yes(port));
    });
  });
}

// Our server, with the isolation headers the game's threads need. Every path it answers with
// 200 is kept, whoever asked (the page, its workers, its service worker).
async function startServer() {
  const port = await freePort();
  const server = spawn("python3", [join(here, "serve.py"), webDir, "--port", String(port)], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  const served = [];
  createInterface({ input: server.stderr }).on("line", (line) => {
    const m = line.match(/"GET (\S+) HTTP\/[\d.]+" 200 /);
    if (m) served.push(m[1]);
  });
  await withTimeout(new Promise((yes, no) => {
    server.once("exit", (code) => no(new Error(`serve.py exited with status ${code}`)));
    createInterface({ input: server.stdout }).once("line", yes);
  }), 10000, "serve.py");
  return { server, served, origin: `http://127.0.0.1:${port}` };
}

// The desktop side: one command a line, one answer a line.
const children = [];
function startNative() {
  const child = spawn(nativeChunks, [], { stdio: ["pipe", "pipe", "inherit"] });
  children.push(child);
  const answers = [];
  let waiting = null;
  createInterface({ input: child.stdout }).on("line", (line) => {
    if (waiting) { const w = waiting; waiting = null; w(line); } else answers.push(line);
  });
  const ask = (command) => withTimeout(new Promise((yes) => {
    if (answers.length) yes(answers.shift()); else waiting = yes;
    child.stdin.write(command + "\n");
  }), 60000, `desktop side (${command})`);
  return { child, ask };
}

// Page load to the game's first presented frame, and everything it downloaded, on a first
// visit in a fresh profile each time.
async function measureLoad(browser, origin, served) {
  const loads = [];
  let files = null;
  for (let i = 0; i < kLoads; ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate({ viewport: kPhone, userAgent: await browser.userAgent() });
    const firstServed = served.length;
    await page.goto(`${origin}/index.html`, { waitUntil: "load", timeout: 30000 });
    await page.waitForFunction(() => window.Module && Module.quillmoorFirstFrameMs !== undefined,
      { timeout: 30000, polling: 20 });
    loads.push(await page.evaluate(() => Module.quillmoorFirstFrameMs));
    if (i === 0) {
      // Whatever the page still fetches once it runs (a service worker's copy of the build)
      // counts too: wait until the server has been quiet for a second.
      let seen = -1;
      while (seen !== served.length) {
        seen = served.length;
        await new Promise((r) => setTimeout(r, 1000));
      }
      files = [...new Set(served.slice(firstServed).map((p) => p.split("?")[0]))];
    }
    await context.close();
  }
  const ms = median(loads);
  record("page load to first drawn frame, 127.0.0.1",
    `${ms.toFixed(0)} ms (median of ${kLoads} first visits, ${Math.min(...loads)}..${Math.max(...loads)} ms)`,
    "<= 1000 ms", ms <= 1000);

  let raw = 0, gz = 0;
  const sizes = [];
  for (const path of files) {
    const file = join(webDir, normalize(decodeURIComponent(path === "/" ? "/index.html" : path)));
    const bytes = readFileSync(file);
    const packed = gzipSync(bytes, { level: 9 }).length;
    raw += statSync(file).size;
    gz += packed;
    sizes.push(`${path.replace(/^\//, "")} ${(packed / 1e6).toFixed(2)}`);
  }
  const mb = gz / 1e6;
  record("download, gzip -9, every file the game page fetches",
    `${mb.toFixed(2)} MB (${(raw / 1e6).toFixed(2)} MB raw, ${files.length} files: ${sizes.join(", ")})`,
    "<= 2.5 MB", mb <= 2.5);
}

// The physics step on the same field of cubes, desktop and page in alternating chunks; each
// pair gives page seconds / desktop seconds, and the figure is the median of the pairs.
async function measurePhysics(browser, origin) {
  const page = await browser.newPage();
  page.on("console", (m) => { if (m.type() === "error") console.log(`page: ${m.text()}`); });
  await page.goto(`${origin}/bench-web/chunks.html`, { waitUntil: "load", timeout: 30000 });
  await page.waitForFunction(() => window.benchReady || window.benchFailed, { timeout: 60000, polling: 50 });
  const failed = await page.evaluate(() => window.benchFailed);
  if (failed) throw new Error(`the bench page aborted: ${failed}`);
  const native = startNative();
  const sides = {
    async native(command, n) {
      const answer = await native.ask(`${command} ${n}`);
      if (answer.startsWith("error")) throw new Error(`desktop side: ${answer}`);
      if (command === "start") return null;
      const [step, frame, awake] = answer.split(" ").map(Number);
      return { step, frame, awake };
    },
    async page(command, n) {
      return withTimeout(page.evaluate((command, n) => {
        if (command === "start") {
          if (!Module.ccall("bench_start", "number", ["number"], [n])) throw new Error("the game scene did not start");
          return null;
        }
        Module.ccall("bench_run", null, ["number"], [n]);
        return { step: Module.ccall("bench_step_seconds", "number", [], []),
                 frame: Module.ccall("bench_frame_seconds", "number", [], []),
                 awake: Module.ccall("bench_min_awake", "number", [], []) };
      }, command, n), 60000, `page side (${command})`);
    },
  };
  const ratios = [], frameRatios = [];
  let nativeStep = 0, pageStep = 0, minAwake = Infinity, nativeBest = Infinity, pageBest = Infinity;
  try {
    for (let round = 0; round < kRounds; ++round) {
      await sides.native("start", kBoxes);
      await sides.page("start", kBoxes);
      await sides.native("run", kWarmupFrames);
      await sides.page("run", kWarmupFrames);
      for (let p = 0; p < kPairs; ++p) {
        // Alternate which side goes first, so neither always follows the other's heat.
        let n, w;
        if (p % 2 === 0) {
          n = await sides.native("run", kChunkFrames);
          w = await sides.page("run", kChunkFrames);
        } else {
          w = await sides.page("run", kChunkFrames);
          n = await sides.native("run", kChunkFrames);
        }
        if (n.step > 0) ratios.push(w.step / n.step);
        if (n.frame > 0) frameRatios.push(w.frame / n.frame);
        nativeStep += n.step;
        pageStep += w.step;
        nativeBest = Math.min(nativeBest, n.step);
        pageBest = Math.min(pageBest, w.step);
        minAwake = Math.min(minAwake, n.awake, w.awake);
      }
    }
  } finally {
    native.child.stdin.end();
    native.child.kill();
    await page.close();
  }
  const perStep = (s) => (s / (kRounds * kPairs * kChunkFrames) * 1000).toFixed(3);
  const r = median(ratios);
  // The fastest chunk of each side: what a loaded machine's preemption leaves least touched.
  const best = (s) => (s / kChunkFrames * 1000).toFixed(3);
  console.log(`physics: fastest chunks ${best(pageBest)} ms against ${best(nativeBest)} ms a step ` +
    `(${(pageBest / nativeBest).toFixed(3)})`);
  console.log(`physics: whole frames wasm / native ${median(frameRatios).toFixed(3)} ` +
    `(${Math.min(...frameRatios).toFixed(3)}..${Math.max(...frameRatios).toFixed(3)})`);
  record(`physics step wasm / native, ${kBoxes} boxes (at least ${minAwake} awake)`,
    `${r.toFixed(3)} (${Math.min(...ratios).toFixed(3)}..${Math.max(...ratios).toFixed(3)}, ` +
    `${ratios.length} pairs; ${perStep(pageStep)} ms against ${perStep(nativeStep)} ms a step)`,
    "<= 1.6", r <= 1.6);
}

async function main() {
  const { server, served, origin } = await startServer();
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
    "--disable-background-timer-throttling", "--disable-renderer-backgrounding"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args,
    handleSIGTERM: false });
  // Out of time (bench-web.sh's bound): leave no browser or server behind.
  process.once("SIGTERM", () => {
    problem("bench-web: stopped, out of time");
    server.kill();
    for (const child of children) child.kill();
    browser.process()?.kill("SIGKILL");
    process.exit(1);
  });
  try {
    for (const [what, run] of [["page load and download", () => measureLoad(browser, origin, served)],
                               ["physics", () => measurePhysics(browser, origin)]]) {
      try {
        await run();
      } catch (e) {
        problem(`${what}: ${e.message}`);
      }
    }
  } finally {
    await browser.close();
    server.kill();
  }
}

main().catch((e) => {
  problem(`bench-web: ${e.message}`);
  process.exit(1);
});
