// Tilt and shake: on the phone an emulated accelerometer keeps a balancing trick level and then
// tips the rider off; in a desktop browser without a sensor the arrow keys tilt and Space shakes.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import {
  DESKTOP, Fingers, Mouse, MotionSensor, PHONE, Probe, SpaceBar, catalogueWith, doInput,
  keepScreenshot, launchBrowser, openGame, sleep, startServer, waitForGame, writeStore,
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

// Opens the game on saved progress where the named tricks are unlocked and the tutorial is done.
async function openWithUnlocked(context, names) {
  const page = await openGame(context, server.url);
  await new Probe(page).waitForState((s) => s.tricks, 'the main scene');
  await writeStore(page, {
    HomeTutorial: { type: 'int', value: 1 },
    TotalScore: { type: 'int', value: 250 },
    TrickData: { type: 'string', value: JSON.stringify(catalogueWith(names)) },
  });
  await page.reload();
  await waitForGame(page);
  const probe = new Probe(page);
  await probe.waitForState((s) => s.tricks && names.every((n) => s.tricks.find((t) => t.name === n).unlocked),
                           'the seeded progress');
  return { page, probe };
}

async function nextInput(probe) {
  const line = await probe.waitFor([/^input (?!none$)\w+$/, '"Woohoo! You did it!"'], 20000);
  return line.startsWith('input ') ? line.slice('input '.length) : null;
}

test('a standing trick held level by the sensor, then tilted until the rider falls', async () => {
  const context = await browser.newContext(PHONE);
  try {
    const { page, probe } = await openWithUnlocked(context, ['Stand Up']);
    const fingers = await Fingers.on(page);
    const sensor = await MotionSensor.on(page);
    await sensor.tilt(0);
    await probe.waitForState((s) => s.motionSensor && Math.abs(s.acceleration[2] + 1) < 1e-3,
                             'the sensor read as lying level');

    await probe.tap('PracticeBtn');
    await probe.waitFor('screen PracticeTricksScreen shown');
    await probe.tap('Stand_Up');
    await probe.waitForInput('swipeUp');
    await probe.skip();
    await fingers.swipe('swipeUp');
    // Mounted, she stands up on the next swipe up; the trick's steps follow.
    assert.equal(await nextInput(probe), 'swipeUp');
    await probe.waitForState((s) => s.labels.includes('Swipe up to stand'), 'the request to stand');
    await fingers.swipe('swipeUp');
    await probe.waitFor('raising an event : swipeUp');
    const first = await nextInput(probe);
    assert.equal(first, 'swipeUp', "Stand Up's first step");

    // Balancing while the step waits: held level, she stays up (only the slow drift moves her).
    const balancing = await probe.waitForState((s) => s.gameplay.balancing, 'balancing mode');
    await sleep(2000);
    await keepScreenshot(page, 'balancing');
    const level = await probe.state();
    assert.equal(level.gameplay.failed, false);
    assert.ok(Math.abs(level.gameplay.lean) < 10, `lean ${level.gameplay.lean} held near 0`);
    assert.ok(level.time > balancing.time + 1.5, 'the run went on meanwhile');

    await doInput(first, fingers, sensor);
    await probe.waitFor(`raising an event : ${first}`);
    await nextInput(probe);

    // Turned half a g to the right, the lean runs past the threshold within frames.
    await sensor.tilt(0.5);
    const fallen = await probe.waitForState((s) => s.gameplay.failed, 'the fall', 5000);
    assert.ok(fallen.gameplay.lean <= -45, `lean ${fallen.gameplay.lean} past the threshold`);
    await sensor.tilt(0);
    // After the fall the practice starts over from the ground.
    await probe.waitForState((s) => s.expectedInput === 'swipeUp' && s.labels.includes('Swipe up to restart'),
                             'the practice starting over', 20000);
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});

test('without a sensor, arrow keys tilt, Space shakes and the mouse swipes', async () => {
  const context = await browser.newContext(DESKTOP);
  try {
    // Upside Down Side Hang asks for a swipe right, one down to the right, a shake and a swipe up.
    const { page, probe } = await openWithUnlocked(context, ['Upside Down Side Hang']);
    const mouse = new Mouse(page);
    probe.hands = mouse;
    const state = await probe.state();
    assert.equal(state.motionSensor, false);
    assert.equal(state.screen.dpi, 96);
    assert.deepEqual(state.acceleration, [0, 0, -1]);

    // Seen after the game's own handler: whether the page kept each key from the browser.
    await page.evaluate(() => {
      window.keysLetThrough = [];
      window.addEventListener('keydown', (event) => {
        if (!event.defaultPrevented) {
          window.keysLetThrough.push(event.code);
        }
      });
    });
    await page.keyboard.down('ArrowLeft');
    const left = await probe.waitForState((s) => s.acceleration[0] < 0, 'a tilt to the left');
    assert.ok(Math.abs(left.acceleration[0] + 0.05) < 1e-6);
    await page.keyboard.up('ArrowLeft');
    await page.keyboard.down('ArrowRight');
    await probe.waitForState((s) => s.acceleration[0] > 0, 'a tilt to the right');
    await page.keyboard.up('ArrowRight');
    await probe.waitForState((s) => s.acceleration[0] === 0, 'level again');
    await page.keyboard.press('Space');
    await page.keyboard.press('KeyQ');
    await page.keyboard.press('Control+KeyB');  // a browser's shortcut is left to the browser
    assert.deepEqual(await page.evaluate(() => window.keysLetThrough), ['ControlLeft', 'KeyB'],
                     'arrows, Space and letters stay with the game');

    await probe.tap('PracticeBtn');
    await probe.waitFor('screen PracticeTricksScreen shown');
    await probe.tap('Upside_Down_Side_Hang');
    await probe.waitForInput('swipeUp');
    await probe.skip();
    await mouse.swipe('swipeUp');
    const asked = [];
    for (let input = await nextInput(probe); input !== null; input = await nextInput(probe)) {
      assert.ok(asked.length < 8, `steps so far: ${asked}`);
      asked.push(input);
      await doInput(input, mouse, new SpaceBar(page));
      // A shake is no gesture: the motion detector takes it without a line of its own, and the
      // game then stops waiting for it.
      await probe.waitFor(input === 'shake' ? 'input none' : `raising an event : ${input}`, 10000);
    }
    assert.deepEqual(asked, ['swipeRight', 'swipeDownRight', 'shake', 'swipeUp']);
    await probe.waitForState((s) => s.tricks.find((t) => t.name === 'Upside Down Side Hang').ready,
                             'the trick practised');
    assert.deepEqual(page.errors, []);
  } finally {
    await context.close();
  }
});
