// The page as an installed app on a phone: nothing the player touches under the notch or the
// home bar, one tab at a time on the player's data, a damaged record that costs only itself, a
// clock that goes past January 2038, and a console that stays quiet until something is wrong.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  PHONE, Probe, keepScreenshot, launchBrowser, readQueue, readStore, recordWrites, setHidden, sleep,
  startServer, waitForGame, watch, waitForStorageCopied, writeStore,
} from './support/game.mjs';

// An iPhone 14 in CSS pixels: the notch and the status bar above, the home bar below.
const INSETS = { top: 47, right: 0, bottom: 34, left: 0 };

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

async function openPage(context, { insets, url = server.url } = {}) {
  const page = watch(await context.newPage());
  if (insets) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
  }
  await page.goto(url);
  return page;
}

const hasClass = (page, name) => page.evaluate((n) => document.documentElement.classList.contains(n), name);

// Every control a finger can take now, with the part of it that lies outside the safe area.
async function unsafeControls(probe) {
  const state = await probe.state();
  const [top, right, bottom, left] = state.safeArea;
  const { width, height } = state.screen;
  return state.controls.filter(({ rect: [x0, y0, x1, y1] }) =>
    x0 < left - 0.5 || y0 < bottom - 0.5 || x1 > width - right + 0.5 || y1 > height - top + 0.5);
}

test('an installed phone with a notch: every control inside the safe area, a quiet console', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const page = await openPage(context, { insets: INSETS });
    await waitForGame(page);
    const probe = new Probe(page);
    await probe.waitFor('screen HomeScreen shown');
    await probe.waitForActive('SkipButton');
    const state = await probe.state();
    assert.deepEqual(state.safeArea, [141, 0, 102, 0], 'the insets in canvas pixels (3 per CSS pixel)');

    // From a fresh start to the home screen, before any touch: nothing to warn about, and no
    // sound set up that the browser would refuse.
    const loud = page.consoleLines.filter((line) => /^(warning|error)/.test(line));
    assert.deepEqual(loud, []);
    assert.equal(state.sound, undefined, 'no audio before the first touch');

    const seen = {};
    const look = async (name) => {
      await sleep(400);  // the screen's entrance tween has settled
      seen[name] = await unsafeControls(probe);
      await keepScreenshot(page, `notch-${name}`);
    };
    await look('tutorial');
    await probe.tap('SkipButton');
    await probe.waitForActive('PracticeBtn');
    await look('home');
    assert.ok((await probe.state()).sound, 'sound starts with the first touch');
    await probe.tap('SettingsBtn');
    await probe.waitFor('screen SettingsScreen shown');
    await look('settings');
    await probe.tap('CloseButton');
    await probe.waitFor('screen HomeScreen shown');
    await probe.waitForActive('PracticeBtn');
    await probe.tap('PracticeBtn');
    await probe.waitFor('screen PracticeTricksScreen shown');
    await look('practice');
    await probe.tap('Stand_Up');  // locked: a popup says how to unlock it
    await probe.waitForState((s) => s.popups.includes('GeneralPopUp'), 'the popup');
    await look('popup');
    await probe.tap('okayButton');
    await probe.waitForState((s) => !s.popups.includes('GeneralPopUp'), 'the popup closing');
    await probe.tap('Ombry_No_Hand');
    await probe.waitFor('screen GamePlayScreen shown');
    await look('gameplay');

    for (const [screen, controls] of Object.entries(seen)) {
      assert.deepEqual(controls, [], `${screen}: controls under the notch or the home bar`);
    }
    assert.ok(Object.keys(seen).length === 6);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('two tabs: the second waits, "Play here" moves the game, the first stops', async () => {
  const context = await browser.newContext(PHONE);
  await context.addInitScript(recordWrites);
  try {
    const first = await openPage(context);
    await waitForGame(first);
    const firstProbe = new Probe(first);
    await firstProbe.waitFor('screen HomeScreen shown');
    await firstProbe.tap('SkipButton');  // saved: the tutorial is done
    await firstProbe.waitForActive('PracticeBtn');
    await waitForStorageCopied(first);

    const second = await openPage(context);
    await second.waitForFunction(() => document.documentElement.classList.contains('hs-elsewhere'));
    assert.match(await second.textContent('#elsewhere'), /Hoofstride is open in another tab/);
    assert.equal(await hasClass(second, 'hs-running'), false, 'the waiting tab does not play');
    assert.equal(await hasClass(first, 'hs-elsewhere'), false);
    // The page's notices speak in the game's font.
    assert.equal(await second.evaluate(async () => {
      await document.fonts.load('1em Quicksand');
      return document.fonts.check('1em Quicksand') &&
             getComputedStyle(document.querySelector('#elsewhere h1')).fontFamily.startsWith('Quicksand');
    }), true);

    // On a phone the first tab is hidden before the second is played: its analytics queue is
    // copied then, and the second reads it only once it holds the player's data.
    await setHidden(first, true);
    await waitForStorageCopied(first);
    assert.equal(await second.evaluate(() => Module.FS.analyzePath('/hoofstride-analytics/analytics_queue.jsonl').exists),
                 false, 'the waiting tab read nothing of the queue');
    await second.click('#play-here');
    await waitForGame(second);
    await first.waitForFunction(() => document.documentElement.classList.contains('hs-elsewhere'));
    assert.equal(await first.evaluate(() => window.hoofstride.state()), null, 'the first tab stopped');
    const skipped = (queue) => queue.filter((e) => e.context.tutorial === 'skip_tutorial');
    await second.waitForFunction(() => {
      const queue = '/hoofstride-analytics/analytics_queue.jsonl';
      return Module.FS.analyzePath(queue).exists &&
             Module.FS.readFile(queue, { encoding: 'utf8' }).includes('skip_tutorial');
    });
    assert.equal(skipped(await readQueue(second)).length, 1, 'the first tab\'s events, once');
    // The stopped tab writes nothing of the queue, whatever it is asked.
    await first.evaluate(() => { window.testWrites = []; });
    await setHidden(first, false);
    await setHidden(first, true);
    await first.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    assert.deepEqual(await first.evaluate(() => window.testWrites), []);
    const secondProbe = new Probe(second);
    await secondProbe.waitFor('screen HomeScreen shown');
    const taken = await secondProbe.state();
    assert.ok(!taken.labels.includes('Skip'), 'the second tab plays on the first tab\'s progress');
    assert.equal((await readStore(second)).HomeTutorial.value, 1);

    // And back: the first tab starts again on the data as the second left it.
    await first.click('#play-here');
    await waitForGame(first);
    await second.waitForFunction(() => document.documentElement.classList.contains('hs-elsewhere'));
    assert.equal(await hasClass(first, 'hs-elsewhere'), false);
    assert.deepEqual([...first.errors, ...second.errors], []);
  } finally {
    await context.close();
  }
});

test('January 2038 and a damaged record: the daily expiry holds and the rest of the data loads', async () => {
  const context = await browser.newContext(PHONE);
  // The page's clock a few minutes past the moment a 32-bit time wraps.
  const shift = Date.parse('2038-01-19T03:15:00Z') - Date.now();
  await context.addInitScript((by) => {
    const real = Date.now.bind(Date);
    Date.now = () => real() + by;
  }, shift);
  try {
    const page = await openPage(context);
    await waitForGame(page);
    await new Probe(page).waitForState((s) => s.tricks, 'the main scene');
    await writeStore(page, {
      HomeTutorial: { type: 'int', value: 1 },
      TotalScore: { type: 'int', value: 777 },
      DailyJournelDate: { type: 'string', value: '2038-01-19T20:00:00Z' },
    });
    // One record loses a field: a file that names no kind of file. And the analytics queue as
    // the game kept it before, beside the progress.
    await page.evaluate(() => new Promise((resolve, reject) => {
      const open = indexedDB.open('/hoofstride');
      open.onerror = () => reject(open.error);
      open.onsuccess = () => {
        const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
        store.put({ timestamp: new Date(), contents: new Uint8Array([123]) }, '/hoofstride/extra.json');
        const earlier = '{"time":"t","kind":"state","name":"page_viewed","context":{"earlier":""}}\n';
        store.put({ timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(earlier) },
                  '/hoofstride/analytics_queue.jsonl');
        store.transaction.oncomplete = resolve;
        store.transaction.onerror = () => reject(store.transaction.error);
      };
    }));

    await page.reload();
    await waitForGame(page);
    const probe = new Probe(page);
    const state = await probe.waitForState((s) => s.points === 777 && s.labels.some((l) => /^16:4\d:\d\d$/.test(l)),
                                           'the saved points and the daily countdown');
    assert.equal(state.storage, 'kept');
    assert.equal((await readStore(page)).DailyJournelDate.value, '2038-01-19T20:00:00Z');
    assert.ok(page.consoleLines.some((l) => l.startsWith('error') && l.includes('/hoofstride/extra.json')),
              page.consoleLines.join('\n'));
    assert.equal(await hasClass(page, 'hs-storage-not-kept'), false);
    // The earlier queue moved to the queue's own folder.
    const queue = await readQueue(page);
    assert.equal(queue.filter((e) => 'earlier' in e.context).length, 1, JSON.stringify(queue));
    assert.equal(await page.evaluate(() => Module.FS.analyzePath('/hoofstride/analytics_queue.jsonl').exists), false);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});
