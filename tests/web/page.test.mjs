// The page as a phone's browser shows it: the back button stays in the game, a turned phone gets
// a notice, iOS is asked for the motion sensor from the first tap, a private window (or IndexedDB
// that never answers) plays on and says once that progress is not kept, the player's folder is
// kept whatever folder the page read early, nothing scrolls, and the game is there without a
// network.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  Fingers, PHONE, Probe, launchBrowser, openGame, sleep, startServer, waitForGame,
} from './support/game.mjs';

let server;
let browser;

before(async () => {
  server = await startServer();
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await server?.stop();
});

async function phonePage(initScript) {
  const context = await browser.newContext(PHONE);
  if (initScript) {
    await context.addInitScript(initScript);
  }
  const page = await openGame(context, server.url);
  const probe = new Probe(page);
  await probe.waitFor('screen HomeScreen shown');
  return { context, page, probe, fingers: await Fingers.on(page) };
}

test("the browser's back is the game's back key and never leaves the page", async () => {
  const { context, page, probe, fingers } = await phonePage();
  try {
    await probe.tap('SkipButton');
    await fingers.tap();  // the page may add its history entry only after a touch
    const before = await probe.state();
    const url = page.url();

    await page.goBack({ waitUntil: 'commit' });
    const asked = await probe.waitForState((s) => s.labels.includes('Exit Game?'), 'the exit question');
    assert.ok(asked.labels.includes('Are you sure you want to close the game?'));
    assert.equal((await probe.find('exitPopUp')).active, true);
    assert.equal(page.url(), url);

    await page.goBack({ waitUntil: 'commit' });
    await probe.waitForState((s) => !s.labels.includes('Exit Game?'), 'the exit question closing');
    const after = await probe.state();
    assert.ok(after.frame > before.frame, 'the same page went on running: no reload');
    assert.equal(page.url(), url);

    // Saying yes ends the game: the page says goodbye and offers to play again.
    await page.goBack({ waitUntil: 'commit' });
    await probe.waitForState((s) => s.labels.includes('Exit Game?'), 'the exit question again');
    await probe.tap('ExitConfirmButton');
    await probe.waitFor('quit');
    await page.waitForSelector('#closed', { state: 'visible' });
    assert.equal(page.url(), url);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a phone turned on its side shows the notice and keeps the portrait game', async () => {
  const { context, page, probe } = await phonePage();
  try {
    const upright = await probe.state();
    await page.setViewportSize({ width: 844, height: 390 });
    const turned = await probe.waitForState((s) => s.rotated, 'the turn');
    assert.deepEqual(turned.screen, upright.screen, 'the game keeps its portrait size');
    assert.equal(await page.isVisible('#rotate'), true);
    assert.equal(await page.locator('#rotate h1').textContent(), 'Turn your phone');
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).visibility),
                 'hidden');

    await page.setViewportSize(PHONE.viewport);
    const back = await probe.waitForState((s) => !s.rotated, 'turning back');
    assert.deepEqual(back.screen, upright.screen);
    assert.equal(await page.isVisible('#rotate'), false);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('iOS is asked for the motion sensor once, from the first tap', async () => {
  const { context, page, fingers } = await phonePage(() => {
    window.motionPermissionAsks = 0;
    DeviceMotionEvent.requestPermission = () => {
      window.motionPermissionAsks += 1;
      return Promise.resolve('granted');
    };
  });
  try {
    assert.equal(await page.evaluate(() => window.motionPermissionAsks), 0);
    await fingers.tap();
    await fingers.tap();
    assert.equal(await page.evaluate(() => window.motionPermissionAsks), 1);
    assert.ok(page.consoleLines.some((line) => line.includes('Motion sensor: granted')));
  } finally {
    await context.close();
  }
});

test('the game\'s sound opens on OpenAL and starts playing from the first touch', async () => {
  // Every audio context the page makes, the game's OpenAL one among them: none before the
  // player's first touch, which browsers require before sound may start.
  const { context, page, probe, fingers } = await phonePage(() => {
    const Native = window.AudioContext;
    window.testAudioContexts = [];
    window.AudioContext = function(...args) {
      const made = new Native(...args);
      window.testAudioContexts.push(made);
      return made;
    };
    window.AudioContext.prototype = Native.prototype;
  });
  try {
    await sleep(500);
    assert.equal((await probe.state()).sound, undefined, 'no sound output before a touch');
    assert.equal(await page.evaluate(() => window.testAudioContexts.length), 0);
    await fingers.tap();
    const opened = await probe.waitForState((s) => s.sound, 'the sound output');
    assert.equal(opened.sound.open, true, 'OpenAL opened a device');
    assert.ok(opened.sound.rate >= 8000, `${opened.sound.rate} Hz`);
    await page.waitForFunction(() => window.testAudioContexts.length >= 1 &&
                                     window.testAudioContexts.every((c) => c.state === 'running'),
                               null, { timeout: 10000 });
    // Running, the output keeps blocks of the mix queued ahead of the device.
    await probe.waitForState((s) => s.sound.queuedBlocks > 0, 'the mix queued on the device');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a private window without IndexedDB plays on and says once that progress is not kept', async () => {
  const { context, page, probe } = await phonePage(() => {
    IDBFactory.prototype.open = () => {
      throw new DOMException('A mutation operation was attempted on a database that did not allow mutations.',
                             'InvalidStateError');
    };
  });
  try {
    const state = await probe.state();
    assert.equal(state.storage, 'not kept');
    assert.equal(await page.isVisible('#storage'), true);
    // The game runs and writes its settings (the skipped tutorial) without another word.
    await probe.tap('SkipButton');
    await probe.waitForActive('tutorialPanel', false);
    await sleep(500);
    const warnings = page.consoleLines.filter((line) => line.includes('Progress will not be kept'));
    assert.equal(warnings.length, 1, warnings.join('\n'));
    // The notice goes by itself.
    await page.waitForFunction(() => getComputedStyle(document.getElementById('storage')).opacity === '0',
                               null, { timeout: 15000 });
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('IndexedDB that never answers holds the game back only until the page gives up on it', async () => {
  const { context, page, probe } = await phonePage(() => {
    IDBFactory.prototype.open = () => ({});  // a request that never succeeds nor fails
  });
  try {
    assert.equal((await probe.state()).storage, 'not kept');
    assert.ok(page.consoleLines.some((line) => line.includes('Progress will not be kept: IndexedDB did not answer')),
              page.consoleLines.join('\n'));
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a page that reads another folder early still has the game\'s own folder kept', async () => {
  const { context, page, probe } = await phonePage(() => {
    // The page's own settings object, with the early read pointed elsewhere.
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        module.playerDataFolder = '/elsewhere';
      },
    });
  });
  try {
    const state = await probe.state();
    assert.equal(state.storage, 'kept');
    assert.ok(page.consoleLines.some((line) => line.includes('read /elsewhere early')), page.consoleLines.join('\n'));
    const keptInIndexedDb = await page.evaluate(() => {
      const { mount } = Module.FS.lookupPath('/hoofstride').node;
      return mount.mountpoint === '/hoofstride' && typeof mount.type.syncfs === 'function';
    });
    assert.equal(keptInIndexedDb, true);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('touches neither scroll nor zoom the page', async () => {
  // Whether the page kept each touch from the browser, seen after the game's own handlers.
  const { context, page, fingers } = await phonePage(() => {
    window.touchesLetThrough = 0;
    window.touchesSeen = 0;
    for (const type of ['touchstart', 'touchmove', 'touchend']) {
      window.addEventListener(type, (event) => {
        window.touchesSeen += 1;
        window.touchesLetThrough += event.defaultPrevented ? 0 : 1;
      });
    }
  });
  try {
    for (const action of ['swipeUp', 'swipeDown', 'swipeLeft']) {
      await fingers.swipe(action, 300);
    }
    await fingers.send('touchStart', [{ x: 150, y: 400, id: 1 }, { x: 240, y: 400, id: 2 }]);
    await fingers.send('touchMove', [{ x: 60, y: 400, id: 1 }, { x: 330, y: 400, id: 2 }]);
    await fingers.send('touchEnd', []);
    const view = await page.evaluate(() => ({
      scrollX: window.scrollX, scrollY: window.scrollY, zoom: window.visualViewport.scale,
      selected: String(window.getSelection()), touchAction: getComputedStyle(document.body).touchAction,
    }));
    assert.deepEqual(view, { scrollX: 0, scrollY: 0, zoom: 1, selected: '', touchAction: 'none' });
    const touches = await page.evaluate(() => [window.touchesSeen, window.touchesLetThrough]);
    assert.ok(touches[0] > 30, `${touches[0]} touch events seen`);
    assert.equal(touches[1], 0, 'every touch event was kept from the browser');
  } finally {
    await context.close();
  }
});

test('after the first visit the game starts without a network', async () => {
  const offlineServer = await startServer();
  const context = await browser.newContext(PHONE);
  try {
    const page = await openGame(context, offlineServer.url);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await page.reload();  // now under the service worker
    await waitForGame(page);
    assert.equal(await page.evaluate(() => Boolean(navigator.serviceWorker.controller)), true);

    await offlineServer.stop();
    await page.reload();
    await waitForGame(page);
    await new Probe(page).waitFor('screen HomeScreen shown');
    assert.deepEqual(page.errors, []);

    const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
    // Standalone is what every launcher honours; full screen where one offers it.
    assert.equal(manifest.display, 'standalone');
    assert.deepEqual(manifest.display_override, ['fullscreen']);
    assert.ok(manifest.id);
    assert.equal(manifest.orientation, 'portrait');
    assert.deepEqual(manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`),
                     ['192x192 any', '512x512 any', '512x512 maskable']);
  } finally {
    await context.close();
    await offlineServer.stop();
  }
});

test('the serve script serves the game over HTTPS with its own certificate', async () => {
  const secure = await startServer({ https: true });
  const context = await browser.newContext({ ...PHONE, ignoreHTTPSErrors: true });
  try {
    assert.match(secure.url, /^https:\/\/127\.0\.0\.1:\d+\/$/);
    const page = await openGame(context, secure.url);
    assert.equal(await page.evaluate(() => window.isSecureContext), true);
    const state = await new Probe(page).waitForState((s) => s.tricks, 'the main scene');
    assert.equal(state.storage, 'kept');
  } finally {
    await context.close();
    await secure.stop();
  }
});
