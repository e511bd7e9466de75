// Plays the browser version in headless Chromium by touch: boot, tap through to home, win main level 1 by a
// drag and a level of another family, check the state through the page's state dump, reload and check the
// progress is still there, save screenshots. Prints "N passed, N failed"; exits 1 on any failure.
//   node web-test.mjs SITE_DIR SOURCE_DIR SHOTS_DIR [CHECKS_DIR]
// LB_WEB_ALL_REPLAYS=1 also plays every replay of content/solutions by touch (minutes; not in CI).
// CHECKS_DIR holds the build's own checks that run under node (charconv_shim_test.js).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

import {findChromium, chromiumArgs} from './chromium.mjs';
import {parseReplay} from './replay.mjs';

const [site, source, shots, checks] = process.argv.slice(2).map((p) => path.resolve(p));
if (!site || !source || !shots) {
  console.error('usage: node web-test.mjs SITE_DIR SOURCE_DIR SHOTS_DIR [CHECKS_DIR]');
  process.exit(2);
}
fs.mkdirSync(shots, {recursive: true});

const results = {passed: 0, failed: 0};
function pass(name, detail = '') {
  results.passed++;
  console.log(`PASS ${name}${detail ? ': ' + detail : ''}`);
}
function fail(name, why) {
  results.failed++;
  console.log(`FAIL ${name}: ${why}`);
}
/// Runs one named check; a thrown error fails it and stops only that check.
async function check(name, body) {
  try {
    const detail = await body();
    pass(name, detail);
    return true;
  } catch (e) {
    fail(name, e.message);
    return false;
  }
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The site, served on the loopback only.
const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
               '.data': 'application/octet-stream'};
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  const file = path.join(site, name === '/' ? 'index.html' : name);
  if (!file.startsWith(site + path.sep)) {
    res.writeHead(403).end();
    return;
  }
  fs.readFile(file, (error, bytes) => {
    if (error) return res.writeHead(404).end();
    res.writeHead(200, {'content-type': types[path.extname(file)] ?? 'application/octet-stream'});
    res.end(bytes);
  });
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const origin = `http://127.0.0.1:${server.address().port}/`;

/// The page's game: touches through the DevTools protocol, checks through the exported functions.
class Game {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
  }
  static async open(context, viewport) {
    const page = await context.newPage();
    await page.setViewport(viewport);
    const game = new Game(page, await page.createCDPSession());
    return game;
  }
  async load(query = '') {
    await this.page.goto(origin + query);
    await this.page.waitForFunction(() => window.lightbulb && window.lightbulb.startedAt > 0,
                                    {timeout: 60000});
    return this.page.evaluate(() => window.lightbulb.startedAt);
  }
  async reload() {
    await this.page.reload();
    await this.page.waitForFunction(() => window.lightbulb && window.lightbulb.startedAt > 0,
                                    {timeout: 60000});
  }
  state() {
    return this.page.evaluate(() => window.lightbulb.state());
  }
  /// "" when the replay's expect line holds now.
  expectNow(line) {
    return this.page.evaluate((l) => Module.ccall('lb_web_expect', 'string', ['string'], [l]), line);
  }
  /// Waits up to `ms` for the line to hold (frames in a browser come when they come); throws with what
  /// was found.
  async expect(line, ms = 3000) {
    const until = Date.now() + ms;
    let got = await this.expectNow(line);
    while (got !== '' && Date.now() < until) {
      await sleep(50);
      got = await this.expectNow(line);
    }
    if (got !== '') throw new Error(`${line}: got ${got}`);
  }
  /// A replay target in CSS pixels of the page.
  async locate(target) {
    const at = await this.page.evaluate((t) => {
      const text = Module.ccall('lb_web_locate', 'string', ['string'], [t]);
      if (!text) return null;
      const canvas = document.getElementById('canvas');
      const [x, y] = text.split(',').map(Number);
      const r = canvas.getBoundingClientRect();
      return {x: r.left + x * r.width / canvas.width, y: r.top + y * r.height / canvas.height};
    }, target);
    if (!at) throw new Error(`${target} is not on screen`);
    return at;
  }
  touch(type, points) {
    return this.cdp.send('Input.dispatchTouchEvent', {
      type, touchPoints: points.map((p, i) => ({x: p.x, y: p.y, id: i, radiusX: 1, radiusY: 1, force: 1}))});
  }
  async tap(target) {
    const p = await this.locate(target);
    await this.touch('touchStart', [p]);
    await sleep(40);
    await this.touch('touchEnd', []);
  }
  async glide(from, to, seconds, fingers = (p) => [p]) {
    const steps = Math.max(1, Math.round(seconds * 60));
    await this.touch('touchStart', fingers(from));
    for (let i = 1; i <= steps; i++) {
      const t = i / steps;
      await sleep(1000 / 60);
      await this.touch('touchMove', fingers({x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t}));
    }
    await sleep(40);
    await this.touch('touchEnd', []);
  }
  /// Plays a replay's commands by touch: its touches become the page's touches, its waits real time, its
  /// expects checks of the live game.
  async play(text, name) {
    let held = null;
    for (const c of parseReplay(text)) {
      const where = `${name}:${c.line}`;
      try {
        switch (c.verb) {
          case 'wait': await sleep(1000 * Number(c.args[0])); break;
          case 'frames': await sleep(1000 * Number(c.args[0]) / 60); break;
          case 'tap': await this.tap(c.args[0]); break;
          case 'down': held = await this.locate(c.args[0]); await this.touch('touchStart', [held]); break;
          case 'move': held = await this.locate(c.args[0]); await this.touch('touchMove', [held]); break;
          case 'up': await this.touch('touchEnd', []); held = null; break;
          case 'drag':
            await this.glide(await this.locate(c.args[0]), await this.locate(c.args[1]), Number(c.args[2]));
            break;
          case 'hold': {
            const p = await this.locate(c.args[0]);
            await this.touch('touchStart', [p]);
            await sleep(1000 * Number(c.args[1]));
            await this.touch('touchEnd', []);
            break;
          }
          case 'pinch': {
            const centre = await this.locate(c.args[0]);
            const scale = (await this.cssPerCanvasUnit());
            const [d1, d2, s] = c.args.slice(1).map(Number);
            const fingers = (p) => [{x: centre.x - p.x / 2, y: centre.y}, {x: centre.x + p.x / 2, y: centre.y}];
            await this.glide({x: d1 * scale, y: 0}, {x: d2 * scale, y: 0}, s, fingers);
            break;
          }
          case 'key':
            if (c.args[0] === 'Escape' || c.args[0] === 'Back') await this.page.goBack();
            break;
          case 'expect': await this.expect(c.raw); break;
          case 'screenshot': break;  // the test takes its own
          default: throw new Error(`the browser test cannot play "${c.verb}"`);
        }
        // What the game opens (the store address of main level 11's fifth star) hides the page, and the
        // game pauses as on a phone; the player comes back to it.
        if (await this.page.evaluate(() => document.hidden)) await this.page.bringToFront();
      } catch (e) {
        throw new Error(`${where}: ${e.message}`);
      }
    }
  }
  /// The first start's advert question: waits for it and answers "no" by touch, as a new player would
  /// before anything else.
  async answerAdsQuestion() {
    await this.expect('expect popup PopupConsent', 10000);
    await this.tap('@Canvas/PopupConsent/MainPanel/BtnNo');
    await this.expect('expect no-popup PopupConsent');
  }
  /// CSS pixels per canvas unit of the 1080x1920 reference.
  async cssPerCanvasUnit() {
    const a = await this.locate('0,0'), b = await this.locate('1000,0');
    return (b.x - a.x) / 1000;
  }
  screenshot(file) {
    return this.page.screenshot({path: path.join(shots, file)});
  }
}

/// The level families under src/levels, and the first solution replay of a level of another family than
/// the drag-and-drop one; nothing when none has landed.
function otherFamilyLevel() {
  const levels = path.join(source, 'src/levels');
  const families = fs.readdirSync(levels, {withFileTypes: true})
                       .filter((d) => d.isDirectory() && d.name !== 'test' && d.name !== 'dragdrop')
                       .map((d) => d.name);
  const sourcesOf = (family) => fs.readdirSync(path.join(levels, family), {recursive: true})
                                    .filter((f) => /\.(h|cpp)$/.test(f))
                                    .map((f) => fs.readFileSync(path.join(levels, family, f), 'utf8'))
                                    .join('\n');
  const familySources = Object.fromEntries(families.map((f) => [f, sourcesOf(f)]));
  const solutions = path.join(source, 'content/solutions');
  const order = (name) => ['main', 'save', 'erase'].indexOf(name.split('-')[0]) * 1000 + parseInt(name.split('-')[1]);
  const winners = fs.readdirSync(solutions).filter((f) => /^(main|save|erase)-\d+\.replay$/.test(f))
                      .sort((a, b) => order(a) - order(b));
  for (const file of winners) {
    const template = path.join(source, 'content/levels', file.replace('.replay', '.json'));
    if (!fs.existsSync(template)) continue;
    const classes = [...fs.readFileSync(template, 'utf8').matchAll(/"class"\s*:\s*"([A-Za-z0-9_]+)"/g)].map((m) => m[1]);
    for (const family of families) {
      if (classes.some((c) => familySources[family].includes(`"${c}"`))) {
        const [mode, number] = file.replace('.replay', '').split('-');
        return {family, mode, level: parseInt(number), file: path.join(solutions, file)};
      }
    }
  }
  return null;
}

const solution = (name) => fs.readFileSync(path.join(source, 'content/solutions', name), 'utf8');
/// What must survive a reload: brains, the progress of every mode, and the answer to the advert question
/// (kept, it is not asked again).
const kept = (s) => JSON.stringify({brains: s.brains, progress: s.progress, ads: s.prefs.ADS_PERSONALISED,
                                    asked: s.popups.includes('PopupConsent')});

/// A whole first session at one screen size: boot, home, main level 1 won by a drag, reload; with
/// `relaunch`, the browser is then killed and started again on the same profile.
async function firstSession(browser, label, viewport, relaunch = null) {
  // The browser's own profile when it is to be killed (it must reach the disk), else a fresh one.
  const context = relaunch ? browser.defaultBrowserContext() : await browser.createBrowserContext();
  const game = await Game.open(context, viewport);
  let times = '', answeredAt = 0;
  try {
    const loadingAt = await game.load();
    const booted = await check(`${label}: boots to the loading screen`, async () => {
      await game.expect('expect screen ScreenLoad', 10000);
      await game.expect('expect active @Canvas/ScreenLoad/BtnTapToPlay true', 10000);
      return `${Math.round(loadingAt)} ms after the page was asked for`;
    });
    if (!booted) return;
    const answered = await check(`${label}: the advert question comes first and is answered by touch`, async () => {
      await game.expect('expect popup PopupConsent', 10000);
      await sleep(700);  // its entrance
      await game.screenshot(`${label}-ads-question.png`);
      await game.answerAdsQuestion();
      await game.expect('expect pref ADS_PERSONALISED 0');
      answeredAt = await game.page.evaluate(() => performance.now());
    });
    if (!answered) return;
    const home = await check(`${label}: tap to play leads home, with sound`, async () => {
      await game.tap('@Canvas/ScreenLoad/BtnTapToPlay');
      // (Headless Chromium lets sound play before a touch, so only its running after one is seen here.)
      await game.page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', {timeout: 5000})
          .catch(() => { throw new Error('the sound is not running after the first touch'); });
      await game.expect('expect screen ScreenHome', 5000);
      const at = await game.page.evaluate(() => performance.now());
      times = `loading screen at ${Math.round(loadingAt)} ms, the advert question answered at ` +
          `${Math.round(answeredAt)} ms, home at ${Math.round(at)} ms`;
      await sleep(700);  // the home screen's entrance
      await game.screenshot(`${label}-home.png`);
      return times;
    });
    if (!home) return;
    await check(`${label}: the browser's back leaves the level grid`, async () => {
      await game.tap('@Canvas/ScreenHome/Modes/BtnMainCampaign');
      await game.expect('expect screen ScreenSelectLevel');
      await game.page.goBack();
      await game.expect('expect screen ScreenHome');
      if (!game.page.url().startsWith(origin)) throw new Error(`the page left for ${game.page.url()}`);
    });
    const won = await check(`${label}: main level 1 won by a touch drag`, async () => {
      await game.tap('@Canvas/ScreenHome/Modes/BtnMainCampaign');
      await game.expect('expect screen ScreenSelectLevel');
      await game.tap('@Canvas/ScreenSelectLevel/Scroll/Content/Level1');
      await game.expect('expect screen ScreenGame');
      await game.play(solution('main-01.replay'), 'main-01.replay');
      await game.screenshot(`${label}-main-01-won.png`);
      const s = await game.state();
      if (s.progress.main.highest !== 1 || s.levelWon !== true || !(s.brains > 0))
        throw new Error(`the state dump says ${kept(s)}, won ${s.levelWon}`);
      return `highest main 1, ${s.brains} brains`;
    });
    if (!won) return;
    await check(`${label}: the progress is still there after a reload`, async () => {
      const before = await game.state();
      await game.reload();
      await game.expect('expect screen ScreenLoad', 10000);
      const after = await game.state();
      if (kept(after) !== kept(before)) throw new Error(`before ${kept(before)}, after ${kept(after)}`);
      return `highest main ${after.progress.main.highest}, ${after.brains} brains`;
    });
    if (relaunch) {
      await check(`${label}: the progress is still there after the browser was killed`, async () => {
        const before = await game.state();
        await game.page.waitForFunction(() => !Module.lbSavesBusy(), {timeout: 10000});
        const again = await relaunch();
        const next = await Game.open(again.defaultBrowserContext(), viewport);
        await next.load();
        await next.expect('expect screen ScreenLoad', 10000);
        const after = await next.state();
        if (kept(after) !== kept(before)) throw new Error(`before ${kept(before)}, after ${kept(after)}`);
        return `highest main ${after.progress.main.highest}, ${after.brains} brains`;
      });
    }
  } finally {
    if (game.errors.length) fail(`${label}: no script errors on the page`, game.errors.join('; '));
    else pass(`${label}: no script errors on the page`);
    if (!relaunch) await context.close();
  }
}

/// A level of another family, opened at once (?start=), won by touch, and kept across a reload.
async function otherFamily(browser, label, viewport) {
  const level = otherFamilyLevel();
  if (!level) {
    console.log(`SKIP ${label}: no level of a family other than drag-and-drop has a winning replay yet`);
    return;
  }
  const context = await browser.createBrowserContext();
  const game = await Game.open(context, viewport);
  const name = `${level.mode}-${String(level.level).padStart(2, '0')}`;
  try {
    const won = await check(`${label}: ${name} (${level.family}) won by touch`, async () => {
      await game.load(`?start=${level.mode}:${level.level}`);
      await game.answerAdsQuestion();
      await game.play(fs.readFileSync(level.file, 'utf8'), path.basename(level.file));
      await game.expect('expect won true');
      await game.screenshot(`${label}-${name}-won.png`);
      const s = await game.state();
      return `highest ${level.mode} ${s.progress[level.mode].highest}, ${s.brains} brains`;
    });
    if (won) {
      await check(`${label}: ${name}'s progress is still there after a reload`, async () => {
        const before = await game.state();
        await game.page.goto(origin);
        await game.page.waitForFunction(() => window.lightbulb && window.lightbulb.startedAt > 0);
        await game.expect('expect screen ScreenLoad', 10000);
        const after = await game.state();
        if (kept(after) !== kept(before)) throw new Error(`before ${kept(before)}, after ${kept(after)}`);
        return `highest ${level.mode} ${after.progress[level.mode].highest}`;
      });
    }
  } finally {
    await context.close();
  }
}

if (checks) {
  await check("the browser build's floating-point from_chars and to_chars work as the standard's", async () => {
    try {
      execFileSync(process.execPath, [path.join(checks, 'charconv_shim_test.js')], {encoding: 'utf8'});
    } catch (e) {
      throw new Error((e.stdout || e.message).trim().replace(/\n/g, '; '));
    }
  });
}

/// Every replay of content/solutions, each in a fresh profile from its level (?start=, as the desktop
/// tests start them with --start), played by touch to its end with its checks; several pages at once.
async function everySolution(browser, label, viewport) {
  const dir = path.join(source, 'content/solutions');
  const files = fs.readdirSync(dir).filter((f) => /^(main|save|erase)-\d+.*\.replay$/.test(f)).sort();
  const pages = Math.max(1, Math.min(6, Math.floor(os.cpus().length / 2)));
  const results = new Map();
  let next = 0;
  async function worker() {
    while (next < files.length) {
      const file = files[next++];
      const [, mode, number] = /^(\w+)-(\d+)/.exec(file);
      const context = await browser.createBrowserContext();
      try {
        const game = await Game.open(context, viewport);
        await game.load(`?start=${mode}:${parseInt(number)}`);
        await game.answerAdsQuestion();
        await game.play(fs.readFileSync(path.join(dir, file), 'utf8'), file);
        results.set(file, game.errors.length ? `script errors: ${game.errors.join('; ')}` : '');
      } catch (e) {
        results.set(file, e.message);
      } finally {
        await context.close();
      }
    }
  }
  await Promise.all(Array.from({length: pages}, worker));
  for (const file of files) {
    const why = results.get(file);
    if (why) fail(`${label}: ${file} plays by touch to its end`, why);
    else pass(`${label}: ${file} plays by touch to its end`);
  }
}

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'lightbulb-web-'));
const launch = () => puppeteer.launch({
  executablePath: findChromium(), headless: true, userDataDir: profile, args: chromiumArgs()});
let browser = await launch();
/// Kills the browser as a phone's system would (no chance to save), then starts it on the same profile.
async function relaunch() {
  browser.process().kill('SIGKILL');
  await new Promise((r) => browser.process().once('exit', r));
  browser = await launch();
  return browser;
}
try {
  const phone = {width: 393, height: 852, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
  const tall = {width: 540, height: 960, deviceScaleFactor: 1, isMobile: true, hasTouch: true};
  await firstSession(browser, '393x852@3', phone, relaunch);
  await otherFamily(browser, '393x852@3', phone);
  await firstSession(browser, '540x960', tall);
  if (process.env.LB_WEB_ALL_REPLAYS === '1') await everySolution(browser, '540x960', tall);
} finally {
  await browser.close().catch(() => {});
  server.close();
  fs.rmSync(profile, {recursive: true, force: true});
}
console.log(`screenshots in ${shots}`);
console.log(`${results.passed} passed, ${results.failed} failed`);
process.exit(results.failed ? 1 : 0);
