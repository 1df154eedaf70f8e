// Plays the web build in Debian's chromium (headless, software rendering) on a phone-sized
// touch screen: through the opening story, the title and the help, onto the stall, buys on
// the stocking page, hides the tab (the game pauses and saves), reloads, and checks that
// the money and the pot came back from IndexedDB; then copies the save code there and pastes
// it in a second browser with nothing saved. Screenshots go to SHOTS (if set).
//
//   node tests/web/browser_test.mjs WEB_DIR
// Ends with "N passed, N failed"; the exit code is non-zero on a failure.
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, mkdirSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, extname, resolve } from 'node:path';
import { chromium } from 'playwright-core';

const webDir = resolve(process.argv[2] || 'build/web');
const shots = process.env.SHOTS || '';
const chrome = process.env.CHROMIUM || '/usr/bin/chromium';
const viewport = { width: 390, height: 844 };
const canvasW = 720, canvasH = 1280;

let passed = 0, failed = 0;
function check(name, ok, detail = '') {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

// The page and its files, from this machine only.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream' };
const server = createServer((req, res) => {
  const name = new URL(req.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
  try {
    const body = readFileSync(join(webDir, name.replace(/\.\./g, '')));
    res.writeHead(200, { 'content-type': types[extname(name)] || 'application/octet-stream' });
    res.end(body);
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/index.html`;

// A browser of its own profile: its own IndexedDB, as on another machine.
const profiles = [];
const errors = [];
async function openBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'oden-web-'));
  profiles.push(profile);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chrome,
    headless: true,
    viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 1,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: url });
  const p = context.pages()[0] || await context.newPage();
  p.on('pageerror', (e) => {
    errors.push(e.message);
    if (process.env.VERBOSE) console.log('  page error:', e.stack);
  });
  p.on('console', (m) => { if (process.env.VERBOSE) console.log('  page:', m.text()); });
  return [context, p];
}
let [browser, page] = await openBrowser();

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
const call = (fn, arg) => page.evaluate(([f, a]) => Module.ccall(f, 'string', ['string'], [a]),
                                        [fn, arg]);
const storeText = (key) => call('oden_store_text', key);

// Design-canvas point (origin at the centre, y up) to a point on the page, through the
// letterbox the game draws into the full-window canvas.
function toPage(x, y) {
  const s = Math.min(viewport.width / canvasW, viewport.height / canvasH);
  const left = (viewport.width - canvasW * s) / 2, top = (viewport.height - canvasH * s) / 2;
  return { x: left + (x + canvasW / 2) * s, y: top + (canvasH / 2 - y) * s };
}
async function find(name) {
  const at = await call('oden_find', name);
  if (!at) return null;
  const [x, y] = at.split(' ').map(Number);
  return toPage(x, y);
}
async function waitFor(name, ms = 30000) {
  const end = Date.now() + ms;
  for (;;) {
    const at = await find(name);
    if (at) return at;
    if (Date.now() > end) throw new Error(`${name} did not appear`);
    await sleep(200);
  }
}
async function tap(name, ms) {
  const at = await waitFor(name, ms);
  await page.touchscreen.tap(at.x, at.y);
  await sleep(600);  // let the tap's frame and the transition run
}
async function shot(name) {
  if (!shots) return;
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, name) });
}
// How much of the game's picture is drawn: distinct colours, and the share of pixels that
// are not the letterbox's black.
async function picture() {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const ctx = c.getContext('2d');
    const d = ctx.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let lit = 0;
    for (let i = 0; i < d.length; i += 16) {
      const v = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
      colours.add(v);
      if (v !== 0) lit++;
    }
    return { colours: colours.size, lit: lit / (d.length / 16) };
  });
}
async function setHidden(hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
                                                         get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}
async function load() {
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.odenReady, null, { timeout: 120000 });
}

// Opening story, then the title, then the help on the first evening.
async function throughTheOpening(onStory = async () => {}, onTitle = async () => {}) {
  await waitFor('ReturnButton', 60000);
  await onStory();
  await tap('ReturnButton');
  await waitFor('MainButton', 30000);
  await onTitle();
  await tap('MainButton');
  await tap('HelpCloseButton', 30000);
}
// The files of the page's data folder as IndexedDB holds them.
async function savedFiles() {
  return page.evaluate(async () => {
    const names = (await indexedDB.databases()).map((d) => d.name);
    const files = [];
    for (const name of names) {
      const db = await new Promise((ok, no) => {
        const r = indexedDB.open(name);
        r.onsuccess = () => ok(r.result);
        r.onerror = () => no(r.error);
      });
      if (db.objectStoreNames.contains('FILE_DATA')) {
        const keys = await new Promise((ok) => {
          const r = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
          r.onsuccess = () => ok(r.result);
        });
        files.push(...keys.map(String));
      }
      db.close();
    }
    return files;
  });
}
async function written(before) {
  for (let i = 0; i < 50; i++) {
    if (await page.evaluate((n) => Module.odenData.writes > n && !Module.odenData.busy, before))
      return true;
    await sleep(100);
  }
  return false;
}

try {
  await load();
  check('the page starts with no script errors', errors.length === 0, errors.join('; '));

  await throughTheOpening(async () => {
    await sleep(2500);
    const storyWork = await page.evaluate(() => Module._oden_frame_ms());
    console.log(`frame on the opening story: ${storyWork.toFixed(2)} ms of work (median)`);
  }, async () => {
    await sleep(1500);
    await shot('title.png');
  });
  check('touch took the game through the story, the title and the help',
        (await find('MenuPurchase')) !== null);

  // The stall is drawn: many colours over the whole letterboxed picture, not a blank canvas.
  await sleep(2000);
  const stall = await picture();
  check('the stall is drawn', stall.colours > 200 && stall.lit > 0.7,
        `${stall.colours} colours, ${(stall.lit * 100).toFixed(0)}% lit`);

  // Frame time while the stall runs.
  await sleep(3000);
  const work = await page.evaluate(() => Module._oden_frame_ms());
  console.log(`frame on the stall: ${work.toFixed(2)} ms of work (median)`);


  // Sending the tab away pauses the game, which saves; the save reaches IndexedDB. The page
  // is told it is hidden as the browser would tell it (a headless tab is never hidden).
  const scenario = (await storeText('PREF_KEY_PLAYING_SCENARIO_ID')) || '0';
  const moneyKey = `PREF_KEY_MONEY_${scenario}`, potKey = `PREF_KEY_SERVED_FOOD_IDS_${scenario}`;
  async function away() {
    const before = await page.evaluate(() => Module.odenData.writes);
    await setHidden(true);
    let written = false;
    for (let i = 0; i < 50 && !written; i++) {
      written = await page.evaluate((n) => Module.odenData.writes > n && !Module.odenData.busy,
                                    before);
      if (!written) await sleep(100);
    }
    await setHidden(false);
    await sleep(1000);
    return written;
  }
  check('a hidden tab saves to IndexedDB', await away());
  // Money comes from the guests' complaints, taken by tapping their balloons.
  let moneyBefore = 0;
  for (let round = 0; round < 16 && moneyBefore === 0; round++) {
    const end = Date.now() + 10000;
    while (Date.now() < end) {
      const target = (await find('TapArea')) || (await find('PopupCloseButton')) ||
                     (await find('Balloon'));
      if (target) await page.touchscreen.tap(target.x, target.y);
      await sleep(250);
    }
    await away();
    moneyBefore = Number(await storeText(moneyKey));
  }
  check('tapping balloons earned money', moneyBefore > 0, `money ${moneyBefore}`);
  await shot('stall.png');

  // The browser's back opens the back-key menu; Escape, the back key too, closes it.
  for (let i = 0, at; i < 10 && (at = await find('TapArea')); i++) {
    await page.touchscreen.tap(at.x, at.y);
    await sleep(600);
  }
  await page.goBack();
  await sleep(800);
  const menuShown = (await find('BackKeyMenu')) !== null;
  await page.keyboard.press('Escape');
  await sleep(800);
  check("the browser's back and Escape are the back key",
        menuShown && (await find('BackKeyMenu')) === null && page.url() === url);

  // The stocking page: the pot of the first evening (radish, egg, konnyaku) is chosen
  // again without the egg and the konnyaku, so that the radish alone fits the money.
  await tap('MenuPurchase');
  await waitFor('PurchaseButton');
  await sleep(800);
  const potBefore = await storeText(potKey);
  await tap('FoodButton02');
  await tap('FoodButton03');
  await shot('stocking.png');
  await tap('PurchaseButton');
  await sleep(1000);
  await away();
  const moneyAfter = Number(await storeText(moneyKey));
  const pot = await storeText(potKey);
  check('buying on the stocking page took money and changed the pot',
        moneyAfter < moneyBefore && pot !== potBefore,
        `money ${moneyBefore} -> ${moneyAfter}, pot ${pot === potBefore ? 'unchanged' : 'changed'}`);

  await load();
  const moneyBack = Number(await storeText(moneyKey));
  const potBack = await storeText(potKey);
  check('after a reload the money and the pot are the saved ones',
        moneyBack === moneyAfter && potBack === pot,
        `money ${moneyBack} (saved ${moneyAfter}), pot ${potBack === pot ? 'as saved' : 'differs'}`);
  check('the day\'s backup of the store is in IndexedDB',
        (await savedFiles()).some((f) => /\/backups\/daily-[0-9-]+\./.test(f)));

  // The save code: copied on this page, pasted in a browser that has nothing saved.
  await tap('MainButton', 30000);
  await tap('MenuSetting');
  await tap('SaveCodeButton');
  await shot('save-code-panel.png');
  await tap('CopySaveCodeButton');
  let code = '';
  for (let i = 0; i < 50 && !code; i++) {
    code = await page.evaluate(() => Module.odenClip.copied ||
                               document.getElementById('clip-text').value);
    if (!code) await sleep(100);
  }
  const onClipboard = await page.evaluate(() => navigator.clipboard.readText());
  check("copying puts the save code on the browser's clipboard",
        code.length > 100 && onClipboard === code, `${code.length} characters`);
  await browser.close();

  [browser, page] = await openBrowser();
  await load();
  await throughTheOpening();
  check('the second browser starts without the first one\'s pot',
        (await storeText(potKey)) !== pot);
  await tap('MenuSetting');
  await tap('SaveCodeButton');
  await tap('PasteSaveCodeButton');
  await page.waitForSelector('#clip-text', { state: 'visible', timeout: 5000 });
  await page.fill('#clip-text', code);
  await shot('paste-box.png');
  await page.tap('#clip-ok');
  await waitFor('ConfirmPasteButton', 5000);
  await sleep(600);
  await shot('paste-confirm.png');
  const writes = await page.evaluate(() => Module.odenData.writes);
  await tap('ConfirmPasteButton');
  await page.waitForFunction(() => Module.odenStarts === 2, null, { timeout: 30000 });
  check('the pasted save is written to IndexedDB', await written(writes));
  check('the game starts again in the page from the pasted save',
        Number(await storeText(moneyKey)) === moneyAfter && (await storeText(potKey)) === pot);
  check('the store from before the paste is kept as a backup in IndexedDB',
        (await savedFiles()).some((f) => /\/backups\/import-[0-9-]+(\.[0-9]+)?\./.test(f)));
  await sleep(3000);
  await shot('after-paste.png');
  await load();
  check('after a reload the pasted money and pot are there',
        Number(await storeText(moneyKey)) === moneyAfter && (await storeText(potKey)) === pot);

  // A browser that refuses its clipboard gets the code selected in the page's box.
  await page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new Error('refused'));
  });
  await tap('MainButton', 30000);
  await tap('MenuSetting');
  await tap('SaveCodeButton');
  await tap('CopySaveCodeButton');
  const shown = await page.evaluate(() => {
    const f = document.getElementById('clip-text');
    return { visible: !document.getElementById('clip').hidden, readOnly: f.readOnly,
             selected: f.selectionEnd - f.selectionStart, length: f.value.length };
  });
  check('where the clipboard is refused, the code is shown selected to copy by hand',
        shown.visible && shown.readOnly && shown.length > 100 && shown.selected === shown.length,
        JSON.stringify(shown));
  await shot('copy-by-hand.png');
  await page.tap('#clip-ok');
  check('no script errors', errors.length === 0, errors.join('; '));
} catch (e) {
  check('the run went through', false, e.message);
  await shot('failure.png').catch(() => {});
} finally {
  await browser.close();
  server.close();
  for (const profile of profiles) rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
