// What every browser test needs: the site served by the project's own serve script, Debian's
// chromium driven by playwright-core, an emulated phone, the page probe (window.hoofstride),
// real touches through the DevTools protocol, and an emulated motion sensor.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';

let playwright;
try {
  playwright = await import('playwright-core');
} catch (error) {
  throw new Error(`playwright-core is missing (run scripts/setup.sh): ${error.message}`);
}

function required(name) {
  const value = process.env[name];
  if (!value) {
    throw new Error(`${name} is not set: run the browser tests through ctest --preset web`);
  }
  return value;
}

export const SITE = required('HOOFSTRIDE_SITE');
export const EMPTY_SITE = process.env.HOOFSTRIDE_EMPTY_SITE;
export const SOURCE = required('HOOFSTRIDE_SOURCE');
const CHROMIUM = required('HOOFSTRIDE_CHROMIUM');
const PYTHON = process.env.HOOFSTRIDE_PYTHON || 'python3';

// The phone: 390 x 844 CSS pixels at three device pixels each, touch, a mobile browser.
export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};
export const DESKTOP = { viewport: { width: 1200, height: 800 }, deviceScaleFactor: 1 };
export const GRAVITY = 9.80665;

// Starts app/web/serve.py on a free port of 127.0.0.1 and returns its address.
export async function startServer({ root = SITE, https = false } = {}) {
  const args = [path.join(SOURCE, 'app/web/serve.py'), '--root', root, '--port', '0', '--quiet'];
  let certificates;
  if (https) {
    certificates = fs.mkdtempSync(path.join(os.tmpdir(), 'hoofstride-certificates-'));
    args.push('--https', '--certificates', certificates);
  }
  const server = spawn(PYTHON, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let errors = '';
  server.stderr.on('data', (chunk) => { errors += chunk; });
  const lines = readline.createInterface({ input: server.stdout });
  const url = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`serve.py did not start: ${errors}`)), 20000);
    lines.once('line', (line) => {
      clearTimeout(timer);
      const match = / at (https?:\/\/\S+)$/.exec(line);
      match ? resolve(match[1]) : reject(new Error(`serve.py said: ${line} ${errors}`));
    });
    server.once('exit', (code) => reject(new Error(`serve.py ended (${code}): ${errors}`)));
  });
  return {
    url,
    certificates,
    async stop() {
      if (server.exitCode === null && server.signalCode === null) {
        const ended = new Promise((resolve) => server.once('exit', resolve));
        server.kill('SIGTERM');
        await ended;
      }
      if (certificates) {
        fs.rmSync(certificates, { recursive: true, force: true });
      }
    },
  };
}

const CHROMIUM_ARGS = [
  '--headless=new',
  '--use-angle=swiftshader',
  '--enable-unsafe-swiftshader',
  ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []),
];

export async function launchBrowser() {
  return playwright.chromium.launch({ executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS });
}

// A browser whose profile (and so its IndexedDB and caches) lives in `profile`, as a player's
// does across restarts of the browser.
export async function launchProfile(profile, options = PHONE) {
  return playwright.chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args: CHROMIUM_ARGS, ...options,
  });
}

// A browser on `profile` that this test started itself, so that it can be killed outright (no
// chance to save anything) with kill(); its one page is set up as the phone.
export async function launchKillable(profile) {
  const chromium = spawn(CHROMIUM, [...CHROMIUM_ARGS, `--user-data-dir=${profile}`,
                                    '--remote-debugging-port=0', 'about:blank'],
                         { stdio: ['ignore', 'ignore', 'pipe'] });
  const endpoint = await new Promise((resolve, reject) => {
    const lines = readline.createInterface({ input: chromium.stderr });
    const timer = setTimeout(() => reject(new Error('chromium did not open its debugging port')), 30000);
    lines.on('line', (line) => {
      const match = /DevTools listening on (ws:\/\/\S+)/.exec(line);
      if (match) {
        clearTimeout(timer);
        resolve(match[1]);
      }
    });
    chromium.once('exit', (code) => reject(new Error(`chromium ended (${code})`)));
  });
  const browser = await playwright.chromium.connectOverCDP(endpoint);
  const context = browser.contexts()[0];
  const page = context.pages()[0] || await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width: PHONE.viewport.width, height: PHONE.viewport.height,
    deviceScaleFactor: PHONE.deviceScaleFactor, mobile: true,
  });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  return {
    context,
    page,
    async kill() {
      const ended = new Promise((resolve) => chromium.once('exit', resolve));
      chromium.kill('SIGKILL');
      await ended;
    },
  };
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Opens the game and waits for its first frame and the probe. Page errors are collected in
// page.errors; every test checks that none happened.
export async function openGame(context, url, { page } = {}) {
  page = page || await context.newPage();
  watch(page);
  await page.goto(url);
  await waitForGame(page);
  return page;
}

export function watch(page) {
  if (page.errors) {
    return page;
  }
  page.errors = [];
  page.consoleLines = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  page.on('console', (message) => page.consoleLines.push(`${message.type()}: ${message.text()}`));
  return page;
}

export async function waitForGame(page, timeout = 60000) {
  await page.waitForFunction(
      () => document.documentElement.classList.contains('hs-running') && window.hoofstride &&
            window.hoofstride.state() !== null,
      null, { timeout });
}

// The probe's numbered event lines, read from a cursor that moves past each line a wait matched.
export class Probe {
  constructor(page) {
    this.page = page;
    this.lines = [];  // every line fetched, from the page's line number `first` on
    this.first = null;
    this.cursor = 0;  // index into lines of the first line not yet looked at
  }

  state() {
    return this.page.evaluate(() => window.hoofstride.state());
  }

  find(name) {
    return this.page.evaluate((n) => window.hoofstride.find(n), name);
  }

  // Taps a button, found by name or by the text it shows, with a real touch (or the mouse, when
  // `hands` is a Mouse) where a player would put a finger; waits until one can reach it (a screen
  // may still be coming in).
  async tap(name, hands = null, timeout = 30000) {
    hands = hands || this.hands || (this.hands = await Fingers.on(this.page));
    const deadline = Date.now() + timeout;
    for (;;) {
      const aim = await this.page.evaluate((n) => window.hoofstride.aim(n), name);
      if (aim && aim.x !== undefined) {
        await hands.tap([aim.x, aim.y]);
        return aim;
      }
      if (aim && aim.list) {
        await scrollList(hands, aim.list);
        continue;
      }
      if (Date.now() > deadline) {
        throw new Error(`no finger reaches ${name} within ${timeout} ms (${aim && aim.problem}); ` +
                        `lately: ${this.recent()}`);
      }
      await sleep(50);
    }
  }

  async fetch() {
    const since = this.first === null ? 0 : this.first + this.lines.length;
    const { next, events } = await this.page.evaluate((n) => window.hoofstride.events(n), since);
    if (this.first === null) {
      this.first = next - events.length;
    }
    this.lines.push(...events);
  }

  // Skips everything that happened so far.
  async skip() {
    await this.fetch();
    this.cursor = this.lines.length;
  }

  recent() {
    return this.lines.filter((line) => !line.startsWith('log info')).slice(-15).join(' | ');
  }

  // Waits for a line after the cursor that contains one of the texts (or matches a RegExp);
  // returns the line.
  async waitFor(texts, timeout = 30000) {
    const wanted = Array.isArray(texts) ? texts : [texts];
    const matches = (line) => wanted.some((t) => (t instanceof RegExp ? t.test(line) : line.includes(t)));
    const deadline = Date.now() + timeout;
    for (;;) {
      await this.fetch();
      for (; this.cursor < this.lines.length; ++this.cursor) {
        if (matches(this.lines[this.cursor])) {
          return this.lines[this.cursor++];
        }
      }
      if (Date.now() > deadline) {
        throw new Error(`none of ${wanted.join(', ')} within ${timeout} ms; lately: ${this.recent()}`);
      }
      await sleep(20);
    }
  }

  async waitForState(predicate, what, timeout = 30000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const state = await this.state();
      if (state && predicate(state)) {
        return state;
      }
      if (Date.now() > deadline) {
        throw new Error(`${what} did not happen within ${timeout} ms; state: ${JSON.stringify(state).slice(0, 600)}`);
      }
      await sleep(20);
    }
  }

  // Waits until the named object is active (or, with `active` false, until it is not).
  async waitForActive(name, active = true, timeout = 30000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const found = await this.find(name);
      if (found && found.exists && found.active === active) {
        return found;
      }
      if (Date.now() > deadline) {
        throw new Error(`${name} is still ${active ? 'inactive' : 'active'} after ${timeout} ms`);
      }
      await sleep(20);
    }
  }

  // Waits until the named label shows something other than `text`; returns what it shows.
  async waitForTextChange(name, text, timeout = 30000) {
    const deadline = Date.now() + timeout;
    for (;;) {
      const found = await this.find(name);
      if (found && found.exists && found.text !== text) {
        return found.text;
      }
      if (Date.now() > deadline) {
        throw new Error(`${name} still shows "${text}" after ${timeout} ms`);
      }
      await sleep(20);
    }
  }

  waitForInput(input, timeout = 30000) {
    return this.waitForState((s) => s.expectedInput === input, `waiting for ${input}`, timeout);
  }
}

// Drags a list by `by` CSS pixels (up the screen when positive) from (x, y), at most a third of
// the screen at a time, then rests the finger so that the list stops where it was left.
async function scrollList(hands, { x, y, by }) {
  const { height } = hands.page.viewportSize() || PHONE.viewport;
  const step = Math.max(-height / 3, Math.min(height / 3, by));
  const points = [];
  for (let i = 0; i <= 12; ++i) {
    points.push([x, y - step * (i / 12)]);
  }
  for (let i = 0; i < 20; ++i) {
    points.push([x, y - step]);
  }
  await hands.stroke(points);
  await sleep(300);
}

const DIRECTIONS = {
  swipeUp: [0, -1], swipeDown: [0, 1], swipeLeft: [-1, 0], swipeRight: [1, 0],
  swipeUpLeft: [-1, -1], swipeUpRight: [1, -1], swipeDownLeft: [-1, 1], swipeDownRight: [1, 1],
};

// Fingers on the phone's screen, as real touch events through the DevTools protocol. Positions
// are CSS pixels of the page.
export class Fingers {
  static async on(page) {
    return new Fingers(page, await page.context().newCDPSession(page));
  }

  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
  }

  send(type, points) {
    return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  }

  centre() {
    const { width, height } = this.page.viewportSize() || PHONE.viewport;
    return [width / 2, height / 2];
  }

  async stroke(points, stepMs = 16) {
    const [first, ...rest] = points;
    await this.send('touchStart', [{ x: first[0], y: first[1], id: 1 }]);
    for (const [x, y] of rest) {
      await sleep(stepMs);
      await this.send('touchMove', [{ x, y, id: 1 }]);
    }
    await sleep(stepMs);
    await this.send('touchEnd', []);
  }

  // A swipe of `distance` CSS pixels through the middle of the screen, over about 10 frames.
  async swipe(action, distance = 160, steps = 10) {
    const direction = DIRECTIONS[action];
    if (!direction) {
      throw new Error(`no swipe ${action}`);
    }
    const [cx, cy] = this.centre();
    const length = Math.hypot(direction[0], direction[1]);
    const [dx, dy] = [direction[0] / length * distance, direction[1] / length * distance];
    const points = [];
    for (let i = 0; i <= steps; ++i) {
      const t = i / steps - 0.5;
      points.push([cx + dx * t, cy + dy * t]);
    }
    await this.stroke(points);
  }

  async tap([x, y] = this.centre(), holdMs = 60) {
    await this.send('touchStart', [{ x, y, id: 1 }]);
    await sleep(holdMs);
    await this.send('touchEnd', []);
  }

  // One circle of radius `radius` CSS pixels round the middle, over about 40 frames.
  async circle(radius = 110, steps = 40) {
    const [cx, cy] = this.centre();
    const points = [];
    for (let i = 0; i <= steps + 2; ++i) {
      const angle = (2 * Math.PI * i) / steps;
      points.push([cx + radius * Math.cos(angle), cy + radius * Math.sin(angle)]);
    }
    await this.stroke(points);
  }
}

// The mouse of a desktop browser, with the interface of Fingers: a drag is a finger.
export class Mouse {
  constructor(page) {
    this.page = page;
  }

  centre() {
    const { width, height } = this.page.viewportSize();
    return [width / 2, height / 2];
  }

  async stroke(points, stepMs = 16) {
    const [first, ...rest] = points;
    await this.page.mouse.move(first[0], first[1]);
    await this.page.mouse.down();
    for (const [x, y] of rest) {
      await sleep(stepMs);
      await this.page.mouse.move(x, y);
    }
    await sleep(stepMs);
    await this.page.mouse.up();
  }

  // A flick: on a desktop screen the straight-swipe threshold is short (about 26 pixels), so a
  // diagonal must clear the recogniser's 50-pixel square within its first frames.
  swipe(action, distance = 240, steps = 3) {
    return Fingers.prototype.swipe.call(this, action, distance, steps);
  }

  async tap([x, y] = this.centre(), holdMs = 60) {
    await this.page.mouse.move(x, y);
    await this.page.mouse.down();
    await sleep(holdMs);
    await this.page.mouse.up();
  }

  circle(radius = 110, steps = 40) {
    return Fingers.prototype.circle.call(this, radius, steps);
  }
}

// Space shakes a desktop browser that has no sensor.
export class SpaceBar {
  constructor(page) {
    this.page = page;
  }

  shake() {
    return this.page.keyboard.press('Space');
  }
}

// An emulated accelerometer: a devicemotion event every 16 ms with the reading last set. Set in
// the engine's terms (g, gravity pointing down: lying face up is z = -1); the page gets what a
// phone's browser reports (the opposite, in metres per second squared).
export class MotionSensor {
  static async on(page) {
    const sensor = new MotionSensor(page);
    await page.evaluate(() => {
      window.hoofstrideTestMotion = { x: 0, y: 0, z: 9.80665 };
      if (!window.hoofstrideTestMotionTimer) {
        window.hoofstrideTestMotionTimer = setInterval(() => {
          window.dispatchEvent(new DeviceMotionEvent('devicemotion', {
            accelerationIncludingGravity: window.hoofstrideTestMotion, interval: 16,
          }));
        }, 16);
      }
    });
    return sensor;
  }

  constructor(page) {
    this.page = page;
  }

  read(x, y = 0, z = -1) {
    return this.page.evaluate((reading) => { window.hoofstrideTestMotion = reading; },
                              { x: -x * GRAVITY, y: -y * GRAVITY, z: -z * GRAVITY });
  }

  // A sideways tilt, in g (positive: turned to the right), lying otherwise face up.
  tilt(x) {
    return this.read(x, 0, -Math.sqrt(Math.max(0, 1 - x * x)));
  }

  async shake() {
    await this.read(0, 0, -3.2);
    await sleep(80);
    await this.read(0, 0, -1);
  }
}

// Plays the input the game waits for, as the simulator's do-expected does.
export async function doInput(action, fingers, sensor) {
  if (action === 'tap') {
    await fingers.tap();
  } else if (action === 'swipeCircle' || action === 'swipeCircleCC') {
    await fingers.circle();
  } else if (action === 'shake') {
    await sensor.shake();
  } else {
    await fingers.swipe(action);
  }
}

// Pretends the page went to the background (another app, a call, the locked screen) or came
// back; a headless page is never really hidden.
export function setHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The player's saved settings file as the page's file system holds it.
export function readStore(page) {
  return page.evaluate(() => {
    try {
      return JSON.parse(Module.FS.readFile('/hoofstride/settings.json', { encoding: 'utf8' }));
    } catch (error) {
      return null;
    }
  });
}

// Writes the settings file and copies it to IndexedDB, as a player's earlier session would have.
export function writeStore(page, store) {
  return page.evaluate((text) => new Promise((resolve, reject) => {
    Module.FS.writeFile('/hoofstride/settings.json', text);
    Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
  }), JSON.stringify(store));
}

// The authored catalogue with some tricks unlocked, in the saved form.
export function catalogueWith(unlocked) {
  const catalogue = JSON.parse(fs.readFileSync(path.join(SOURCE, 'assets/tricks.json'), 'utf8'));
  for (const trick of catalogue.trick) {
    if (unlocked.includes(trick.name)) {
      trick.isUnlocked = true;
    }
  }
  return catalogue;
}

// Where a test writes what it measured, for the closing note of a change.
export function recordMeasurement(name, values) {
  const folder = process.env.HOOFSTRIDE_MEASUREMENTS;
  console.log(`${name}: ${JSON.stringify(values)}`);
  if (folder) {
    fs.mkdirSync(folder, { recursive: true });
    fs.writeFileSync(path.join(folder, `${name}.json`), JSON.stringify(values, null, 2) + '\n');
  }
}

// Keeps a screenshot of the page beside the measurements (screens/NAME.png), to look at.
export async function keepScreenshot(page, name) {
  const png = await page.screenshot({ type: 'png' });
  const folder = process.env.HOOFSTRIDE_MEASUREMENTS;
  if (folder) {
    fs.mkdirSync(path.join(folder, 'screens'), { recursive: true });
    fs.writeFileSync(path.join(folder, 'screens', `${name}.png`), png);
  }
  return png;
}

// What a screenshot shows inside a box (fractions of the picture, from the top-left): how many
// of its pixels differ from `colour` (0..255 RGB) by more than `tolerance` in any channel, as a
// share, and how many different colours it has.
export function pictureOf(page, png, colour, box = [0, 0, 1, 1], tolerance = 12) {
  return page.evaluate(async ({ data, colour, box, tolerance }) => {
    const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes]));
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context2d = canvas.getContext('2d');
    context2d.drawImage(image, 0, 0);
    const [x0, y0] = [Math.floor(box[0] * image.width), Math.floor(box[1] * image.height)];
    const [x1, y1] = [Math.ceil(box[2] * image.width), Math.ceil(box[3] * image.height)];
    const pixels = context2d.getImageData(x0, y0, x1 - x0, y1 - y0).data;
    let unlike = 0;
    const colours = new Set();
    for (let i = 0; i < pixels.length; i += 4) {
      const [r, g, b] = [pixels[i], pixels[i + 1], pixels[i + 2]];
      colours.add((r << 16) | (g << 8) | b);
      if (Math.abs(r - colour[0]) > tolerance || Math.abs(g - colour[1]) > tolerance ||
          Math.abs(b - colour[2]) > tolerance) {
        ++unlike;
      }
    }
    return { unlike: unlike / (pixels.length / 4), colours: colours.size };
  }, { data: png.toString('base64'), colour, box, tolerance });
}

// Waits until every change of the player's data so far (the analytics queue's, once asked for)
// has been copied to IndexedDB.
export function waitForStorageCopied(page, timeout = 30000) {
  return page.waitForFunction(() => !['hs-storage-copying', 'hs-queue-copying'].some(
                                  (name) => document.documentElement.classList.contains(name)),
                              null, { timeout });
}

// The analytics queue as the page's file system holds it: its events, in order.
export function readQueue(page) {
  return page.evaluate(() => {
    let text = '';
    try {
      text = Module.FS.readFile('/hoofstride-analytics/analytics_queue.jsonl', { encoding: 'utf8' });
    } catch (error) {
      return [];
    }
    return text.split('\n').filter((line) => line).map((line) => JSON.parse(line));
  });
}

// For addInitScript: every record the page puts into IndexedDB, as "database key", in
// window.testWrites.
export function recordWrites() {
  window.testWrites = [];
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function(value, key) {
    window.testWrites.push(`${this.transaction.db.name} ${key}`);
    return put.call(this, value, key);
  };
}
