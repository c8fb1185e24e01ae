// The browser version on a phone: headless Chromium (Debian's) at 390x844 CSS pixels of three
// device pixels each, as a recent phone's, with a touch screen,
// driven by puppeteer-core against the page that scripts/web.sh wrote. The page's
// window.quillmoor shows the game's state (what a scripted headless run dumps) and where cells
// and buttons are; every tap goes through the browser's own touch events.
//
//   node --test tests/web/browser_test.mjs      (QUILLMOOR_WEB_PAGE: the page's folder)
import { test } from 'node:test';
import assert from 'node:assert/strict';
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
  '.data': 'application/octet-stream',
};

// The page's folder on 127.0.0.1, on a free port; counts the bytes it sends.
function serve(folder) {
  const served = { bytes: 0 };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name === '/' ? 'index.html' : name);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const body = fs.readFileSync(file);
    served.bytes += body.length;
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache' });
    response.end(body);
  });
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

test('the game on a phone: menu, Play, a walk, a door that saves, and a reload that resumes',
  { skip, timeout: 240000 }, async () => {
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
      await page.setViewport(phone);
      fs.mkdirSync(shots, { recursive: true });

      // The menu, with the loading bar gone.
      await page.goto(url);
      await waitFor(page, 'the first frame', () => window.quillmoor && window.quillmoor.ready());
      const firstFrame = await page.evaluate(() => window.quillmoor.firstFrameMs);
      console.log(`first frame after ${Math.round(firstFrame)} ms; ${served.bytes} bytes served`);
      await waitFor(page, 'the main menu', () => window.quillmoor.state().scene === 'MainMenu' &&
        window.quillmoor.buttonPoint('Play') !== null);
      assert.equal(await page.$eval('#loading', (e) => getComputedStyle(e).display), 'none');
      const canvas = await page.$eval('#canvas', (c) => [c.clientWidth, c.clientHeight, c.width, c.height]);
      assert.deepEqual(canvas, [390, 844, 1170, 2532], 'the canvas fills the phone screen, at 3x');
      await page.screenshot({ path: path.join(shots, 'menu.png') });

      // Turned sideways the canvas follows, and the menu lays itself out again.
      await page.setViewport({ ...phone, width: phone.height, height: phone.width });
      await waitFor(page, 'the canvas turned sideways', () => {
        const c = document.getElementById('canvas');
        const play = window.quillmoor.buttonPoint('Play');
        return c.width === 2532 && c.height === 1170 && play !== null && play[0] > 390;
      });
      await page.screenshot({ path: path.join(shots, 'menu-landscape.png') });
      await page.setViewport(phone);
      await waitFor(page, 'the canvas upright again',
        () => document.getElementById('canvas').width === 1170);

      // A phone holds a page's sound until the first tap; headless Chromium lets it start at once
      // (whatever its autoplay flag says), so it is held here as a phone would.
      await page.evaluate(() => Module.SDL2.audioContext.suspend());
      assert.equal(await page.evaluate(() => window.quillmoor.sound()), 'suspended');
      // "Play" by touch wakes the sound and reaches level 1.
      const play = await page.evaluate(() => window.quillmoor.buttonPoint('Play'));
      await page.touchscreen.tap(play[0], play[1]);
      await waitFor(page, 'level 1', () => {
        const s = window.quillmoor.state();
        return s.scene === 'Level' && s.player !== null && s.player.cell !== null;
      });
      let s = await state(page);
      assert.equal(s.record.currentLevel, 1);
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

      // The chest's key, then the garden gate: through to level 2, which is saved.
      const saves = await page.evaluate(() => window.quillmoor.saves());
      await tapCell(page, 5, 5);
      await waitFor(page, 'the key', () => window.quillmoor.state().record.actionCodes
        .includes('key_garden_gate'));
      // Upright the camera follows the player, and the gate is off the screen from the chest:
      // along the bottom of the garden a few cells at a time, clear of the miller (a tap beside
      // him is a word with him), until the gate comes into sight.
      for (const [x, y] of [[5, 2], [8, 2], [12, 1], [15, 2], [17, 4]]) await walkTo(page, x, y);
      await tapCell(page, 20, 4);
      await waitFor(page, 'level 2', () => window.quillmoor.state().record.currentLevel === 2);
      await waitFor(page, 'the save in the browser storage',
        (before) => window.quillmoor.saves() > before, saves);

      // A reload starts the game again from the browser's storage: Play resumes in level 2.
      await page.reload();
      await waitFor(page, 'the main menu after the reload', () => window.quillmoor &&
        window.quillmoor.ready() && window.quillmoor.state().scene === 'MainMenu' &&
        window.quillmoor.buttonPoint('Play') !== null);
      const again = await page.evaluate(() => window.quillmoor.buttonPoint('Play'));
      await page.touchscreen.tap(again[0], again[1]);
      await waitFor(page, 'level 2 after the reload', () => {
        const r = window.quillmoor.state();
        return r.scene === 'Level' && r.player !== null && r.record.currentLevel === 2;
      });
      s = await state(page);
      assert.equal(s.record.previousSceneID, 'world00_0001');
      assert.deepEqual(problems, [], 'the page logged no errors');
    } finally {
      await browser.close();
      server.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  });
