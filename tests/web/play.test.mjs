// A new player's first minutes on a phone: the home tutorial, then "No Hands" practised with
// real touch swipes until "Woohoo! You did it!", the page hidden and shown again in the middle of
// it, and the progress still there after a reload and after the browser is killed outright; the
// analytics queue kept apart from the progress, and kept too.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';

import {
  Fingers, MotionSensor, PHONE, Probe, doInput, launchKillable, launchProfile, openGame, readQueue,
  readStore, recordWrites, setHidden, sleep, startServer, waitForGame, waitForStorageCopied,
} from './support/game.mjs';

let server;
let profile;

before(async () => {
  server = await startServer();
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'hoofstride-profile-'));
});

after(async () => {
  await server?.stop();
  fs.rmSync(profile, { recursive: true, force: true });
});

// Waits for the next input the game asks for, or for the end of the practice (null).
async function nextInput(probe) {
  const line = await probe.waitFor([/^input (?!none$)\w+$/, '"Woohoo! You did it!"'], 20000);
  return line.startsWith('input ') ? line.slice('input '.length) : null;
}

// The analytics queue's stored copy answers only after 1.5 s, as from a slow disk: by then the
// game has written the events of its start.
function slowQueueRead() {
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function(name, version) {
    if (name !== '/hoofstride-analytics') {
      return open.call(this, name, version);
    }
    const late = {};
    setTimeout(() => {
      const real = open.call(indexedDB, name, version);
      for (const type of ['upgradeneeded', 'success', 'error']) {
        real[`on${type}`] = (event) => {
          late.result = real.result;
          late.error = real.error;
          late[`on${type}`]?.(event);
        };
      }
    }, 1500);
    return late;
  };
}

const named = (events, name) => events.filter((e) => (e.name || e.kind) === name);

// Waits until the page's analytics queue (read back from IndexedDB in the background) holds
// `count` successes of a practice; returns it.
async function queueWithSuccesses(page, count) {
  const deadline = Date.now() + 10000;
  for (;;) {
    const queue = await readQueue(page);
    if (named(queue, 'you_did_it').length >= count) {
      return queue;
    }
    if (Date.now() > deadline) {
      throw new Error(`the queue holds no ${count} successes: ${JSON.stringify(queue).slice(-600)}`);
    }
    await sleep(50);
  }
}

test('the tutorial, then No Hands practised with touches, paused by a hidden page on the way', async () => {
  const context = await launchProfile(profile, PHONE);
  // The buzzes the game asks of the phone, kept where the test can read them.
  await context.addInitScript(() => {
    window.hsBuzzes = [];
    navigator.vibrate = (milliseconds) => {
      window.hsBuzzes.push(milliseconds);
      return true;
    };
  });
  await context.addInitScript(recordWrites);
  await context.addInitScript(slowQueueRead);
  try {
    const page = await openGame(context, server.url);
    const probe = new Probe(page);
    const fingers = await Fingers.on(page);
    const sensor = await MotionSensor.on(page);

    // The home tutorial, page by page.
    await probe.waitFor('screen HomeScreen shown');
    await probe.waitForState((s) => s.labels.includes(
        'Welcome to Hoofstride. To start, go to practice and learn some tricks.'), 'the tutorial');
    assert.equal((await probe.find('prevButton')).active, false);
    // Each tap waits for its page, however slowly the frames come.
    for (let pageNumber = 0; pageNumber < 6; ++pageNumber) {
      const shown = (await probe.find('tutorialText')).text;
      await probe.tap('nextButton');
      await probe.waitForTextChange('tutorialText', shown);
    }
    await probe.waitForActive('nextButton', false);
    await probe.tap('gotItButton');
    await probe.waitForActive('tutorialPanel', false);

    // No Hands: swipe up to mount, then its steps.
    await probe.tap('PracticeBtn');
    await probe.waitFor('screen PracticeTricksScreen shown');
    await probe.tap('Ombry_No_Hand');
    await probe.waitForState((s) => s.gameState === 'PractisingTrick' && s.expectedInput === 'swipeUp' &&
                                    s.labels.includes('Swipe up to start'), 'the practice asking to swipe up');
    await probe.skip();
    // A wrong swipe first: it is read, the phone buzzes, and the practice still asks for the
    // swipe up.
    await fingers.swipe('swipeLeft');
    await probe.waitFor('raising an event : swipeLeft');
    assert.deepEqual(await page.evaluate(() => window.hsBuzzes), [40]);
    assert.equal((await probe.state()).expectedInput, 'swipeUp');
    await fingers.swipe('swipeUp');
    await probe.waitFor('raising an event : swipeUp');

    // Mounting takes a few seconds of game time: hidden, the page stops the clock.
    await sleep(500);
    await setHidden(page, true);
    const hidden = await probe.waitForState((s) => s.hidden, 'the page hiding');
    assert.equal(hidden.timeScale, 0);
    assert.equal(hidden.gameplay.lostFocus, true);
    await sleep(1500);
    const stillHidden = await probe.state();
    assert.equal(stillHidden.time, hidden.time, 'game time stands still while hidden');
    assert.equal(stillHidden.expectedInput, hidden.expectedInput, 'the run waits where it was');
    await waitForStorageCopied(page);
    await page.evaluate(() => { window.testWrites = []; });
    await setHidden(page, false);
    const shown = await probe.waitForState((s) => !s.hidden, 'the page showing again');
    assert.equal(shown.timeScale, 1);
    assert.equal(shown.gameplay.lostFocus, false);

    let input = await nextInput(probe);
    for (let steps = 0; input !== null; ++steps) {
      assert.ok(steps < 5, 'No Hands has two steps');
      await doInput(input, fingers, sensor);
      await probe.waitFor(`raising an event : ${input}`);
      input = await nextInput(probe);
    }
    await probe.waitFor('screen PracticeTricksScreen shown', 20000);
    const done = await probe.state();
    const noHands = done.tricks.find((t) => t.name === 'Ombry No Hand');
    assert.equal(noHands.ready, true);
    assert.equal(done.gameState, 'PracticeScreen');
    assert.deepEqual(page.errors, []);

    // Once the list has settled it stands still, and WebGL is given no frames to draw.
    await sleep(1500);
    const settled = (await probe.state()).framesDrawn;
    await sleep(2000);
    const drawnWhileStill = (await probe.state()).framesDrawn - settled;
    assert.ok(drawnWhileStill <= 1, `a still practice list drew ${drawnWhileStill} frames in 2 s`);

    // The store's write reached the page's file system.
    const store = await readStore(page);
    assert.ok(store && store.TrickData, 'TrickData is stored');
    assert.equal(store.HomeTutorial.value, 1);

    // Saving the practised trick wrote the progress and nothing of the analytics queue into the
    // progress's database: the queue, which holds the trick's success, goes to its own database on
    // its own rhythm (when the page is hidden or goes, and every half minute on a slow machine).
    await waitForStorageCopied(page);
    const writes = await page.evaluate(() => window.testWrites);
    assert.ok(writes.includes('/hoofstride /hoofstride/settings.json'), writes.join(', '));
    const progressWrites = writes.filter((w) => w.split(' ')[0] === '/hoofstride');
    assert.deepEqual(progressWrites.filter((w) => w.includes('analytics')), []);
    assert.equal(named(await readQueue(page), 'you_did_it').length, 1);

    // A reload starts from the kept progress.
    await page.reload();
    await waitForGame(page);
    const reloaded = await new Probe(page).waitForState((s) => s.tricks, 'the main scene');
    assert.equal(reloaded.tricks.find((t) => t.name === 'Ombry No Hand').ready, true);
    assert.equal((await new Probe(page).find('tutorialPanel')).active, false);
    // The queue came back, read after the new start's first events and put before them: the
    // success once, each start's events once.
    const queue = await queueWithSuccesses(page, 1);
    assert.equal(named(queue, 'you_did_it').length, 1);
    const starts = named(queue, 'context');
    assert.equal(starts.length, 2, 'the first start and the reload');
    assert.ok(queue.indexOf(named(queue, 'you_did_it')[0]) < queue.indexOf(starts[1]));
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('a browser killed outright keeps every completed trick', async () => {
  // The first test left No Hands practised in this profile. This time Side Hang and Wave is
  // practised and the browser is then killed, without a chance to say goodbye.
  const killable = await launchKillable(profile);
  try {
    const page = await openGame(killable.context, server.url, { page: killable.page });
    const probe = new Probe(page);
    const fingers = await Fingers.on(page);
    const sensor = await MotionSensor.on(page);
    await probe.waitForState((s) => s.tricks && s.tricks[0].ready, 'the kept progress');
    await probe.tap('PracticeBtn');
    await probe.waitFor('screen PracticeTricksScreen shown');
    await probe.tap('Side_Hang_and_Wave');
    await probe.waitForInput('swipeUp');
    await probe.skip();
    await fingers.swipe('swipeUp');
    for (let input = await nextInput(probe), steps = 0; input !== null; ++steps) {
      assert.ok(steps < 6, 'Side Hang and Wave has three steps');
      await doInput(input, fingers, sensor);
      await probe.waitFor(`raising an event : ${input}`);
      input = await nextInput(probe);
    }
    await probe.waitForState((s) => s.tricks[1].ready, 'the second trick ready');
    await page.waitForFunction(() => {
      const store = JSON.parse(Module.FS.readFile('/hoofstride/settings.json', { encoding: 'utf8' }));
      return JSON.parse(store.TrickData.value).trick[1].isReadyToPerform;
    });
    await waitForStorageCopied(page);

    // A file the settings never wrote is kept too once the page has been hidden.
    await page.evaluate(() => Module.FS.writeFile('/hoofstride/written-before-hiding', 'kept'));
    await setHidden(page, true);
    await waitForStorageCopied(page);
    assert.deepEqual(page.errors, []);
  } finally {
    await killable.kill();
  }

  const context = await launchProfile(profile, PHONE);
  try {
    const page = await openGame(context, server.url, { page: context.pages()[0] });
    const state = await new Probe(page).waitForState((s) => s.tricks, 'the main scene');
    assert.deepEqual(state.tricks.slice(0, 2).map((t) => t.ready), [true, true]);
    assert.equal(await page.evaluate(
        () => Module.FS.readFile('/hoofstride/written-before-hiding', { encoding: 'utf8' })), 'kept');
    // The page was hidden before the kill: the second success is in the queue as well.
    assert.equal(named(await queueWithSuccesses(page, 2), 'you_did_it').length, 2);
  } finally {
    await context.close();
  }
});
