// What a phone pays for the game's frames, measured in headless Chromium and printed as one
// table: gameplay frames per second and the slowest frames at 1 and 3 device pixels per CSS
// pixel, the frames and draw calls of still screens, and the first frame beside an empty WebGL 2
// page on a 9 Mbit/s link with 40 ms of latency, with the CPU at full speed and slowed four
// times. Not a test: it asserts nothing, and the figures depend on the machine and its load
// (printed with them). Run by scripts/bench-web.sh.
import os from 'node:os';

import {
  EMPTY_SITE, PHONE, Probe, catalogueWith, launchBrowser, openGame, sleep, startServer,
  waitForGame, writeStore,
} from '../../tests/web/support/game.mjs';

const SECONDS = Number(process.env.HOOFSTRIDE_BENCH_SECONDS || 5);
const ROUNDS = Number(process.env.HOOFSTRIDE_BENCH_ROUNDS || 3);
const LINK = { offline: false, latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
};

// The page's animation frames over `seconds`: their intervals, and the frames the game drew.
async function watchFrames(page, probe, seconds) {
  const before = await probe.state();
  const intervals = await page.evaluate((ms) => new Promise((resolve) => {
    const seen = [];
    let last = performance.now();
    const end = last + ms;
    const step = (now) => {
      seen.push(now - last);
      last = now;
      if (now < end) {
        requestAnimationFrame(step);
      } else {
        resolve(seen);
      }
    };
    requestAnimationFrame(step);
  }), seconds * 1000);
  const after = await probe.state();
  return {
    drawnPerSecond: (after.framesDrawn - before.framesDrawn) / seconds,
    drawCallsPerSecond: ((after.framesDrawn - before.framesDrawn) * (after.drawCalls || 0)) / seconds,
    meanMs: intervals.reduce((a, b) => a + b, 0) / intervals.length,
    p99Ms: percentile(intervals, 0.99),
    worldScale: after.worldScale,
  };
}

// The game on a player's progress: tutorial seen, the first trick unlocked.
async function openSeeded(browser, url, options) {
  const context = await browser.newContext(options);
  const page = await openGame(context, url);
  await new Probe(page).waitForState((s) => s.tricks, 'the main scene', 60000);
  await writeStore(page, {
    HomeTutorial: { type: 'int', value: 1 },
    TrickData: { type: 'string', value: JSON.stringify(catalogueWith(['Ombry No Hand'])) },
  });
  await page.reload();
  await waitForGame(page);
  const probe = new Probe(page);
  await probe.waitFor('screen HomeScreen shown', 60000);
  return { context, page, probe };
}

async function screens(browser, url, scale) {
  const { context, page, probe } = await openSeeded(browser, url, { ...PHONE, deviceScaleFactor: scale });
  try {
    await sleep(3000);
    const home = await watchFrames(page, probe, SECONDS);
    await probe.tap('PracticeBtn');
    await probe.waitFor('screen PracticeTricksScreen shown');
    await sleep(3000);
    const list = await watchFrames(page, probe, SECONDS);
    await probe.tap('Ombry_No_Hand');
    await probe.waitForState((s) => s.gameState === 'PractisingTrick', 'the practice', 60000);
    await sleep(1000);
    const gameplay = await watchFrames(page, probe, SECONDS);
    return { home, list, gameplay };
  } finally {
    await context.close();
  }
}

// Milliseconds to the page's first frame, and the bytes fetched before it, asked through the
// DevTools protocol alone, on the slow link with the CPU slowed `cpu` times.
async function firstFrame(browser, url, cpu) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    const devtools = await context.newCDPSession(page);
    await devtools.send('Network.enable');
    await devtools.send('Network.setCacheDisabled', { cacheDisabled: true });
    await devtools.send('Network.emulateNetworkConditions', LINK);
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: cpu });
    await page.goto(url, { waitUntil: 'commit' });
    const ask = async (expression) => {
      const answer = await devtools.send('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
      if (answer.exceptionDetails) {
        throw new Error(`the page could not answer: ${answer.exceptionDetails.text}`);
      }
      return answer.result.value;
    };
    return await ask(`new Promise((resolve, reject) => {
      setTimeout(() => reject(new Error('no first frame within two minutes')), 120000);
      const report = () => {
        const frame = performance.getEntriesByName('hoofstride-first-frame')[0];
        let bytes = 0;
        for (const entry of [...performance.getEntriesByType('navigation'),
                             ...performance.getEntriesByType('resource')]) {
          if (entry.responseEnd <= frame.startTime) {
            bytes += entry.encodedBodySize;
          }
        }
        resolve({ ms: frame.startTime, bytes });
      };
      if (performance.getEntriesByName('hoofstride-first-frame').length > 0) {
        report();
        return;
      }
      new PerformanceObserver((list, observer) => {
        if (performance.getEntriesByName('hoofstride-first-frame').length > 0) {
          observer.disconnect();
          report();
        }
      }).observe({ type: 'mark', buffered: true });
    })`);
  } finally {
    await context.close();
  }
}

const f = (value, digits = 1) => (value === undefined ? '-' : Number(value).toFixed(digits));

const server = await startServer();
const emptyServer = EMPTY_SITE ? await startServer({ root: EMPTY_SITE }) : null;
const browser = await launchBrowser();
try {
  console.log(`load average at the start: ${os.loadavg().map((l) => l.toFixed(2)).join(' ')} on ${os.cpus().length} CPUs`);
  const at1 = await screens(browser, server.url, 1);
  const at3 = await screens(browser, server.url, 3);
  console.log('screen             | scale | drawn frames/s | draw calls/s | mean frame ms | p99 ms | world scale');
  for (const [name, at] of [['1x', at1], ['3x', at3]]) {
    for (const screen of ['home', 'list', 'gameplay']) {
      const m = at[screen];
      console.log(`${screen.padEnd(18)} | ${name.padEnd(5)} | ${f(m.drawnPerSecond).padStart(14)} | ` +
                  `${f(m.drawnPerSecond && m.drawCallsPerSecond, 0).padStart(12)} | ` +
                  `${f(m.meanMs).padStart(13)} | ${f(m.p99Ms).padStart(6)} | ${f(m.worldScale, 2)}`);
    }
  }
  console.log(`gameplay frame time at 3x over 1x: ${f(at3.gameplay.meanMs / at1.gameplay.meanMs, 2)}`);

  if (emptyServer) {
    for (const cpu of [1, 4]) {
      const game = [];
      const empty = [];
      const bytes = [];
      for (let round = 0; round < ROUNDS; ++round) {
        empty.push((await firstFrame(browser, emptyServer.url, cpu)).ms);
        const run = await firstFrame(browser, server.url, cpu);
        game.push(run.ms);
        bytes.push(run.bytes);
      }
      console.log(`first frame, 9 Mbit/s 40 ms, CPU x${cpu}: game ${f(median(game), 0)} ms, empty page ` +
                  `${f(median(empty), 0)} ms (${f(median(game) / median(empty), 2)}x), ` +
                  `${median(bytes)} bytes fetched before it`);
    }
  }
  console.log(`load average at the end: ${os.loadavg().map((l) => l.toFixed(2)).join(' ')}`);
} finally {
  await browser.close();
  await emptyServer?.stop();
  await server.stop();
}
