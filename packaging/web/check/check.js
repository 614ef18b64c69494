// Plays the web game in headless Chromium as a player would: as a phone (a landscape 844×390 touch screen at three
// device pixels to the CSS pixel) and as a desktop (1280×800, a mouse). The intro, a language, the main menu, a fight
// to the first kill, on the phone the map walked with the direction buttons and the phone held upright, then a reload
// that finds the save, a second tab that finds the saves taken, and on the desktop a broken record in the browser's storage
// and an update of the folder. The folder is served as a plain static host does, with the files' dates and no word on
// caching, first dated ten days back. It fails on an error in the page's console, a blank or still canvas, a loop that
// keeps the browser waiting, sound that does not start after the first touch, and a save, a setting or an update that
// does not arrive; the frame rates are figures only.
// Every wait is for something that the game does, counted on the game's own clock, so a busy machine only makes it
// slower. Usage: node check.js GAME_FOLDER SHOTS_FOLDER
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import os from "node:os";
import { execFileSync } from "node:child_process";
import puppeteer from "puppeteer-core";

const [folder, shots] = process.argv.slice(2).map(name => path.resolve(name));
fs.mkdirSync(shots, { recursive: true });

// Two builds of the folder, each served in its turn: the one given, dated ten days back, and a later one in which the
// program and the page have changed, as a new version is put up.
const builds = fs.mkdtempSync(path.join(os.tmpdir(), "kavrel7 builds ü "));
const first = path.join(builds, "first"), later = path.join(builds, "later");
fs.cpSync(folder, first, { recursive: true });
fs.cpSync(folder, later, { recursive: true });
const tenDaysBack = new Date(Date.now() - 10 * 24 * 3600 * 1000);
for (const name of fs.readdirSync(first, { recursive: true })) {
  fs.utimesSync(path.join(first, name), tenDaysBack, tenDaysBack);
}
fs.appendFileSync(path.join(later, "kavrel7.js"), "\nwindow.checkedBuild = \"later\";\n");
fs.appendFileSync(path.join(later, "index.html"), "<!-- the later build -->\n");
execFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), "..", "stamp.sh"), [later]);

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".ttf": "font/ttf", ".ogg": "audio/ogg", ".webmanifest": "application/manifest+json",
  ".txt": "text/plain", ".json": "application/json",
};
// What the server sent, in order, for the figures of the download, and what the game asked of the leaderboard.
const sent = [], asked = [];
// The leaderboard's service too, so that the game's requests go through the browser and are answered.
const service = {
  "/api/players": [{ name: "checker", character: "predator", texture: "predator", money: 12, trail: "" }],
  "/api/players/count": { count: 1 },
  "/api/news": { title: "checked", value: "in a browser" },
};
// What is served: a build, and the host's settings where they are not the folder's own.
const serving = { folder: first, settings: null };
const server = http.createServer((request, answer) => {
  const name = decodeURIComponent(new URL(request.url, "http://here").pathname);
  if (name.startsWith("/api/")) asked.push(name);
  if (service[name]) {
    answer.writeHead(200, { "Content-Type": "application/json", "Access-Control-Allow-Origin": "*" })
      .end(JSON.stringify(service[name]));
    return;
  }
  if (name === "/settings.json" && serving.settings) {
    answer.writeHead(200, { "Content-Type": "application/json" }).end(JSON.stringify(serving.settings));
    return;
  }
  const file = path.join(serving.folder, name.endsWith("/") ? name + "index.html" : name);
  if (!file.startsWith(serving.folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    answer.writeHead(404).end();
    return;
  }
  const bytes = fs.readFileSync(file);
  sent.push({ name, bytes: bytes.length, at: performance.now() });
  // As a plain static host answers: the file's date, and no word on how long it may be kept.
  answer.writeHead(200, {
    "Content-Type": types[path.extname(file)] || "application/octet-stream",
    "Last-Modified": fs.statSync(file).mtime.toUTCString(),
  }).end(bytes);
});
await new Promise(done => server.listen(0, "127.0.0.1", done));
const origin = `http://127.0.0.1:${server.address().port}`;
// A link that names a leaderboard of its own, which the game must not follow.
const address = `${origin}/?server=${encodeURIComponent(origin)}`;

function findChromium() {
  if (process.env.KAVREL7_CHROMIUM) return process.env.KAVREL7_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no Chromium was found on PATH; name one in KAVREL7_CHROMIUM");
}

const browser = await puppeteer.launch({
  executablePath: findChromium(),
  headless: true,
  args: [
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    // A page's sound waits for a gesture, as in a player's browser.
    "--autoplay-policy=user-gesture-required",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
    "--disable-quic", "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
    // Chromium's own sandbox refuses to start for root, and only for root is it left out.
    ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
  ],
});

const failures = [];
function fail(device, what) {
  failures.push(`${device}: ${what}`);
  console.log(`  FAILED ${device}: ${what}`);
}

// Watches the page: its console, its errors, and what its sound sends to the speakers.
async function watch(page, device, log) {
  page.on("console", message => {
    const text = message.text();
    log.push(text);
    if (message.type() === "error") fail(device, `the console said: ${text}`);
  });
  page.on("pageerror", error => fail(device, `the page threw: ${error.message}`));
  await page.evaluateOnNewDocument(() => {
    // Headless Chromium lets any page play sound, and so does the driver's every call. A player's browser waits for a
    // touch, a click or a key: so does every sound here, as a browser that waits does.
    const Context = window.AudioContext;
    window.checkedSound = { peak: 0, contexts: [] };
    window.AudioContext = window.webkitAudioContext = class extends Context {
      constructor(...options) {
        super(...options);
        super.suspend();
        checkedSound.contexts.push(this);
      }
      resume() {
        if (!checkedSound.gestured) return Promise.reject(new DOMException("no gesture yet", "NotAllowedError"));
        return super.resume();
      }
    };
    for (const kind of ["pointerdown", "touchend", "keydown", "mousedown"]) {
      addEventListener(kind, event => { if (event.isTrusted) checkedSound.gestured = true; }, true);
    }
    // Every node that plays into the speakers is listened to as well.
    const connect = AudioNode.prototype.connect;
    AudioNode.prototype.connect = function (target, ...rest) {
      if (target instanceof AudioDestinationNode) {
        const listener = this.context.createAnalyser();
        listener.fftSize = 2048;
        connect.call(this, listener);
        const samples = new Float32Array(listener.fftSize);
        const listen = () => {
          listener.getFloatTimeDomainData(samples);
          for (const sample of samples) checkedSound.peak = Math.max(checkedSound.peak, Math.abs(sample));
          setTimeout(listen, 20);
        };
        listen();
      }
      return connect.call(this, target, ...rest);
    };
  });
}

const gameTime = page => page.evaluate(() => Module._kavrel7_time());
// Waits until the game's clock has moved on so many seconds: what the game shows by then, it shows on any machine.
async function play(page, seconds) {
  const until = (await gameTime(page)) + seconds;
  await page.waitForFunction(until => Module._kavrel7_time() >= until, { timeout: 0, polling: 50 }, until);
}
// Whether the game says the line within so many seconds of its own.
async function said(page, log, line, from = 0, seconds = 120) {
  const until = (await gameTime(page)) + seconds;
  while ((await gameTime(page)) < until) {
    if (log.slice(from).some(text => text.includes(line))) return true;
    await play(page, 0.1);
  }
  return log.slice(from).some(text => text.includes(line));
}
const count = (log, line) => log.filter(text => text.includes(line)).length;

// A point of the 1280×720 canvas on the page, as the game fits it between its bars.
async function onPage(page, x, y) {
  const { width, height } = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
  const scale = Math.min(width / 1280, height / 720);
  return { x: (width - 1280 * scale) / 2 + x * scale, y: (height - 720 * scale) / 2 + y * scale };
}
async function press(page, touch, x, y, seconds = 0) {
  const at = await onPage(page, x, y);
  if (touch) {
    await page.touchscreen.touchStart(at.x, at.y);
    await play(page, Math.max(seconds, 0.05));
    await page.touchscreen.touchEnd();
  } else {
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    await play(page, Math.max(seconds, 0.05));
    await page.mouse.up();
  }
}

async function shot(page, device, name) {
  const file = path.join(shots, `${device}-${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

// The picture as the player sees it, made small: the page's own screenshot, decoded by the page itself.
async function canvasPixels(page) {
  const picture = await page.screenshot({ encoding: "base64" });
  return page.evaluate(async picture => {
    const image = new Image();
    image.src = `data:image/png;base64,${picture}`;
    await image.decode();
    const copy = document.createElement("canvas");
    copy.width = 160;
    copy.height = 90;
    const context = copy.getContext("2d");
    context.drawImage(image, 0, 0, copy.width, copy.height);
    return Array.from(context.getImageData(0, 0, copy.width, copy.height).data);
  }, picture);
}
function colours(pixels) {
  const seen = new Set();
  for (let at = 0; at < pixels.length; at += 4) seen.add((pixels[at] << 16) | (pixels[at + 1] << 8) | pixels[at + 2]);
  return seen.size;
}
function changed(before, after) {
  let differing = 0;
  for (let at = 0; at < before.length; at += 4) {
    const distance = Math.abs(before[at] - after[at]) + Math.abs(before[at + 1] - after[at + 1]) +
      Math.abs(before[at + 2] - after[at + 2]);
    if (distance > 48) ++differing;
  }
  return differing / (before.length / 4);
}

// The save as the game wrote it: hexadecimal text after a mark.
async function kills(page) {
  return page.evaluate(() => {
    try {
      const content = FS.readFile("/libsdl/kavrel7/datafile.lua", { encoding: "utf8" }).trim();
      const bytes = content.slice(1).match(/../g).map(pair => parseInt(pair, 16));
      const text = new TextDecoder().decode(new Uint8Array(bytes));
      return +(/\["totalEnemyCounter"\] = (\d+)/.exec(text) || [0, 0])[1];
    } catch {
      return -1;
    }
  });
}

// Two seconds of the page's own frames, and what the game did meanwhile: its updates and its clock.
async function frames(page) {
  return page.evaluate(() => new Promise(done => {
    const updates = Module._kavrel7_updates(), time = Module._kavrel7_time(), start = performance.now();
    let pageFrames = 0;
    const count = () => {
      ++pageFrames;
      if (performance.now() - start < 2000) return requestAnimationFrame(count);
      const seconds = (performance.now() - start) / 1000;
      done({
        pageFrames, updates: Module._kavrel7_updates() - updates, clock: Module._kavrel7_time() - time,
        rate: (Module._kavrel7_updates() - updates) / seconds,
      });
    };
    requestAnimationFrame(count);
  }));
}

// What no load can change: the game is updated in the browser's frames, one at most in each, so that the page goes on
// drawing and answering; and its clock goes on.
function judgeFrames(device, where, seen) {
  if (!(seen.updates > 0 && seen.clock > 0)) fail(device, `the game stood still ${where} (${JSON.stringify(seen)})`);
  if (seen.updates > seen.pageFrames + 1) {
    fail(device, `the game kept the browser's frames ${where} (${JSON.stringify(seen)})`);
  }
  return seen.rate.toFixed(1);
}

const figures = {};

// The page's own text in the language that the check chose, as the game handed it over.
const pageTextIn = (page, name) => page.evaluate(name => pageTexts.get(name)?.get("de") || "", name);
const noticeOf = page => page.evaluate(() => document.getElementById("notice").textContent);
const loaded = page => page.waitForFunction(() => !document.getElementById("loading") && Module.calledRun,
  { timeout: 0, polling: 50 });

async function playAs(device, { viewport, touch, settings }) {
  console.log(`  as ${device}`);
  serving.settings = settings;
  const askedBefore = asked.length;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const log = [];
  await watch(page, device, log);
  const client = await page.createCDPSession();
  await client.send("Performance.enable");

  const started = performance.now(), sentBefore = sent.length;
  await page.goto(address, { waitUntil: "domcontentloaded" });
  await page.waitForFunction(() => !document.getElementById("loading") && Module.calledRun, { timeout: 0, polling: 50 });
  const firstPicture = performance.now();
  figures[`${device}: first picture after`] = `${((firstPicture - started) / 1000).toFixed(2)} s`;
  // The page asks for its offline copy, sw.js, once the first picture is on the screen.
  await page.waitForFunction(() => navigator.serviceWorker.getRegistration().then(found => !!found),
    { timeout: 0, polling: 100 });
  const shownAt = sent.findIndex((file, index) => index >= sentBefore && file.name === "/sw.js");
  const early = sent.slice(sentBefore, shownAt).reduce((sum, file) => sum + file.bytes, 0) / 1e6;
  figures[`${device}: fetched before the first picture`] = `${early.toFixed(2)} MB`;
  if (early > 10) fail(device, `${early.toFixed(2)} MB were fetched before the first picture`);
  const pointer = await page.evaluate(() => matchMedia("(pointer: coarse)").matches ? "coarse" : "fine");
  if ((pointer === "coarse") !== touch) fail(device, `the page's main pointer is ${pointer}`);

  await shot(page, device, "1-intro");
  const intro = await canvasPixels(page);
  if (colours(intro) < 8) fail(device, "the canvas is blank at the intro");
  const before = await page.evaluate(() => ({
    running: checkedSound.contexts.some(context => context.state === "running"), peak: checkedSound.peak,
  }));
  if (before.running || before.peak > 0) fail(device, "sound played before any gesture");

  if (!(await said(page, log, "INTRO END"))) throw new Error(`${device}: the intro did not end`);
  // The first touch, on a flag: a language. It starts the sound too.
  const start = log.length;
  await press(page, touch, 450, 320);
  if (!(await said(page, log, "saving game", start, 10))) fail(device, "a touch on a flag did not save");
  await play(page, 2);
  await shot(page, device, "2-language");
  const sound = await page.evaluate(() => ({
    running: checkedSound.contexts.some(context => context.state === "running"), peak: checkedSound.peak,
  }));
  if (!sound.running) fail(device, "sound did not start after the first touch");
  await play(page, 1);
  const heard = await page.evaluate(() => checkedSound.peak);
  if (!(heard > 0.001)) fail(device, `nothing was heard after the first touch (peak ${heard})`);
  // The mix reaches the browser's sound thread through the worklet's queue. How often it ran dry depends on the
  // machine's load, and is told but not judged.
  const worklet = await page.evaluate(() => {
    const card = Module.sound && Module.sound.card;
    return card && { kind: card.node && card.node.constructor.name, played: card.played, gaps: card.gaps };
  });
  if (!worklet || worklet.kind !== "AudioWorkletNode") fail(device, "the game's sound is not played by its worklet");
  else if (!(worklet.played > 0)) fail(device, "the worklet was sent no sound");
  else figures[`${device}: gaps in the worklet's queue by the language screen`] = worklet.gaps;

  await press(page, touch, 60, 40);
  await play(page, 2);
  await shot(page, device, "3-menu");
  const menu = await canvasPixels(page);
  if (colours(menu) < 8) fail(device, "the canvas is blank at the menu");
  figures[`${device}: frames a second at the menu`] = judgeFrames(device, "at the menu", await frames(page));
  // The clouds drift over the menu.
  await play(page, 2);
  const later = await canvasPixels(page);
  figures[`${device}: picture changed at the menu in 2 s`] = `${(100 * changed(menu, later)).toFixed(1)} %`;
  if (!(changed(menu, later) > 0)) fail(device, "the menu's picture did not change");
  const metrics = Object.fromEntries((await client.send("Performance.getMetrics")).metrics.map(m => [m.name, m.value]));
  figures[`${device}: JavaScript heap at the menu`] = `${(metrics.JSHeapUsedSize / 1e6).toFixed(0)} MB`;
  figures[`${device}: WebAssembly memory`] =
    `${(await page.evaluate(() => HEAP8.length) / 1e6).toFixed(0)} MB`;

  if (settings) {
    // The host's leaderboard was asked through the browser, and answered.
    if (!(await said(page, log, "total players: 1", 0, 30))) {
      fail(device, "the leaderboard's service was not heard from");
    }
  } else {
    // Without one, nothing is asked, whatever the link says.
    await play(page, 3);
    if (asked.length > askedBefore) {
      fail(device, `without a server in the settings the game asked ${asked.slice(askedBefore)}`);
    }
  }

  // A character, and a run from the base until an enemy has fallen.
  await press(page, touch, 630, 315);
  await play(page, 2);
  await press(page, touch, 210, 365);
  await play(page, 2);
  await shot(page, device, "4-upgrades");
  if (touch) {
    // The map, walked to the right with the on-screen button held.
    await press(page, touch, 962, 515);
    await play(page, 3);
    await shot(page, device, "5-map");
    const still = await canvasPixels(page);
    await play(page, 1.5);
    const idle = changed(still, await canvasPixels(page));
    await press(page, touch, 1100, 450, 1.5);
    const walked = changed(still, await canvasPixels(page));
    await shot(page, device, "6-walked");
    figures[`${device}: picture changed on the map, standing / walking`] =
      `${(100 * idle).toFixed(0)} % / ${(100 * walked).toFixed(0)} %`;
    if (!(walked > idle + 0.1)) fail(device, "holding the direction button did not walk the map");
    // Back to the upgrades.
    await press(page, touch, 100, 45);
    await play(page, 2);
  }
  const setOff = async () => {
    await press(page, touch, 1150, 45);
    await play(page, 1.5);
    await press(page, touch, 1150, 45);
    await play(page, 4);
  };
  let seen = count(log, "saving game"), savedAt = 0;
  await setOff();
  await shot(page, device, "7-fight");
  for (let strike = 0; strike < 300; ++strike) {
    await press(page, touch, 1028, 328);
    await play(page, 0.8);
    if (strike === 3) {
      figures[`${device}: frames a second in a fight`] = judgeFrames(device, "in a fight", await frames(page));
      await shot(page, device, "8-striking");
    }
    if (count(log, "saving game") <= seen) continue;
    seen = count(log, "saving game");
    savedAt = log.findLastIndex(text => text.includes("saving game"));
    if ((await kills(page)) > 0) break;
    await play(page, 4);
    await setOff();
  }
  const killed = await kills(page);
  if (killed < 1) fail(device, `no kill was saved (${killed})`);
  await shot(page, device, "9-after-fight");

  figures[`${device}: fetched in all before the reload`] =
    `${(sent.slice(sentBefore).reduce((sum, file) => sum + file.bytes, 0) / 1e6).toFixed(2)} MB`;
  figures[`${device}: tracks fetched by then`] = sent.slice(shownAt).filter(file => file.name.startsWith("/music/")).length;
  // The page says when the save is in lasting storage; a reload before that may find the last one.
  if (!(await said(page, log, "saves kept", savedAt, 30))) fail(device, "the save with the kill was not kept");
  if (!touch) await breakRecords(page);
  // A reload finds the save: the game starts without asking for the language again.
  await page.reload({ waitUntil: "domcontentloaded" });
  await loaded(page);
  log.length = 0;
  if (!(await said(page, log, "INTRO END"))) throw new Error(`${device}: the intro did not end after the reload`);
  if ((await kills(page)) < 1) fail(device, "the reload did not find the save");
  if (count(log, "saving game") > 0) fail(device, "the reload made a new save before the player did anything");
  await shot(page, device, "10-reloaded");
  if (!touch) await findRecordsSetAside(page, log);
  if (touch) {
    // Held upright, the phone shows the game as a band, and a line asks to turn it, in the player's language.
    await page.setViewport({ ...viewport, width: viewport.height, height: viewport.width, isLandscape: false });
    await play(page, 1);
    const turn = await page.evaluate(() => {
      const line = document.getElementById("turn");
      return { text: line.textContent, shown: getComputedStyle(line).display !== "none" };
    });
    await shot(page, device, "10c-upright");
    if (!turn.shown || turn.text !== (await pageTextIn(page, "turn the phone")) || !turn.text) {
      fail(device, `held upright, the line to turn the phone was ${JSON.stringify(turn)}`);
    }
    await page.setViewport(viewport);
    await play(page, 1);
    if (await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none")) {
      fail(device, "the line to turn the phone stayed when it was turned");
    }
  }

  // A second tab finds the saves taken, and says so in the player's language.
  const second = await context.newPage();
  await second.setViewport(viewport);
  second.on("pageerror", error => fail(device, `the second tab threw: ${error.message}`));
  await second.goto(address, { waitUntil: "domcontentloaded" });
  await second.waitForFunction(() => pageTexts.has("saves taken"), { timeout: 0, polling: 100 });
  const taken = await pageTextIn(second, "saves taken");
  await second.waitForFunction(line => document.getElementById("notice").textContent.includes(line),
    { timeout: 0, polling: 100 }, taken);
  await shot(second, device, "11-second-tab");
  await second.close();

  if (!touch) await update(page, log);
  await context.close();
}

// Records in the browser's storage that are no file of the game's, as another program or a fault may leave them:
// one whose content is no file, one whose date is no date, beside the save.
async function breakRecords(page) {
  await page.evaluate(() => new Promise((done, failed) => {
    const store = IDBFS.dbs["/libsdl"].transaction(["FILE_DATA"], "readwrite").objectStore("FILE_DATA");
    store.put({ timestamp: new Date(), mode: 33188, contents: 42 }, "/libsdl/kavrel7/broken");
    store.put({ timestamp: 1700000000000, mode: 33188, contents: new Uint8Array(3) }, "/libsdl/kavrel7/undated");
    store.transaction.oncomplete = done;
    store.transaction.onabort = () => failed(store.transaction.error);
  }));
}

// After the reload with broken records: the save was found, the records are set aside, the page says so in the
// player's language and not that the storage is refused, and the next save reaches lasting storage.
async function findRecordsSetAside(page, log) {
  const device = "desktop";
  const notice = await noticeOf(page);
  if (!notice.includes(await pageTextIn(page, "save set aside"))) {
    fail(device, `a record set aside was not told: "${notice}"`);
  }
  if (notice.includes(await pageTextIn(page, "storage refused"))) {
    fail(device, "a broken record was told as refused storage");
  }
  const keys = await page.evaluate(() => new Promise(done => {
    IDBFS.getDB("/libsdl", (error, db) => {
      const store = db.transaction(["FILE_DATA"]).objectStore("FILE_DATA");
      store.getAllKeys().onsuccess = event => done(event.target.result);
    });
  }));
  for (const name of ["broken", "undated"]) {
    if (keys.includes(`/libsdl/kavrel7/${name}`) || !keys.includes(`/libsdl/kavrel7/${name}.bad`)) {
      fail(device, `the record "${name}" was not set aside: ${keys.join(", ")}`);
    }
  }
  // The language again, from the main menu's flag, which saves.
  await play(page, 2);
  const from = log.length;
  await press(page, false, 160, 540);
  await play(page, 2);
  await press(page, false, 450, 320);
  if (!(await said(page, log, "saving game", from, 10)) || !(await said(page, log, "saves kept", from, 30))) {
    fail(device, "after a record was set aside, a save was not kept");
  }
  await shot(page, device, "10b-set-aside");
}

// A later build is put up. By the second load after it, the page runs the later build, every file that the browser
// keeps for it is of that build, and the save is still there.
async function update(page, log) {
  const device = "desktop";
  const firstStore = await page.evaluate(() => caches.keys().then(names => names.join()));
  serving.folder = later;
  const programs = fs.readdirSync(later).filter(name => /\.(html|js|wasm|data)$/.test(name));
  const digests = Object.fromEntries(execFileSync("sha256sum", programs, { cwd: later }).toString().trim().split("\n")
    .map(line => line.split(/\s+/).reverse()));
  await page.reload({ waitUntil: "domcontentloaded" });
  await loaded(page);
  // The browser asks for the worker's script at the load, and the later build's worker takes over once it has
  // kept every file.
  await page.waitForFunction(firstStore => caches.keys().then(names => names.length === 1 && names[0] !== firstStore &&
    navigator.serviceWorker.controller?.state === "activated"), { timeout: 0, polling: 200 }, firstStore);
  await page.reload({ waitUntil: "domcontentloaded" });
  await loaded(page);
  log.length = 0;
  if (!(await said(page, log, "INTRO END"))) throw new Error(`${device}: the intro did not end after the update`);
  const running = await page.evaluate(() => window.checkedBuild || "first");
  if (running !== "later") fail(device, `the second load after an update ran the ${running} build`);
  const kept = await page.evaluate(async () => {
    const found = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      for (const request of await cache.keys()) {
        const bytes = await (await cache.match(request)).arrayBuffer();
        const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", bytes));
        found[`${name} ${new URL(request.url).pathname}`] =
          Array.from(digest, byte => byte.toString(16).padStart(2, "0")).join("");
      }
    }
    return found;
  });
  const stores = new Set(Object.keys(kept).map(key => key.split(" ")[0]));
  const mixed = Object.entries(kept).filter(([key, digest]) => {
    const name = key.split(" ")[1].slice(1) || "index.html";
    return digests[name] && digests[name] !== digest;
  });
  if (stores.size !== 1 || mixed.length) {
    fail(device, `the stores after the update: ${[...stores]}, of the first build: ${mixed.map(([key]) => key)}`);
  }
  if ((await kills(page)) < 1) fail(device, "the save was lost in the update");
  await shot(page, device, "12-updated");
}

try {
  await playAs("phone", {
    touch: true,
    settings: null,
    viewport: { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true },
  });
  await playAs("desktop", {
    touch: false, settings: { server: origin }, viewport: { width: 1280, height: 800, deviceScaleFactor: 1 },
  });
} catch (error) {
  failures.push(`the check itself stopped: ${error.stack}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(builds, { recursive: true, force: true });
}

const total = fs.readdirSync(folder, { recursive: true })
  .map(name => path.join(folder, name)).filter(file => fs.statSync(file).isFile())
  .reduce((sum, file) => sum + fs.statSync(file).size, 0);
figures["the whole folder"] = `${(total / 1e6).toFixed(1)} MB`;
for (const [name, value] of Object.entries(figures)) console.log(`  ${name}: ${value}`);
fs.writeFileSync(path.join(shots, "figures.json"), JSON.stringify(figures, null, 2));
if (failures.length) {
  console.log(failures.map(line => `FAILED: ${line}`).join("\n"));
  process.exit(1);
}
console.log(`  screenshots in ${shots}`);
