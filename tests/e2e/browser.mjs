// The web build in Debian's chromium, from a local server:
//   node tests/e2e/browser.mjs BUILD_WEB_APP_DIR [SCREENSHOT_DIR]
// Checks the first frame, that a tap and a click start the game and the music may play,
// that a whole autoplay game finishes, that the save record survives a reload and a
// failing IndexedDB (once: read again; for the whole visit: nothing written over it, and
// the player told), and that nothing else is logged as an error. Prints the first frame's time after the page's load
// event and the download sizes.
import http from 'node:http';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const dir = path.resolve(process.argv[2] || 'build-web/web');
const shots = process.argv[3] ? path.resolve(process.argv[3]) : null;
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

const server = http.createServer((req, res) => {
  const file = path.join(dir, decodeURIComponent(new URL(req.url, 'http://x').pathname));
  if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404).end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const base = `http://127.0.0.1:${server.address().port}/index.html`;

const failures = [];
const errors = [];
const check = (ok, what) => {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
};

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'last-sip-browser-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
});

// A phone-shaped page at twice the CSS pixels; every line the game logs is kept.
async function open(query, { touch = false, idbFailures = 0 } = {}) {
  const page = await browser.newPage();
  // IndexedDB refusing its first openings, as a browser with a broken or locked store does.
  if (idbFailures)
    await page.evaluateOnNewDocument((failures) => {
      const real = IDBFactory.prototype.open;
      IDBFactory.prototype.open = function (...args) {
        if (failures-- > 0) throw new DOMException('IndexedDB is unavailable (test)', 'UnknownError');
        return real.apply(this, args);
      };
    }, idbFailures);
  // Headless chromium lets any page play sound (and puppeteer's own calls count as user
  // gestures); a phone's browser holds the audio suspended until the first touch, so the
  // page does that here, and only the game's own resuming can start the music.
  await page.evaluateOnNewDocument(() => {
    const Real = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends Real {
      constructor(...args) {
        super(...args);
        this.suspend();
      }
    };
  });
  await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 2, isMobile: touch, hasTouch: touch });
  const lines = [];
  page.on('console', (m) => {
    lines.push(m.text());
    if (m.type() === 'error') errors.push(m.text());
  });
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('requestfailed', (r) => errors.push(`request failed: ${r.url()}`));
  await page.goto(base + query, { waitUntil: 'load' });
  await page.waitForFunction(() => window.lastSip.firstFrameAt !== null, { timeout: 30000 });
  const until = async (pattern, timeout) => {
    const start = Date.now();
    while (Date.now() - start < timeout) {
      if (typeof pattern === 'function' ? pattern() : lines.some((l) => pattern.test(l))) return true;
      await new Promise((ok) => setTimeout(ok, 100));
    }
    console.log(`  no line like ${pattern} in ${timeout} ms; the last ones:\n    ` + lines.slice(-8).join('\n    '));
    return false;
  };
  return { page, lines, until };
}

// Where a point of the portrait layout (fractions of the window) is on the page.
async function at(page, fx, fy) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { x: b.left, y: b.top, w: b.width, h: b.height };
  });
  return { x: r.x + fx * r.w, y: r.y + fy * r.h };
}
// What the page fetches after the first frame instead of preloading (web/later.js).
const LATER = ['BkMusic2.ogg', 'BkMusic3.ogg', 'Win.ogv'];
// Where the menu and the duel put their buttons (fractions of the window).
const PLAY = [0.5, 0.729];
const START_DUEL = [0.5, 0.5625];
const shown = (lines) => lines.filter((l) => /ADShowSceneNative$/.test(l)).length;
// Play on the menu opens the duel, whose start button sets out the cups.
async function startGame(lines, until, press) {
  const menus = shown(lines);
  await press(PLAY);
  const opened = await until(() => shown(lines) > menus, 15000);
  await new Promise((ok) => setTimeout(ok, 1000));
  await press(START_DUEL);
  return opened && (await until(/水杯随机生成完成/, 15000));
}
const audioState = (page) =>
  page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));

try {
  // First visit: an empty store, a tap on Play.
  {
    const { page, lines, until } = await open('', { touch: true });
    const t = await page.evaluate(() => window.lastSip);
    const ms = t.firstFrameAt - t.loadAt;
    console.log(`first frame: ${ms.toFixed(0)} ms after the load event (budget 250 ms)`);
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, c.clientWidth, c.clientHeight];
    });
    check(size[0] === 1080 && size[1] === 1920 && size[2] === 540 && size[3] === 960,
      `canvas fills the portrait page at device pixels (${size.join(' ')})`);
    check(lines.some((l) => l.includes('未找到本地玩家数据')), 'a first visit starts with an empty save');
    check(await page.evaluate(() => document.getElementById('status').hidden), 'the loading note is gone once the game shows');
    check(await until(/ADShowSceneNative/, 20000), 'the menu comes up');
    await new Promise((ok) => setTimeout(ok, 1500));
    if (shots) await page.screenshot({ path: path.join(shots, 'browser-menu.png') });
    const before = await audioState(page);
    const tap = async (where) => {
      const p = await at(page, ...where);
      await page.touchscreen.tap(p.x, p.y);
    };
    check(await startGame(lines, until, tap), 'taps on Play and on the start button start the game');
    for (const f of LATER) {
      const bytes = fs.statSync(path.join(dir, f)).size;
      check(await until(new RegExp(`fetched ${f.replace('.', '\\.')} \\(${bytes} bytes\\)`), 10000),
        `${f}, left out of the preloaded data, is fetched after the first frame`);
    }
    const after = await audioState(page);
    check(before !== 'running' && after === 'running', `the music starts with the first tap (audio ${before} -> ${after})`);
    // The duel's frame rate, for the record: frames shown over three seconds.
    const before3 = await page.evaluate(() => Module.framesShown);
    await new Promise((ok) => setTimeout(ok, 3000));
    const shownIn3 = (await page.evaluate(() => Module.framesShown)) - before3;
    console.log(`frames: ${(shownIn3 / 3).toFixed(0)} a second in the duel at device pixels (budget 60)`);
    if (shots) await page.screenshot({ path: path.join(shots, 'browser-game.png') });
    // Hidden, the page runs no frames; the record must reach IndexedDB all the same.
    const saves = () => lines.filter((l) => l.includes('本地存档')).length;
    const savedBefore = saves();
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    check(await until(() => saves() > savedBefore, 3000), 'hiding the page saves the record at once');
    await page.waitForFunction(() => !Module.prefsSyncing(), { timeout: 10000 });
    const stored = await page.evaluate(
      () =>
        new Promise((ok) => {
          const open = indexedDB.open('/prefs');
          open.onerror = () => ok(null);
          open.onsuccess = () => {
            const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/prefs/prefs.json');
            get.onerror = () => ok(null);
            get.onsuccess = () => ok(get.result ? new TextDecoder().decode(get.result.contents) : null);
          };
        }),
    );
    check(stored !== null && stored === (await page.evaluate(() => Module.readPrefs())),
      'the saved record is in IndexedDB while the page is hidden');
    await page.close();
  }
  // A mouse click does the same.
  {
    const { page, lines, until } = await open('');
    check(await until(/ADShowSceneNative/, 20000), 'the menu comes up again');
    await new Promise((ok) => setTimeout(ok, 1500));
    const click = async (where) => {
      const p = await at(page, ...where);
      await page.mouse.click(p.x, p.y);
    };
    check(await startGame(lines, until, click), 'mouse clicks on Play and on the start button start the game');
    // A landscape desktop window: the game follows as a 9:16 column the page's height.
    await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1 });
    await new Promise((ok) => setTimeout(ok, 500));
    const wide = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return [c.width, c.height, c.clientWidth, c.clientHeight];
    });
    check(wide.join(' ') === '405 720 405 720', `a landscape page gets a portrait column (${wide.join(' ')})`);
    await page.close();
  }
  // A whole game by the bot, then the record after a reload.
  let record = null;
  {
    const { page, until } = await open('?autoplay&speed=20&seed=3');
    const ended = await until(/Last Sip: the game has ended/, 240000);
    check(ended && (await until(/\[autoplay\] game over/, 1000)), 'a whole autoplay game finishes');
    const spoken = await page.evaluate(() => ({
      live: document.getElementById('spoken').getAttribute('aria-live'),
      said: window.lastSip.announced,
    }));
    check(spoken.live === 'polite' && spoken.said.some((t) => /Safe!|Poisoned!|安全|中毒了/.test(t)) &&
            spoken.said.some((t) => /You won!|You were poisoned|你赢了|你中毒了/.test(t)),
          `the live region announced the duel's results (${spoken.said.length} messages: ${spoken.said.slice(0, 4).join(' | ')})`);
    await page.waitForFunction(() => !Module.prefsSyncing(), { timeout: 10000 });
    record = await page.evaluate(() => Module.readPrefs());
    check(record !== null && record.includes('PlayerData'), 'the game saved its record');
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => window.lastSip.firstFrameAt !== null, { timeout: 30000 });
    const again = await page.evaluate(() => Module.readPrefs());
    check(again === record, 'the save record survives a reload');
    await page.close();
  }
  // IndexedDB failing at start. Once: the read is tried again and the record comes back,
  // so the next save keeps the games played (it once replaced them with this visit's
  // empty start). For the whole visit: the game starts without it, says so on screen, and
  // a save writes nothing over it; a later visit still finds the record as it was.
  const played = (text) => {
    try {
      return JSON.parse(JSON.parse(text)['LastSip.Results.classic']).played;
    } catch (e) {
      return null;
    }
  };
  const hide = (page) =>
    page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
  for (const [name, failures] of [['once', 1], ['for the whole visit', 1000]]) {
    const errorsBefore = errors.length;
    const { page, lines, until } = await open('', { idbFailures: failures });
    check(await until(/ADShowSceneNative/, 20000), `with IndexedDB failing ${name} the menu comes up`);
    const lost = failures > 1;
    check((await page.evaluate(() => Module.readPrefs())) === (lost ? null : record),
      `with IndexedDB failing ${name} the record is ${lost ? 'not read' : 'read on a second try'}`);
    if (lost) {
      check(lines.some((l) => /saved data could not be read/.test(l)) && lines.some((l) => /progress will not be saved/.test(l)),
        'the failed read is logged and the player is told');
      if (shots) await page.screenshot({ path: path.join(shots, 'browser-unread.png') });
    }
    const saves = () => lines.filter((l) => l.includes('本地存档')).length;
    const savedBefore = saves();
    await hide(page);
    check(await until(() => saves() > savedBefore, 3000), `with IndexedDB failing ${name} the hidden page saves`);
    if (!lost) {
      await page.waitForFunction(() => !Module.prefsSyncing(), { timeout: 10000 });
      check(errors.length === errorsBefore, 'a read that works on the second try logs no error');
    }
    await page.close();
    // The failed saves' lines are the errors this case expects.
    if (lost) errors.splice(errorsBefore);
    const { page: after } = await open('');
    const stored = await after.evaluate(() => Module.readPrefs());
    check(lost ? stored === record : played(stored) === played(record) && played(record) >= 1,
      `after IndexedDB failed ${name} the stored record ${lost ? 'is unchanged' : 'keeps its games'}`);
    await after.close();
  }
  // The first frame over a few more loads (the store is full now, as for a returning player).
  {
    const times = [];
    for (let i = 0; i < 5; i++) {
      const { page } = await open('');
      const t = await page.evaluate(() => window.lastSip);
      times.push(Math.round(t.firstFrameAt - t.loadAt));
      await page.close();
    }
    const sorted = [...times].sort((a, b) => a - b);
    console.log(`first frame over five loads: median ${sorted[2]} ms (${times.join(', ')}; budget 250 ms)`);
  }
  check(errors.length === 0, `no console errors${errors.length ? ': ' + errors.slice(0, 5).join(' | ') : ''}`);

  const gz = (f) => zlib.gzipSync(fs.readFileSync(path.join(dir, f)), { level: 9 }).length;
  const raw = (f) => fs.statSync(path.join(dir, f)).size;
  const kb = (n) => `${(n / 1024).toFixed(0)} KiB`;
  for (const f of ['last-sip.wasm', 'last-sip.js', 'last-sip.data'])
    console.log(`size ${f}: ${kb(raw(f))}, gzipped ${kb(gz(f))}`);
  for (const f of LATER) console.log(`size ${f} (fetched after the first frame): ${kb(raw(f))}, gzipped ${kb(gz(f))}`);
  const total = (gz('last-sip.wasm') + gz('last-sip.data')) / 1e6;
  check(total <= 2, `size wasm + data gzipped: ${total.toFixed(3)} MB (budget 2 MB)`);
} catch (e) {
  failures.push(String(e));
  console.log(`FAIL ${e}`);
} finally {
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
process.exit(failures.length ? 1 : 0);
