// Plays the browser build in Debian's chromium as a new player would: the first start by taps
// (terms, a typed nickname, login), a survival game by swipes to its result, then a reload that
// finds the player still logged in. Screenshots go to OUT_DIR.
//   node play.mjs SERVER_BIN ASSETS_WEB CLIENT_DIR OUT_DIR
import { chromium } from 'playwright-core';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import net from 'node:net';

const [serverBin, webPictures, clientDir, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node play.mjs SERVER_BIN ASSETS_WEB CLIENT_DIR OUT_DIR');
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const STAGE_W = 480, STAGE_H = 800;

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

async function startServer(port, dataDir) {
  const server = spawn(serverBin, ['--listen', `127.0.0.1:${port}`, '--data', dataDir,
                                   '--web', webPictures, '--client', clientDir],
                       { stdio: ['ignore', 'inherit', 'inherit'] });
  for (let i = 0; i < 100; ++i) {
    try {
      const reply = await fetch(`http://127.0.0.1:${port}/health`);
      if (reply.ok) return server;
    } catch { /* not yet */ }
    await new Promise((r) => setTimeout(r, 100));
  }
  server.kill();
  throw new Error('the server did not come up');
}

// The game's test bridge: where a named node is on the stage, and the game's state.
async function query(page, name) {
  return page.evaluate((n) => {
    if (!window.Module || !window.Module.tolkaReady) return {};
    return JSON.parse(window.Module.ccall('tolka_test_find', 'string', ['string'], [n]));
  }, name);
}
async function state(page) {
  return page.evaluate(() => JSON.parse(window.Module.ccall('tolka_test_dump', 'string', [], [])));
}

// A stage point in page pixels, through the canvas's letterbox.
async function pagePoint(page, x, y) {
  const box = await page.locator('canvas').boundingBox();
  const scale = Math.min(box.width / STAGE_W, box.height / STAGE_H);
  const left = box.x + (box.width - STAGE_W * scale) / 2;
  const top = box.y + (box.height - STAGE_H * scale) / 2;
  return [left + x * scale, top + y * scale];
}

async function waitFor(what, probe, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Taps a node once it stands still: a popup that is still growing in would move its buttons
// between the query and the click.
async function tapNode(page, name, seconds = 30) {
  let last = null;
  const node = await waitFor(`node ${name}`, async () => {
    const found = await query(page, name);
    if (found.width === undefined) return (last = null);
    const still = last && ['x', 'y', 'width', 'height'].every((k) => last[k] === found[k]);
    last = found;
    return still ? found : null;
  }, seconds);
  const [x, y] = await pagePoint(page, node.x + node.width / 2, node.y + node.height / 2);
  await page.mouse.click(x, y);
  await page.waitForTimeout(300);
}

async function swipe(page, direction) {
  const cx = 240, cy = 470, half = 90;
  const d = { left: [half, 0, -half, 0], right: [-half, 0, half, 0],
              up: [0, half, 0, -half], down: [0, -half, 0, half] }[direction];
  const [x1, y1] = await pagePoint(page, cx + d[0], cy + d[1]);
  const [x2, y2] = await pagePoint(page, cx + d[2], cy + d[3]);
  await page.mouse.move(x1, y1);
  await page.mouse.down();
  await page.mouse.move((x1 + x2) / 2, (y1 + y2) / 2);
  await page.mouse.move(x2, y2);
  await page.mouse.up();
}

async function shot(page, name) {
  await page.screenshot({ path: join(outDir, `${name}.png`) });
}

async function shown(page, name) {
  return (await query(page, name)).width !== undefined;
}

async function firstStart(page) {
  await tapNode(page, 'chkBtnS', 60);
  await tapNode(page, 'startBtn');
  await page.waitForTimeout(600);
  await shot(page, '2-nickname');
  // typed into the page's text field, as a phone's keyboard would
  await page.keyboard.type('Webber');
  await page.waitForTimeout(300);
  await shot(page, '3-typed');
  await tapNode(page, 'okBtn');
}

async function survivalGame(page) {
  await tapNode(page, 'servModeBtn', 60);
  await page.waitForTimeout(2500);
  // The ranking's first opening shows a full-screen ad; its close control comes after 3 s.
  if (await shown(page, 'InterstitialPage')) {
    await shot(page, '5-ad');
    await tapNode(page, 'adClose', 10);
  }
  if (await shown(page, 'attendOk')) await tapNode(page, 'attendOk');
  await page.waitForTimeout(1200);
  await shot(page, '5-ranking');
  await tapNode(page, 'readyBtn');
  await page.waitForTimeout(800);
  await shot(page, '6-ready');
  await tapNode(page, 'readyStartBtn');
  await page.waitForTimeout(3500);
  await shot(page, '7-play');
  const directions = ['left', 'down', 'right', 'down'];
  // swipe until the clock runs out and the continue offer shows
  for (let i = 0; !(await shown(page, 'continueCancel')); ++i) {
    if (i > 2000) throw new Error('the game never ended');
    await swipe(page, directions[i % 4]);
    await page.waitForTimeout(250);
    if (i === 12) await shot(page, '8-playing');
  }
  await tapNode(page, 'continueCancel');
  await waitFor('the result', () => shown(page, 'resultHome'), 30);
  await page.waitForTimeout(4500);
  await shot(page, '9-result');
  const result = await state(page);
  await tapNode(page, 'resultHome');
  await page.waitForTimeout(2500);
  await shot(page, '10-home');
  return result;
}

async function main() {
  const port = await freePort();
  const dataDir = mkdtempSync(join(tmpdir(), 'tolka-web-'));
  const server = await startServer(port, dataDir);
  const profile = mkdtempSync(join(tmpdir(), 'tolka-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                '--autoplay-policy=no-user-gesture-required', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'];
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args,
    viewport: { width: 480, height: 800 }, deviceScaleFactor: 1,
  });
  let failed = false;
  try {
    const page = context.pages()[0] || await context.newPage();
    page.on('console', (m) => { if (m.type() === 'error') console.log('page:', m.text()); });
    page.on('pageerror', (e) => { console.log('page error:', e.message); failed = true; });
    const started = Date.now();
    await page.goto(`http://127.0.0.1:${port}/play/`);
    await waitFor('the title', () => shown(page, 'chkBtnS'), 120);
    console.log(`first frame with the title after ${Date.now() - started} ms`);
    await shot(page, '1-title');
    await firstStart(page);
    const result = await survivalGame(page);
    console.log('result:', JSON.stringify(result.game || {}).slice(0, 300));

    // A reload keeps the player: no terms, straight to the mode choice.
    await page.reload();
    await waitFor('the mode choice after a reload', () => shown(page, 'servModeBtn'), 120);
    if (await shown(page, 'chkBtnS')) throw new Error('the reload asked for the terms again');
    await page.waitForTimeout(500);
    await shot(page, '11-reloaded');
    console.log('web journey passed');
  } catch (error) {
    failed = true;
    console.error('web journey failed:', error.message);
    for (const p of context.pages()) await p.screenshot({ path: join(outDir, 'failure.png') }).catch(() => {});
  } finally {
    await context.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
    rmSync(dataDir, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
}

main();
