// The browser build, played in Debian's chromium (headless) through the
// DevTools protocol: the title is drawn (checked on the screenshot's pixels),
// a round is played by keys and checkpointed in IndexedDB, a reload offers to
// resume it, a daily trial is played to its verdict and « PARTAGER » puts the
// share text on the clipboard, F11 and Alt+Enter reach the browser's
// fullscreen, a resting finger shows an evidence piece's tooltip and presses
// nothing, the picture comes back whole after the GPU context is lost, a
// browser without WebGL 2 shows the game too, and the console holds no
// error. It also
// measures the figures the build is held to (transfer, first frame, frame
// cost beside the native frame of the same screen); it reports them and does
// not fail on them.
//
//   node tests/web/browser_test.mjs BUILD_WEB_DIR
//   DOLVERE_NATIVE_BENCH=.../game_frame_bench    (build-release's by default)
//   DOLVERE_WEB_PROFILE=FILE.cpuprofile           (a CPU profile of the measured
//     frames, by function on a build linked with --profiling-funcs)
//
// Prints one line a check, "PASS name", "FAIL name: why" or "SKIP name: why",
// then "figure name value" lines. Exit status 1 when a check failed.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const buildDir = path.resolve(process.argv[2] || path.join(root, 'build-web'));
const chromiumPath = process.env.DOLVERE_CHROMIUM || '/usr/bin/chromium';
const checks = ['title', 'history_back', 'round_by_keys', 'resume_after_reload', 'daily_share', 'copy_refused', 'storage_refused', 'fullscreen',
  'touch_long_press', 'context_restored', 'without_webgl2', 'console_clean'];

let failed = false;
const pass = (name) => console.log(`PASS ${name}`);
const fail = (name, why) => {
  failed = true;
  console.log(`FAIL ${name}: ${why}`);
};
const figure = (name, value) => console.log(`figure ${name} ${value}`);

if (!fs.existsSync(chromiumPath)) {
  for (const c of checks) console.log(`SKIP ${c}: no chromium at ${chromiumPath}`);
  process.exit(0);
}
// puppeteer-core is installed outside the clone (DOLVERE_NODE_MODULES names
// the folder holding node_modules), or beside this script.
let puppeteer;
try {
  const from = process.env.DOLVERE_NODE_MODULES ? path.join(process.env.DOLVERE_NODE_MODULES, 'x.js') : import.meta.url;
  puppeteer = createRequire(from)('puppeteer-core');
} catch (e) {
  for (const c of checks) console.log(`SKIP ${c}: puppeteer-core is not installed (${e.message})`);
  process.exit(0);
}

const cpuProfile = process.env.DOLVERE_WEB_PROFILE;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The mean and percentiles of frame times, the percentiles taken as the
// native benchmark takes them.
function frameStats(ms) {
  const sorted = [...ms].sort((a, b) => a - b);
  const at = (q) => sorted[Math.floor(q * (sorted.length - 1))];
  return { mean: sorted.reduce((a, b) => a + b, 0) / sorted.length, median: at(0.5), p90: at(0.9), p99: at(0.99) };
}

// A free port on the loopback interface.
function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
    s.on('error', reject);
  });
}

// PNG screenshots to RGBA pixels: 8-bit, non-interlaced RGB or RGBA, which
// is what chromium writes.
function decodePng(buf) {
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('ascii', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || interlace !== 0 || (colour !== 2 && colour !== 6)) throw new Error('unexpected PNG format');
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      idat.push(body);
    }
    pos += 12 + len;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 0xff;
    }
    for (let x = 0; x < width; x++) {
      out[(y * width + x) * 4] = line[x * channels];
      out[(y * width + x) * 4 + 1] = line[x * channels + 1];
      out[(y * width + x) * 4 + 2] = line[x * channels + 2];
      out[(y * width + x) * 4 + 3] = 255;
    }
    prev = line;
  }
  return { width, height, data: out };
}

// Share of the pixels that differ clearly between two shots.
function difference(a, b) {
  if (!a || !b || a.width !== b.width || a.height !== b.height) return 1;
  let differ = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    const d = Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) + Math.abs(a.data[i + 2] - b.data[i + 2]);
    if (d > 48) differ++;
  }
  return differ / (a.width * a.height);
}

// The part of a shot within [x0, x1) x [y0, y1).
function crop(shot, x0, y0, x1, y1) {
  const width = x1 - x0, height = y1 - y0;
  const data = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y++) {
    shot.data.copy(data, y * width * 4, ((y0 + y) * shot.width + x0) * 4, ((y0 + y) * shot.width + x1) * 4);
  }
  return { width, height, data };
}

// The title's neon: bright pink and bright yellow pixels, as shares of the frame.
function neon(shot) {
  let pink = 0, yellow = 0;
  for (let i = 0; i < shot.data.length; i += 4) {
    const r = shot.data[i], g = shot.data[i + 1], b = shot.data[i + 2];
    if (r > 200 && g < 110 && b > 110) pink++;
    if (r > 200 && g > 170 && b < 110) yellow++;
  }
  const n = shot.width * shot.height;
  return { pink: pink / n, yellow: yellow / n };
}

const port = await freePort();
const server = spawn('bash', [path.join(root, 'scripts', 'serve_web.sh'), String(port)], {
  env: { ...process.env, DOLVERE_WEB_BUILD: buildDir },
  stdio: ['ignore', 'pipe', 'inherit'],
});
const origin = `http://127.0.0.1:${port}`;
const url = `${origin}/dolvere.html`;

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'dolvere-chromium-'));
const flags = [
  '--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`, '--remote-debugging-port=0',
  '--window-size=1280,720',
];
// Chromium's sandbox cannot start as root; anyone else keeps it.
if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
const chromium = spawn(chromiumPath, [...flags, 'about:blank'], { stdio: ['ignore', 'ignore', 'pipe'] });
const endpoint = await new Promise((resolve, reject) => {
  let text = '';
  const timer = setTimeout(() => reject(new Error('chromium did not open its DevTools endpoint')), 30000);
  chromium.stderr.on('data', (d) => {
    text += d.toString();
    const m = text.match(/DevTools listening on (ws:\/\/\S+)/);
    if (m) {
      clearTimeout(timer);
      resolve(m[1]);
    }
  });
  chromium.on('exit', () => reject(new Error(`chromium exited: ${text.slice(-400)}`)));
});

const consoleErrors = [];
let browserFrame = null;  // the evidence screen's frame and step times in the browser
let browser;
async function cleanup() {
  const gone = new Promise((r) => (chromium.exitCode !== null ? r() : chromium.once('exit', r)));
  // Closed through the protocol, chromium ends its helper processes too.
  if (browser) await browser.close().catch(() => {});
  const late = setTimeout(() => chromium.kill('SIGKILL'), 5000);
  await gone;
  clearTimeout(late);
  try { server.kill('SIGTERM'); } catch (e) { /* already gone */ }
  try {
    fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
  } catch (e) { /* a helper still writing: the folder is in the temporary directory */ }
}

try {
  // The server is up once it answers.
  for (let i = 0; i < 100; i++) {
    try {
      const r = await fetch(url, { method: 'HEAD' });
      if (r.ok) break;
    } catch (e) { /* not yet */ }
    await sleep(100);
  }
  browser = await puppeteer.connect({ browserWSEndpoint: endpoint, defaultViewport: { width: 1280, height: 720, deviceScaleFactor: 1 } });
  await browser.defaultBrowserContext().overridePermissions(origin, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  const page = (await browser.pages())[0] || (await browser.newPage());
  page.on('console', (m) => {
    if (m.type() === 'error') consoleErrors.push(m.text());
    if (process.env.DOLVERE_WEB_TEST_VERBOSE) console.error(`console.${m.type()}: ${m.text()}`);
  });
  page.on('pageerror', (e) => consoleErrors.push(String(e)));
  page.on('requestfailed', (r) => consoleErrors.push(`request failed: ${r.url()}`));
  const cdp = await page.createCDPSession();
  // The clipboard answers only a focused page; headless, nothing has focus.
  await cdp.send('Emulation.setFocusEmulationEnabled', { enabled: true });

  const shot = async () => {
    const { data } = await cdp.send('Page.captureScreenshot', { format: 'png' });
    return decodePng(Buffer.from(data, 'base64'));
  };
  const save = () => page.evaluate(() => {
    try { return JSON.parse(FS.readFile('/save/save.json', { encoding: 'utf8' })); } catch (e) { return null; }
  });
  const screen = async () => ((await save()) || {}).active_trial?.screen || '';
  const waitFor = async (what, test, ms = 15000) => {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const v = await test();
      if (v) return v;
      await sleep(100);
    }
    throw new Error(`timed out waiting for ${what}`);
  };
  // Waits until the screen clearly differs from `before`, leaving the new
  // screen a second to come in (the screens animate, so they never settle).
  const changed = async (what, before, ms = 15000) => {
    await sleep(1000);
    return waitFor(what, async () => {
      const now = await shot();
      return difference(now, before) > 0.02 ? now : null;
    }, ms);
  };
  const key = async (k) => { await page.keyboard.press(k); await sleep(120); };
  const shift = async (k) => { await page.keyboard.down('Shift'); await key(k); await page.keyboard.up('Shift'); };
  // through(SHOT, [[KEYS, WHAT]...]): presses each step's keys ("Shift+Tab"
  // for a shifted one) and waits for the screen to change; the last shot.
  const through = async (start, steps) => {
    let s = start;
    for (const [keys, what] of steps) {
      for (const k of keys) await (k.startsWith('Shift+') ? shift(k.slice(6)) : key(k));
      s = await changed(what, s);
    }
    return s;
  };
  const firstFrame = () => waitFor('the first frame', () => page.evaluate(() => window.Module && Module.dolvereFirstFrame), 30000);
  const stored = () => page.evaluate(() => Module.dolverePersisted || 0);

  // 1. The title, from pixels.
  await page.goto(url, { waitUntil: 'load' });
  const first = await firstFrame();
  figure('first_frame_ms', Math.round(first));
  await sleep(1500);  // the title's entrance
  let title = await shot();
  const n = neon(title);
  if (n.pink > 0.002 && n.yellow > 0.002) pass('title');
  else fail('title', `too little of the title's neon: pink ${n.pink.toFixed(4)}, yellow ${n.yellow.toFixed(4)}`);
  fs.writeFileSync(path.join(buildDir, 'browser_title.png'), Buffer.from((await cdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));

  // The browser's back button is the game's back: from the tutorial's first
  // page to the title, and the page stays.
  try {
    await key('Enter');
    const tutorial = await changed('the tutorial', title);
    await page.evaluate(() => history.back());
    const back = await changed('the title after back', tutorial);
    if (page.url() !== url) throw new Error(`the page left for ${page.url()}`);
    if (difference(back, title) > difference(back, tutorial)) throw new Error('back did not lead to the title');
    title = back;
    pass('history_back');
  } catch (e) {
    fail('history_back', e.message);
  }

  // 2. A round by keys, as on the desktop: the tutorial's pages, the first
  // case and accused, then 4 ("true") on the evidence screen.
  let frameCost = null;
  try {
    await through(title, [
      [['Enter'], 'the tutorial'], [['Enter'], 'the tutorial page 2'], [['Enter'], 'the tutorial page 3'],
      [['Enter'], 'the board'], [['Enter'], 'the accused choice'],
    ]);
    await key('Enter');
    await waitFor('the evidence checkpoint', async () => (await screen()) === 'evidence');
    await sleep(1500);
    // The frame cost on the evidence screen while it waits for the answer
    // and animates, over as many frames as its native figure (below).
    await page.evaluate(() => { Module.dolvereFrames = []; Module.dolvereSteps = []; });
    if (cpuProfile) {
      await cdp.send('Profiler.enable');
      await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
      await cdp.send('Profiler.start');
    }
    await sleep(5000);
    if (cpuProfile) fs.writeFileSync(cpuProfile, JSON.stringify((await cdp.send('Profiler.stop')).profile));
    frameCost = await page.evaluate(() => ({ frames: Module.dolvereFrames.slice(), steps: Module.dolvereSteps.slice() }));
    await key('4');
    await waitFor('the result checkpoint', async () => (await screen()) === 'result');
    await waitFor('the save in IndexedDB', async () => (await stored()) > 0);
    await sleep(1500);
    pass('round_by_keys');
  } catch (e) {
    fail('round_by_keys', e.message);
  }
  // The whole frame (input, advance, paint, the upload to the canvas), and
  // the game's advance and paint alone, which is what the native benchmark
  // times.
  if (frameCost && frameCost.frames.length) {
    browserFrame = { frame: frameStats(frameCost.frames), step: frameStats(frameCost.steps) };
    for (const [what, f] of [['frame', browserFrame.frame], ['step', browserFrame.step]]) {
      for (const k of ['mean', 'median', 'p90', 'p99']) figure(`${what}_ms_${k}`, f[k].toFixed(2));
    }
    figure('frames_measured', frameCost.frames.length);
  }

  // 3. Reload: IndexedDB kept the checkpoint, and the title offers it.
  try {
    await sleep(500);
    await page.reload({ waitUntil: 'load' });
    await firstFrame();
    await sleep(1500);
    const resumeTitle = await shot();
    if ((await screen()) !== 'result') throw new Error(`the reloaded save holds '${await screen()}'`);
    if (difference(resumeTitle, title) < 0.002) throw new Error('the title looks as it did before any trial');
    await key('Enter');  // "REPRENDRE LE PROCÈS" has the focus
    await changed('the resumed trial', resumeTitle);
    pass('resume_after_reload');
    // Back to the title: Escape pauses, Shift+Tab reaches "ÉCRAN TITRE".
    await key('Escape');
    await sleep(600);
    await shift('Tab'); await key('Enter');
    await sleep(1500);
    title = await shot();
  } catch (e) {
    fail('resume_after_reload', e.message);
  }

  let shared = null;
  // 4. A daily trial to its verdict by keys, then « PARTAGER ». From the
  // title with a trial to resume: Shift+Tab wraps to "NOUVEAU PROCÈS", whose
  // confirmation's second button opens the board; Shift+Tab there wraps to
  // its last button, "★ PROCÈS DU JOUR", and "PLAIDER" has the focus. At the
  // verdict, "REJOUER" has the focus and « PARTAGER » is two buttons on.
  try {
    await through(title, [
      [['Shift+Tab', 'Enter'], 'the new trial confirmation'], [['Tab', 'Enter'], 'the board'],
      [['Shift+Tab', 'Enter'], 'the daily trial'],
    ]);
    await key('Enter');
    await waitFor('the daily trial\'s first round', async () => (await screen()) === 'evidence', 20000);
    // Every round the same way: 4 ("true") on the evidence, then the focused
    // button of each screen that follows, until the verdict clears the
    // checkpoint.
    const end = Date.now() + 240000;
    let seen = '';
    for (;;) {
      if (Date.now() > end) throw new Error(`the daily trial did not reach its verdict (last screen '${seen}')`);
      const now = await screen();
      if (now === '' && seen !== '') break;
      seen = now || seen;
      await key(now === 'evidence' ? '4' : 'Enter');
      await sleep(400);
    }
    await sleep(2500);  // the verdict's jury
    const verdict = await shot();
    fs.writeFileSync(path.join(buildDir, 'browser_daily_verdict.png'), Buffer.from((await cdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
    await key('Tab'); await key('Tab'); await key('Enter');
    await sleep(800);
    const text = await page.evaluate(() => navigator.clipboard.readText());
    const today = await page.evaluate(() => {
      const d = new Date();
      return `${d.getFullYear()}-${String(d.getMonth() + 1).padStart(2, '0')}-${String(d.getDate()).padStart(2, '0')}`;
    });
    const squares = [...text].filter((c) => c === '🟥' || c === '🟩').length;
    if (!text.startsWith(`DOLVERE ! — Procès du jour ${today}\n`) || squares !== 8) {
      throw new Error(`the clipboard holds ${JSON.stringify(text)}`);
    }
    const copied = await shot();
    if (difference(copied, verdict) < 0.0005) throw new Error('« PARTAGER » did not answer on screen');
    pass('daily_share');
    shared = copied;
  } catch (e) {
    fail('daily_share', e.message);
  }

  // A browser that refuses the copy: « PARTAGER » again (it keeps the
  // focus) changes its word on screen, and the clipboard keeps what it had.
  try {
    if (!shared) throw new Error('no daily verdict to share from');
    await page.evaluate(() => { document.execCommand = () => false; });
    const before = await page.evaluate(() => navigator.clipboard.readText());
    await key('Enter');
    await sleep(800);
    if (difference(await shot(), shared) < 0.0005) throw new Error('the refused copy did not show on screen');
    if ((await page.evaluate(() => navigator.clipboard.readText())) !== before) throw new Error('the clipboard changed');
    fs.writeFileSync(path.join(buildDir, 'browser_copy_refused.png'), Buffer.from((await cdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
    pass('copy_refused');
  } catch (e) {
    fail('copy_refused', e.message);
  }

  // 5. A browser that refuses storage (as private windows may): the game
  // plays from memory, each save fails where the game sees it (its pause
  // menu then says so), and nothing is stored.
  try {
    const context = await browser.createBrowserContext();
    const refused = await context.newPage();
    refused.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
    refused.on('pageerror', (e) => consoleErrors.push(String(e)));
    await refused.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });
    });
    await refused.goto(url, { waitUntil: 'load' });
    await waitFor('the first frame without storage', () => refused.evaluate(() => window.Module && Module.dolvereFirstFrame), 30000);
    await sleep(1500);
    // Through the tutorial (the board saves that it was seen) into the first
    // round (checkpointed), then the pause menu.
    for (const k of ['Enter', 'Enter', 'Enter', 'Enter', 'Enter', 'Enter']) {
      await refused.keyboard.press(k);
      await sleep(k === 'Tab' ? 150 : 1300);
    }
    await sleep(4000);
    await refused.keyboard.press('Escape');
    await sleep(1500);
    const state = await refused.evaluate(() => ({
      refused: !!Module.dolvereStorageRefused, failed: Module.dolvereSavesRefused || 0, stored: Module.dolverePersisted || 0,
    }));
    const rcdp = await refused.createCDPSession();
    fs.writeFileSync(path.join(buildDir, 'browser_storage_refused_pause.png'), Buffer.from((await rcdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
    await context.close();
    if (!state.refused || state.failed === 0 || state.stored !== 0) throw new Error(`storage state ${JSON.stringify(state)}`);
    pass('storage_refused');
  } catch (e) {
    fail('storage_refused', e.message);
  }

  // Pages of their own, in contexts of their own (a fresh save each), whose
  // console counts with the main page's.
  const freshPage = async () => {
    const context = await browser.createBrowserContext();
    const p = await context.newPage();
    p.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
    p.on('pageerror', (e) => consoleErrors.push(String(e)));
    return { context, page: p, cdp: await p.createCDPSession() };
  };

  // A fresh page through the tutorial to its first trial's evidence screen,
  // `before(cdp)` run before it loads; with its screen's name and shots.
  const freshEvidence = async (what, before) => {
    const fresh = await freshPage();
    if (before) await before(fresh.cdp);
    const { page: p, cdp: c } = fresh;
    await p.goto(url, { waitUntil: 'load' });
    await waitFor(`the first frame for ${what}`, () => p.evaluate(() => window.Module && Module.dolvereFirstFrame), 30000);
    await sleep(1500);
    const onScreen = () => p.evaluate(() => {
      try { return JSON.parse(FS.readFile('/save/save.json', { encoding: 'utf8' })).active_trial?.screen || ''; } catch (e) { return ''; }
    });
    for (let i = 0; i < 6 && (await onScreen()) !== 'evidence'; i++) {
      await p.keyboard.press('Enter');
      await sleep(1300);
    }
    await waitFor(`the evidence screen for ${what}`, async () => (await onScreen()) === 'evidence');
    await sleep(1500);
    const shotOf = async () => decodePng(Buffer.from((await c.send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
    return { ...fresh, screen: onScreen, shot: shotOf };
  };

  // F11 and Alt+Enter go through the game to the browser's fullscreen. A
  // browser may refuse it: the page's first request is refused here, as a
  // browser does (its error event, and no fullscreen), and the next F11 must
  // ask again rather than be taken for leaving. The game must carry on
  // without an error, which the console check sees.
  try {
    const { context, page: fp } = await freshPage();
    await fp.evaluateOnNewDocument(() => {
      window.dolvereFullscreenLog = [];
      document.addEventListener('fullscreenchange', () => window.dolvereFullscreenLog.push(document.fullscreenElement ? 'on' : 'off'));
      document.addEventListener('fullscreenerror', () => window.dolvereFullscreenLog.push('refused'));
      const grant = Element.prototype.requestFullscreen;
      let refuseNext = true;
      Element.prototype.requestFullscreen = function (...options) {
        if (!refuseNext) return grant.apply(this, options);
        refuseNext = false;
        this.dispatchEvent(new Event('fullscreenerror', { bubbles: true }));
        return Promise.resolve();
      };
    });
    await fp.goto(url, { waitUntil: 'load' });
    await waitFor('the first frame for fullscreen', () => fp.evaluate(() => window.Module && Module.dolvereFirstFrame), 30000);
    await sleep(1000);
    const state = () => fp.evaluate(() => ({
      element: document.fullscreenElement ? document.fullscreenElement.id || document.fullscreenElement.tagName : '',
      log: window.dolvereFullscreenLog.slice(),
    }));
    const refusals = (s) => s.log.filter((e) => e === 'refused').length;
    // The quickest tap: the key's release is sent with its press, so it
    // reaches the page before the game's next frame does. (The browser
    // grants fullscreen only inside a key's handler; a request left for the
    // next frame would wait for some later input.)
    const tap = (k) => Promise.all([fp.keyboard.down(k), fp.keyboard.up(k)]);
    await tap('F11');
    await waitFor('the first request refused', async () => refusals(await state()) >= 1 || null, 5000);
    await sleep(500);
    await tap('F11');
    const entered = await waitFor('fullscreen or its second refusal', async () => {
      const s = await state();
      return s.element || refusals(s) >= 2 ? s : null;
    }, 5000).catch(async () => state());
    let note;
    if (entered.element) {
      await sleep(500);
      await fp.keyboard.down('Alt'); await tap('Enter'); await fp.keyboard.up('Alt');
      const left = await waitFor('fullscreen left', async () => {
        const s = await state();
        return s.element ? null : s;
      }, 5000).catch(async () => state());
      if (left.element) throw new Error(`Alt+Enter did not leave fullscreen (${JSON.stringify(left)})`);
      note = `a refusal, then F11 made ${entered.element} fullscreen, Alt+Enter left it`;
    } else if (refusals(entered) >= 2) {
      note = 'the browser refused fullscreen twice (headless), and the page carried on';
    } else {
      throw new Error(`after a refusal, F11 neither entered fullscreen nor asked again (${JSON.stringify(entered)})`);
    }
    // The game still answers: Enter leaves the title for the tutorial.
    const before = decodePng(Buffer.from(await fp.screenshot({ type: 'png' })));
    await fp.keyboard.press('Enter');
    await sleep(1500);
    if (difference(decodePng(Buffer.from(await fp.screenshot({ type: 'png' }))), before) < 0.02) {
      throw new Error(`the game stopped answering after fullscreen (${note})`);
    }
    await context.close();
    pass(`fullscreen: ${note}`);
  } catch (e) {
    fail('fullscreen', e.message);
  }

  // A finger resting on an evidence piece shows its « Source : … » tooltip
  // and lifting it presses nothing; a short tap on the same piece plays it.
  try {
    const { context, page: tp, cdp: tcdp, screen: tscreen, shot: tshot } = await freshEvidence('touch',
      (c) => c.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 }));
    const finger = (type, x, y) => tcdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }],
    });
    // The third piece's button, left of its middle (the first has the focus,
    // whose tooltip shows already).
    const [x, y] = [400, 580];
    // Only the panel's band about the piece: the jury and the backdrop move.
    const band = (s) => crop(s, 180, y - 100, 1090, y + 100);
    const rest = await tshot();
    const calm = difference(band(await tshot()), band(rest));
    await finger('touchStart', x, y);
    await sleep(1200);
    const held = await tshot();
    await finger('touchEnd', x, y);
    await sleep(1500);
    const lifted = await tshot();
    fs.writeFileSync(path.join(buildDir, 'browser_touch_tooltip.png'), Buffer.from((await tcdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64'));
    const after = await tscreen();
    const shown = difference(band(held), band(rest));
    if (shown < 0.01 || shown < 4 * calm) throw new Error(`no tooltip under the resting finger (changed ${shown.toFixed(4)}, at rest ${calm.toFixed(4)})`);
    if (after !== 'evidence') throw new Error(`lifting the resting finger pressed the piece (screen '${after}')`);
    // The lifted finger leaves the tooltip up (the next input puts it away).
    const kept = difference(band(lifted), band(rest));
    if (kept < 0.01 || kept < 4 * calm) throw new Error(`the tooltip went away when the finger was lifted (${kept.toFixed(4)})`);
    await finger('touchStart', x, y);
    await sleep(100);
    await finger('touchEnd', x, y);
    await waitFor('the tapped piece played', async () => (await tscreen()) !== 'evidence', 5000);
    await context.close();
    pass('touch_long_press');
  } catch (e) {
    fail('touch_long_press', e.message);
  }

  // The browser takes the GPU context away (a driver reset, a tab in the
  // background on a phone) and gives it back: the whole evidence screen
  // comes back, its still panel too, not only what moved since.
  try {
    const { context, page: lp, shot: lshot } = await freshEvidence('the lost context');
    // The panel's pieces: the jury and the backdrop about them move.
    const panel = (s) => crop(s, 180, 380, 1090, 660);
    const before = await lshot();
    const calm = difference(panel(await lshot()), panel(before));
    const lost = await lp.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl2');
      const ext = gl && gl.getExtension('WEBGL_lose_context');
      if (!ext) return false;
      window.dolvereLoseContext = ext;
      ext.loseContext();
      return true;
    });
    if (!lost) throw new Error('the page shows no WebGL 2 context to lose');
    await sleep(800);
    const gone = difference(panel(await lshot()), panel(before));
    await lp.evaluate(() => window.dolvereLoseContext.restoreContext());
    await sleep(1500);
    const back = difference(panel(await lshot()), panel(before));
    if (gone < 0.1) throw new Error(`the panel stayed on screen while the context was lost (changed ${gone.toFixed(4)})`);
    if (back > Math.max(0.01, 4 * calm)) {
      throw new Error(`the panel did not come back whole (changed ${back.toFixed(4)}, at rest ${calm.toFixed(4)})`);
    }
    await context.close();
    pass('context_restored');
  } catch (e) {
    fail('context_restored', e.message);
  }

  // A browser without WebGL 2: SDL's own renderer shows the game.
  try {
    const { context, page: wp, cdp: wcdp } = await freshPage();
    await wp.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return kind === 'webgl2' ? null : getContext.call(this, kind, ...rest);
      };
      delete window.WebGL2RenderingContext;
    });
    await wp.goto(url, { waitUntil: 'load' });
    await waitFor('the first frame without WebGL 2', () => wp.evaluate(() => window.Module && Module.dolvereFirstFrame), 30000);
    await sleep(1500);
    const n1 = neon(decodePng(Buffer.from((await wcdp.send('Page.captureScreenshot', { format: 'png' })).data, 'base64')));
    if (!(n1.pink > 0.002 && n1.yellow > 0.002)) {
      throw new Error(`too little of the title's neon: pink ${n1.pink.toFixed(4)}, yellow ${n1.yellow.toFixed(4)}`);
    }
    await context.close();
    pass('without_webgl2');
  } catch (e) {
    fail('without_webgl2', e.message);
  }

  if (consoleErrors.length === 0) pass('console_clean');
  else fail('console_clean', consoleErrors.slice(0, 5).join(' | '));
} catch (e) {
  fail('browser', e.stack || e.message);
} finally {
  await cleanup();
}

// The native frame of the same screen, beside the browser's: the game's own
// benchmark of the evidence screen waiting for the answer, reached by keys
// as here (the focused piece with its tooltip), at the same size, in a
// desktop Release build (DOLVERE_NATIVE_BENCH names its
// game_frame_bench). It runs once chromium is gone, so the two do not share
// the cores. Two native figures: the frames back to back, each with its
// memory warm from the one before; and the frames one a display refresh, as
// the browser's come (and the desktop game's), each after the thread slept.
const nativeBench = process.env.DOLVERE_NATIVE_BENCH || path.join(root, 'build-release', 'bin', 'game_frame_bench');
if (browserFrame && fs.existsSync(nativeBench)) {
  const run = spawnSync(nativeBench,
    ['--benchmark_filter=^BM_RoundWaitingKeys(Paced)?/1280/720/', '--benchmark_format=json'],
    { encoding: 'utf8', maxBuffer: 1 << 24 });
  let benches = [];
  try { benches = JSON.parse(run.stdout).benchmarks; } catch (e) { /* reported below */ }
  const native = (name) => benches.find((b) => b.name.startsWith(`${name}/`) && b.mean_ms > 0);
  const runs = [['', native('BM_RoundWaitingKeys')], ['_paced', native('BM_RoundWaitingKeysPaced')]];
  for (const [pace, bench] of runs) {
    if (!bench) continue;
    figure(`native${pace}_frame_ms_mean`, bench.mean_ms.toFixed(2));
    figure(`native${pace}_frame_ms_p99`, bench.p99_ms.toFixed(2));
    for (const what of ['frame', 'step']) {
      figure(`${what}_ratio${pace}_mean`, (browserFrame[what].mean / bench.mean_ms).toFixed(2));
      figure(`${what}_ratio${pace}_p99`, (browserFrame[what].p99 / bench.p99_ms).toFixed(2));
    }
  }
  if (!runs.every(([, bench]) => bench)) {
    console.log(`note: the native frame benchmark did not run (${nativeBench}: ${(run.stderr || '').slice(-200)})`);
  }
}

// The transfer: what a compressing server sends of the four files.
let total = 0;
for (const f of ['dolvere.html', 'dolvere.js', 'dolvere.wasm', 'dolvere.data']) {
  const p = path.join(buildDir, f);
  if (fs.existsSync(p)) total += zlib.gzipSync(fs.readFileSync(p), { level: 9 }).length;
}
figure('transfer_gzip_bytes', total);
process.exit(failed ? 1 : 0);
