// The first visit on a phone: what it downloads, how soon the first frame is drawn beside an
// empty WebGL 2 page built the same way, the canvas at the phone's real resolution, and the
// gameplay frame reaching the screen.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  EMPTY_SITE, PHONE, Probe, keepScreenshot, launchBrowser, openGame, pictureOf, recordMeasurement,
  sleep, startServer,
} from './support/game.mjs';

const KB = 1024;
let server;
let emptyServer;
let browser;

before(async () => {
  server = await startServer();
  emptyServer = await startServer({ root: EMPTY_SITE });
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await emptyServer?.stop();
  await server?.stop();
});

// Milliseconds from navigation to the page's first drawn frame, in a fresh browser context, with
// the steps on the way: when each download ended and each step of the start the page marked.
// Nothing of the harness runs in the page until its first frame: the page is asked through the
// DevTools protocol alone, since playwright's own waiting puts a large script into the page,
// which would land in the middle of the game's start but after the empty page's first frame.
async function firstFrame(url) {
  const context = await browser.newContext(PHONE);
  try {
    const page = await context.newPage();
    const devtools = await context.newCDPSession(page);
    await page.goto(url, { waitUntil: 'commit' });
    const ask = async (expression, awaitPromise = false) => {
      const answer = await devtools.send('Runtime.evaluate', { expression, awaitPromise, returnByValue: true });
      if (answer.exceptionDetails) {
        throw new Error(`the page could not answer: ${answer.exceptionDetails.text}`);
      }
      return answer.result.value;
    };
    await ask(`new Promise((resolve, reject) => {
      setTimeout(() => reject(new Error('no first frame within a minute')), 60000);
      const drawn = () => performance.getEntriesByName('hoofstride-first-frame').length > 0;
      if (drawn()) {
        resolve(true);
        return;
      }
      new PerformanceObserver((list, observer) => {
        if (drawn()) {
          observer.disconnect();
          resolve(true);
        }
      }).observe({ type: 'mark', buffered: true });
    })`, true);
    return await ask(`(() => {
      const steps = {};
      for (const entry of performance.getEntriesByType('resource')) {
        steps[new URL(entry.name).pathname.replace(/^\\//, '') + ' downloaded'] = Math.round(entry.responseEnd);
      }
      for (const mark of performance.getEntriesByType('mark')) {
        const name = mark.name.replace(/^hoofstride-/, '');
        if (!(name in steps)) {
          steps[name] = Math.round(mark.startTime);
        }
      }
      return { ms: performance.getEntriesByName('hoofstride-first-frame')[0].startTime, steps };
    })()`);
  } finally {
    await context.close();
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

test('a first visit downloads under 2 MB, the code under 700 KB compressed', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const page = await openGame(context, server.url);
    await new Probe(page).waitFor('screen HomeScreen shown');
    const downloads = await page.evaluate(() => {
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      const firstFrame = performance.getEntriesByName('hoofstride-first-frame')[0].startTime;
      return entries.map((e) => ({
        file: new URL(e.name).pathname.replace(/^\//, '') || 'index.html',
        // A body read as a stream counts only its headers as transferred in Chromium.
        transferred: Math.max(e.transferSize, e.encodedBodySize), compressed: e.encodedBodySize,
        size: e.decodedBodySize, afterFirstFrame: e.startTime >= firstFrame,
      }));
    });
    const total = downloads.reduce((sum, d) => sum + d.transferred, 0);
    const wasm = downloads.find((d) => d.file === 'game.wasm');
    const files = Object.fromEntries(downloads.map((d) => [d.file, d]));
    recordMeasurement('first-visit', { totalTransferredBytes: total, files });
    for (const name of ['index.html', 'game.js', 'game.wasm', 'game.data', 'later.js', 'later.data']) {
      assert.ok(files[name], `${name} is downloaded`);
      assert.ok(files[name].compressed < files[name].size, `${name} came compressed`);
    }
    // Only what the splash shows comes before the first frame.
    assert.ok(files['later.data'].afterFirstFrame && files['later.js'].afterFirstFrame,
              'the main scene\'s assets are fetched after the first frame');
    const beforeFirstFrame = downloads.filter((d) => !d.afterFirstFrame).reduce((sum, d) => sum + d.transferred, 0);
    recordMeasurement('before-first-frame', { transferredBytes: beforeFirstFrame });
    assert.ok(total < 2048 * KB, `${total} bytes in all`);
    assert.ok(wasm.compressed < 700 * KB, `${wasm.compressed} bytes of compressed code`);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('the first frame, beside an empty WebGL 2 page of the same toolchain', async () => {
  const game = [];
  const empty = [];
  // A first round warms the browser and the machine's caches up for both; it is not counted.
  await firstFrame(emptyServer.url);
  await firstFrame(server.url);
  const gameSteps = [];
  for (let round = 0; round < 5; ++round) {
    empty.push((await firstFrame(emptyServer.url)).ms);
    const run = await firstFrame(server.url);
    game.push(run.ms);
    gameSteps.push(run.steps);
  }
  const result = {
    gameMs: game.map(Math.round), emptyMs: empty.map(Math.round),
    gameMedianMs: Math.round(median(game)), emptyMedianMs: Math.round(median(empty)),
  };
  result.ratio = Number((median(game) / median(empty)).toFixed(2));
  // Where the time of the median run went, in milliseconds from navigation.
  result.medianGameSteps = gameSteps[game.indexOf(median(game))];
  recordMeasurement('first-frame', result);
  assert.ok(game.every((ms) => ms > 0) && empty.every((ms) => ms > 0));
  for (const step of ['main', 'platform-made', 'storage-loaded', 'font-loaded', 'scene-built']) {
    assert.ok(result.medianGameSteps[step] <= result.gameMedianMs, `${step} comes before the first frame`);
  }
});

test('the canvas is WebGL 2 at the phone\'s real resolution, and the gameplay frame reaches the screen', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const page = await openGame(context, server.url);
    const probe = new Probe(page);
    const canvas = await page.evaluate(() => {
      const element = document.getElementById('canvas');
      return { width: element.width, height: element.height,
               webgl2: Boolean(element.getContext('webgl2')) };
    });
    assert.deepEqual(canvas, { width: 1170, height: 2532, webgl2: true });
    await keepScreenshot(page, 'title');
    const home = await probe.waitForState((s) => s.screens.includes('HomeScreen'), 'the home screen');
    assert.deepEqual(home.screen, { width: 1170, height: 2532, dpi: 480 });
    assert.equal(home.graphics, true);

    await probe.tap('SkipButton');
    await probe.waitForActive('tutorialPanel', false);
    await sleep(500);  // the home screen's buttons come in
    await keepScreenshot(page, 'home');
    await probe.tap('PracticeBtn');
    await probe.waitFor('screen PracticeTricksScreen shown');
    await sleep(500);
    await keepScreenshot(page, 'practice');
    await probe.tap('Ombry_No_Hand');
    const playing = await probe.waitForState(
        (s) => s.expectedInput === 'swipeUp' && s.gameplay.shown &&
               s.drawList.views.some((view) => view.drawsWorld && view.clear), 'the gameplay frame');
    assert.ok(playing.drawList.ui > 0, 'the gameplay screen has something to draw');

    // The ring and both riders drawn lit over the camera's clear colour: most of the world's
    // picture is not that colour, and it is shaded rather than flat.
    const world = playing.drawList.views.find((view) => view.drawsWorld && view.clear);
    assert.match(playing.renderer, /^GLES 3/);
    assert.ok(playing.drawList.rigs > 0, 'the ring, horse and rider to draw');
    await sleep(1000);  // the camera settles on the ring
    const shot = await keepScreenshot(page, 'gameplay');
    const [w, h] = [playing.screen.width, playing.screen.height];
    const box = [world.viewport[0] / w, 1 - world.viewport[3] / h, world.viewport[2] / w, 1 - world.viewport[1] / h];
    const picture = await pictureOf(page, shot, world.clearColor.map((c) => Math.round(c * 255)), box);
    assert.ok(picture.unlike > 0.3, `${picture.unlike} of the world's pixels are not the clear colour`);
    assert.ok(picture.colours > 200, `${picture.colours} colours in the world's picture`);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});
