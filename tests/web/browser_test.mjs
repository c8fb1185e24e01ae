// The browser version on a phone: headless Chromium (Debian's) at 390x844 CSS pixels of three
// device pixels each, as a recent phone's, with a touch screen,
// driven by puppeteer-core against the page that scripts/web.sh wrote. The page's
// window.quillmoor shows the game's state (what a scripted headless run dumps) and where cells
// and buttons are; every tap goes through the browser's own touch events. The page is served
// from 127.0.0.1, which the browser trusts as it would a secure site: it may be installed, and
// its service worker keeps it for playing offline.
//
//   node --test tests/web/browser_test.mjs      (QUILLMOOR_WEB_PAGE: the page's folder)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const pageDir = process.env.QUILLMOOR_WEB_PAGE || path.join(root, 'build/web/page');
const chromium = process.env.QUILLMOOR_CHROMIUM || '/usr/bin/chromium';
const shots = process.env.QUILLMOOR_WEB_SCREENSHOTS || path.join(path.dirname(pageDir), 'screenshots');
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// The page's folder on 127.0.0.1, on a free port; counts the bytes it sends. With `served.cut`
// set it drops every connection, as a lost network would; with `served.nextVersion` set its
// service worker is that of the next build (a version of its own), as after a new release.
function serve(folder) {
  const served = { bytes: 0, cut: false, nextVersion: false };
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    if (served.cut) {
      request.socket.destroy();
      return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    let body = fs.readFileSync(file);
    if (served.nextVersion && name === '/service_worker.js') {
      body = Buffer.from(body.toString().replace(/const version = '([^']+)'/, "const version = '$1-next'"));
    }
    // As any web server would, it answers "not modified" to a browser that has the file already.
    const tag = `"${crypto.createHash('sha1').update(body).digest('hex')}"`;
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache', ETag: tag };
    if (request.headers['if-none-match'] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    served.bytes += body.length;
    response.writeHead(200, headers);
    response.end(body);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  served.cutNow = () => {
    served.cut = true;
    for (const socket of sockets) socket.destroy();
  };
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve({ server, served, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

async function waitFor(page, what, predicate, arg, timeout = 30000) {
  try {
    await page.waitForFunction(predicate, { timeout, polling: 50 }, arg);
  } catch (error) {
    const state = await page.evaluate(() => window.quillmoor && window.quillmoor.ready() &&
      window.quillmoor.state()).catch(() => null);
    assert.fail(`${what}: not seen within ${timeout / 1000} s; the game: ${JSON.stringify(state)}`);
  }
}

const state = (page) => page.evaluate(() => window.quillmoor.state());

const mainMenu = () => window.quillmoor && window.quillmoor.ready() &&
  window.quillmoor.state().scene === 'MainMenu' && window.quillmoor.buttonPoint('Play') !== null;

async function tapButton(page, name) {
  const point = await page.evaluate((n) => window.quillmoor.buttonPoint(n), name);
  assert.ok(point, `no button ${name} on the screen`);
  await page.touchscreen.tap(point[0], point[1]);
}

async function playToLevel(page, what, level) {
  await tapButton(page, 'Play');
  await waitFor(page, what, (n) => {
    const s = window.quillmoor.state();
    return s.scene === 'Level' && s.player !== null && s.player.cell !== null &&
      s.record.currentLevel === n;
  }, level);
}

// Counts the page's frames from now on; the returned function gives frames a second since.
async function countFrames(page) {
  await page.evaluate(() => {
    const counter = { frames: 0, since: performance.now() };
    window.frameCounter = counter;
    const step = () => {
      counter.frames++;
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  });
  return () => page.evaluate(() => {
    const c = window.frameCounter;
    const seconds = (performance.now() - c.since) / 1000;
    return { seconds, perSecond: c.frames / seconds };
  });
}

async function tapCell(page, x, y) {
  const point = await page.evaluate((cx, cy) => window.quillmoor.cellPoint(cx, cy), x, y);
  assert.ok(point, `cell ${x},${y} has no place on the screen`);
  assert.ok(point[0] >= 0 && point[0] < phone.width && point[1] >= 0 && point[1] < phone.height,
    `cell ${x},${y} is off the screen at ${point}`);
  await page.touchscreen.tap(point[0], point[1]);
}

// Walks to the cell and waits until the player stands still within a cell of it.
async function walkTo(page, x, y) {
  await tapCell(page, x, y);
  let last = null;
  let still = 0;
  const end = Date.now() + 20000;
  while (Date.now() < end) {
    await new Promise((r) => setTimeout(r, 100));
    const s = await state(page);
    const cell = s.player && s.player.cell;
    if (cell && last && cell[0] === last[0] && cell[1] === last[1]) still++;
    else still = 0;
    last = cell;
    if (still >= 5 && cell && Math.abs(cell[0] - x) + Math.abs(cell[1] - y) <= 1) return s;
  }
  assert.fail(`the player did not reach ${x},${y}; last at ${JSON.stringify(last)}`);
}

const skip = !fs.existsSync(chromium) ? `no Chromium at ${chromium} (Debian's chromium package)` : false;

// A fresh browser (a profile of its own) with one page on the phone's screen, the page's
// server, and what the page logged as errors; `phoneTest` runs `body` with them and cleans up.
// The phone's vibrations are counted (`window.vibrations`): the page asks the browser's own
// navigator.vibrate, which a test cannot feel.
function phoneTest(name, body) {
  test(name, { skip, timeout: 240000 }, async () => {
    assert.ok(fs.existsSync(path.join(pageDir, 'index.html')),
      `no page in ${pageDir}: scripts/web.sh builds it`);
    const { default: puppeteer } = await import('puppeteer-core');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quillmoor-browser-'));
    const { server, served, url } = await serve(pageDir);
    // Chromium refuses its sandbox to root; only then is it turned off.
    const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
      userDataDir: profile });
    const problems = [];
    try {
      const page = await browser.newPage();
      page.on('pageerror', (error) => problems.push(String(error)));
      page.on('console', (message) => {
        if (message.type() === 'error') problems.push(message.text());
      });
      page.on('response', (response) => {
        if (response.status() >= 400) problems.push(`${response.status()} for ${response.url()}`);
      });
      await page.evaluateOnNewDocument(() => {
        window.vibrations = [];
        navigator.vibrate = (pattern) => {
          window.vibrations.push(pattern);
          return true;
        };
      });
      await page.setViewport(phone);
      fs.mkdirSync(shots, { recursive: true });
      const cdp = await page.createCDPSession();
      await body({ page, cdp, served, url });
      assert.deepEqual(problems, [], 'the page logged no errors');
    } finally {
      await browser.close();
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });
}

phoneTest('the game on a phone: installable, plays, saves, resumes, plays offline and updates cleanly',
  async ({ page, cdp, served, url }) => {
    // The menu, with the loading bar gone.
    await page.goto(url);
    await waitFor(page, 'the first frame', () => window.quillmoor && window.quillmoor.ready());
    const firstFrame = await page.evaluate(() => window.quillmoor.firstFrameMs);
    console.log(`first frame after ${Math.round(firstFrame)} ms; ${served.bytes} bytes served`);
    await waitFor(page, 'the main menu', mainMenu);

    // Installable: the browser finds the manifest and, once the service worker has the page's
    // files, has nothing against installing it.
    await waitFor(page, 'the service worker serving the page', () => window.quillmoor.offline());
    const manifest = await cdp.send('Page.getAppManifest');
    assert.ok(manifest.url.endsWith('/manifest.webmanifest'), `the manifest: ${manifest.url}`);
    assert.deepEqual(manifest.errors, [], 'the manifest reads without errors');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'nothing stands against installing the page');
    assert.equal(await page.$eval('#loading', (e) => getComputedStyle(e).display), 'none');
    const canvas = await page.$eval('#canvas', (c) => [c.clientWidth, c.clientHeight, c.width, c.height]);
    // The whole screen, drawn at 1.5 pixels a CSS pixel, each a square of 2x2 of the screen's.
    assert.deepEqual(canvas, [390, 844, 585, 1266], 'the canvas fills the phone screen, at 1.5x');
    await page.screenshot({ path: path.join(shots, 'menu.png') });

    // Turned sideways the canvas follows, and the menu lays itself out again.
    await page.setViewport({ ...phone, width: phone.height, height: phone.width });
    await waitFor(page, 'the canvas turned sideways', () => {
      const c = document.getElementById('canvas');
      const play = window.quillmoor.buttonPoint('Play');
      return c.width === 1266 && c.height === 585 && play !== null && play[0] > 390;
    });
    await page.screenshot({ path: path.join(shots, 'menu-landscape.png') });
    await page.setViewport(phone);
    await waitFor(page, 'the canvas upright again',
      () => document.getElementById('canvas').width === 585);

    // A phone holds a page's sound until the first tap; headless Chromium lets it start at once
    // (whatever its autoplay flag says), so it is held here as a phone would.
    await page.evaluate(() => window.quillmoor.audio().suspend());
    assert.equal(await page.evaluate(() => window.quillmoor.sound()), 'suspended');
    // "Play" by touch wakes the sound and reaches level 1.
    await playToLevel(page, 'level 1', 1);
    let s = await state(page);
    await waitFor(page, 'the sound', () => window.quillmoor.sound() === 'running');
    await new Promise((r) => setTimeout(r, 500));
    await page.screenshot({ path: path.join(shots, 'level1.png') });

    // A cell is at least 40 CSS pixels wide, three times as many of the screen's: a finger's
    // width on any phone. A tap on a cell's middle walks the player to that very cell.
    const start = s.player.cell;
    const [here, beside] = await page.evaluate((x, y) =>
      [window.quillmoor.cellPoint(x, y), window.quillmoor.cellPoint(x + 1, y)], start[0], start[1]);
    assert.ok(beside[0] - here[0] >= 40 - 0.01, `a cell is ${beside[0] - here[0]} CSS px wide`);
    s = await walkTo(page, start[0] - 2, start[1]);
    assert.deepEqual(s.player.cell, [start[0] - 2, start[1]], 'the player walked to the cell tapped');

    // The chest's key, then the garden gate: through to level 2, which is saved. All the way the
    // level keeps the screen's pace, 60 frames a second (a late frame now and then aside: the
    // machine that runs the test is shared).
    const framesPerSecond = await countFrames(page);
    const saves = await page.evaluate(() => window.quillmoor.saves());
    await tapCell(page, 5, 5);
    await waitFor(page, 'the key', () => window.quillmoor.state().record.actionCodes
      .includes('key_garden_gate'));
    // The chest opening buzzed the phone, once.
    assert.deepEqual(await page.evaluate(() => window.vibrations), [30]);
    // Upright the camera follows the player, and the gate is off the screen from the chest:
    // along the bottom of the garden a few cells at a time, clear of the miller (a tap beside
    // him is a word with him), until the gate comes into sight.
    for (const [x, y] of [[5, 2], [8, 2], [12, 1], [15, 2], [17, 4]]) await walkTo(page, x, y);
    let pace = await framesPerSecond();
    while (pace.seconds < 10) {
      await new Promise((r) => setTimeout(r, 200));
      pace = await framesPerSecond();
    }
    console.log(`${pace.perSecond.toFixed(1)} frames a second over ${pace.seconds.toFixed(1)} s in level 1`);
    // Headless Chromium draws with its software renderer, on the same cores as the game and the
    // page: on a machine of two or three cores (a small CI runner) it alone holds the page near
    // 40 frames a second, whatever the game does. There the level must keep 30, and says so.
    const cores = os.availableParallelism?.() ?? os.cpus().length;
    const floor = cores >= 4 ? 57 : 30;
    if (floor < 57) console.log(`${cores} cores: the level is held to ${floor} frames a second, not 60`);
    assert.ok(pace.perSecond >= floor, `the level drew ${pace.perSecond.toFixed(1)} frames a second`);
    await tapCell(page, 20, 4);
    await waitFor(page, 'level 2', () => window.quillmoor.state().record.currentLevel === 2);
    await waitFor(page, 'the save in the browser storage',
      (before) => window.quillmoor.saves() > before, saves);

    // A reload starts the game again from the browser's storage: Play resumes in level 2.
    await page.reload();
    await waitFor(page, 'the main menu after the reload', mainMenu);
    await playToLevel(page, 'level 2 after the reload', 2);
    s = await state(page);
    assert.equal(s.record.previousSceneID, 'world00_0001');

    // With the network gone the page still loads, from the service worker, and plays: the
    // level's time runs and a tap walks the player.
    served.cutNow();
    await page.setOfflineMode(true);
    await page.reload();
    await waitFor(page, 'the main menu offline', mainMenu);
    await playToLevel(page, 'level 2 offline', 2);
    await new Promise((r) => setTimeout(r, 1000));  // the camera comes to rest over the door
    s = await state(page);
    const [x, y] = s.player.cell;
    s = await walkTo(page, x + 1, y);
    assert.notDeepEqual(s.player.cell, [x, y], 'the player walks offline');
    // A setting chosen now must outlive the update below.
    await tapButton(page, 'Pause');
    await waitFor(page, 'the pause menu', () => window.quillmoor.buttonPoint('TextSpeed') !== null);
    await tapButton(page, 'TextSpeed');
    await waitFor(page, 'a faster text', () => window.quillmoor.state().settings.textSpeed === 'fast');
    await tapButton(page, 'BackToMenu');
    await waitFor(page, 'the main menu again', mainMenu);

    // Back online, a new version is out: the page offers it in a strip of its own over the
    // game, and taking it starts the new version, whose worker alone keeps files; the save and
    // the setting are still there.
    served.cut = false;
    await page.setOfflineMode(false);
    served.nextVersion = true;
    const before = await page.evaluate(() => caches.keys());
    assert.equal(before.length, 1, `one version kept: ${before}`);
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await waitFor(page, 'the offer of the new version', () => window.quillmoor.updateReady &&
      getComputedStyle(document.getElementById('update')).display !== 'none');
    await page.screenshot({ path: path.join(shots, 'update.png') });
    const button = await page.$eval('#update-now', (b) => {
      const r = b.getBoundingClientRect();
      return [r.x + r.width / 2, r.y + r.height / 2];
    });
    await page.touchscreen.tap(button[0], button[1]);
    await page.waitForNavigation({ timeout: 30000 });
    await waitFor(page, 'the main menu of the new version', mainMenu);
    assert.deepEqual(await page.evaluate(() => caches.keys()), [`${before[0]}-next`]);
    assert.equal((await state(page)).settings.textSpeed, 'fast', 'the setting outlived the update');
    await playToLevel(page, 'level 2 in the new version', 2);
});

// Leaving the page, as the phone would hide it (another app, the screen locked): the page is
// told it is hidden, as the browser tells it.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

phoneTest('the game on a phone feels native: the safe areas, no browser gestures, no buzz when ' +
  'turned off, and leaving pauses and keeps the settings', async ({ page, cdp, url }) => {
  // A notch above and a bar below, as an installed app meets them on a recent phone.
  const upright = { top: 47, bottom: 34, left: 0, right: 0 };
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: upright });
  await page.goto(url);
  await waitFor(page, 'the main menu', mainMenu);
  // The canvas takes the room left inside them, but for the pixel or two that keep its own
  // pixels whole squares of the screen's.
  const fills = async (room, what) => {
    const [left, top, right, bottom] = await page.$eval('#canvas', (c) => {
      const r = c.getBoundingClientRect();
      return [r.left, r.top, r.right, r.bottom];
    });
    const inside = left >= room[0] && top >= room[1] && right <= room[2] && bottom <= room[3];
    const near = [left - room[0], top - room[1], room[2] - right, room[3] - bottom]
      .every((gap) => gap <= 2);
    assert.ok(inside && near, `${what}: the canvas at ${[left, top, right, bottom]} in ${room}`);
  };
  await fills([0, 47, 390, 844 - 34], 'upright');
  await page.screenshot({ path: path.join(shots, 'standalone-upright.png') });
  await cdp.send('Emulation.setSafeAreaInsetsOverride',
    { insets: { top: 0, bottom: 21, left: 47, right: 47 } });
  await page.setViewport({ ...phone, width: phone.height, height: phone.width });
  await waitFor(page, 'the menu sideways', () => window.quillmoor.buttonPoint('Play')[0] > 300);
  await fills([47, 0, 844 - 47, 390 - 21], 'sideways');
  await page.screenshot({ path: path.join(shots, 'standalone-sideways.png') });
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: upright });
  await page.setViewport(phone);
  await waitFor(page, 'the menu upright', () => window.quillmoor.buttonPoint('Play')[0] < 300);

  // A long press opens no menu, a drag scrolls nothing and a double tap zooms nothing.
  const held = await page.evaluate(() => ['canvas', 'body'].map((where) => {
    const target = where === 'body' ? document.body : document.getElementById('canvas');
    const menu = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
    target.dispatchEvent(menu);
    return menu.defaultPrevented;
  }));
  assert.deepEqual(held, [true, true], 'a long press shows no menu');
  const empty = await page.evaluate(() => window.quillmoor.buttonPoint('Reset'));
  await page.touchscreen.touchStart(empty[0] + 150, 200);
  await page.touchscreen.touchMove(empty[0] + 150, 600);
  await page.touchscreen.touchEnd();
  await page.touchscreen.tap(195, 150);
  await page.touchscreen.tap(195, 150);
  const page0 = await page.evaluate(() => [window.scrollY, window.visualViewport.scale,
    String(window.getSelection())]);
  assert.deepEqual(page0, [0, 1, ''], 'no scroll, no zoom, nothing selected');

  // Vibration off, from the main menu: a chest opens without a buzz.
  await tapButton(page, 'Vibration');
  await waitFor(page, 'vibration off', () => window.quillmoor.state().settings.vibration === false);
  await playToLevel(page, 'level 1', 1);
  // From the first tap the screen stays awake.
  await waitFor(page, 'the screen held awake', () => window.quillmoor.awake());
  await new Promise((r) => setTimeout(r, 500));
  await tapCell(page, 5, 5);
  await waitFor(page, 'the key', () => window.quillmoor.state().record.actionCodes
    .includes('key_garden_gate'));
  assert.deepEqual(await page.evaluate(() => window.vibrations), []);

  // Leaving pauses the game and holds its sound, and writes the settings and the data folder;
  // coming back lets it go on. Left from the pause menu, it stays paused.
  await waitFor(page, 'the sound', () => window.quillmoor.sound() === 'running');
  const saves = await page.evaluate(() => window.quillmoor.saves());
  await setHidden(page, true);
  await waitFor(page, 'the game paused and silent', (before) => {
    const q = window.quillmoor;
    return q.away() && q.state().paused && q.sound() === 'suspended' && q.saves() > before;
  }, saves);
  const pausedAt = (await state(page)).time;
  await new Promise((r) => setTimeout(r, 500));
  assert.equal((await state(page)).time, pausedAt, 'no time passes while away');
  await setHidden(page, false);
  await waitFor(page, 'the game going on', () => !window.quillmoor.away() &&
    !window.quillmoor.state().paused && window.quillmoor.sound() === 'running');
  await tapButton(page, 'Pause');
  await setHidden(page, true);
  await setHidden(page, false);
  await new Promise((r) => setTimeout(r, 300));
  assert.equal((await state(page)).paused, true, 'the pause menu still holds the game');
  assert.ok(await page.evaluate(() => window.quillmoor.buttonPoint('Resume')), 'and is shown');

  // The settings written on leaving are those a new start reads.
  await page.reload();
  await waitFor(page, 'the main menu again', mainMenu);
  assert.equal((await state(page)).settings.vibration, false);
});
