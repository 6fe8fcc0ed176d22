// The browser build's tests, in Debian's Chromium through playwright-core, at a phone's size
// (390 × 844, touch, device pixel ratio 3). Each test has a fresh browser profile; the page is
// served by scripts/web-serve.py. Prints ctest-like lines, so scripts/test counts them.
//   node tests/web/run.mjs [--page build/web] [--native build/release/runaway] [-R PATTERN]
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launchChromium, phoneContext, root, servePage } from './page.mjs';
import { compareGrids, decodePng, gridOf, variety } from './pixels.mjs';

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? process.argv[at + 1] : fallback;
};
const pageDir = path.resolve(option('--page', path.join(root, 'build/web')));
const native = path.resolve(option('--native', path.join(root, 'build/release/runaway')));
const only = new RegExp(option('-R', '.'));
// A level's run in a software-rendered page is slower than real time on a busy machine; these
// are limits on a hang, not on speed.
const HANG_MS = 10 * 60 * 1000;

// One page of the game in a fresh profile, its console kept.
async function openGame(browser, base, query, { init, pixelRatio = 3 } = {}) {
  const context = await phoneContext(browser, pixelRatio);
  if (init) await context.addInitScript(init);
  const page = await context.newPage();
  const game = { context, page, lines: [], errors: [] };
  page.on('console', (m) => {
    game.lines.push(m.text());
    if (m.type() === 'error') game.errors.push(m.text());
  });
  page.on('pageerror', (e) => game.errors.push(String(e)));
  await page.goto(base + query);
  return game;
}

const waitFor = (page, test, arg) => page.waitForFunction(test, arg, { timeout: HANG_MS, polling: 100 });
const steps = (page) => page.evaluate(() => window.Module.runawaySteps || 0);
const untilSteps = (page, n) => waitFor(page, (k) => (window.Module.runawaySteps || 0) >= k, n);
const ended = async (page) => {
  await waitFor(page, () => window.Module.runawayExitCode !== undefined);
  await page.evaluate(() => window.Module.runawaySettled());
  return page.evaluate(() => ({ code: window.Module.runawayExitCode, report: window.Module.runawayReport }));
};
const untilLine = (game, pattern) => new Promise((resolve, reject) => {
  const started = Date.now();
  const look = () => {
    const line = game.lines.find((l) => pattern.test(l));
    if (line) return resolve(line);
    if (Date.now() - started > HANG_MS) return reject(new Error(`no line ${pattern} in ${game.lines.length} lines`));
    setTimeout(look, 100);
  };
  look();
});

// A touch session over the page through the DevTools protocol: fingers down, moved, lifted.
async function touches(page) {
  const cdp = await page.context().newCDPSession(page);
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map(([x, y, id]) => ({ x, y, id })) });
  return { start: (p) => send('touchStart', p), move: (p) => send('touchMove', p), end: () => send('touchEnd', []) };
}

function check(condition, what) {
  if (!condition) throw new Error(what);
}

const tests = {
  // The page loads clean and its first frame is the desktop's first frame of the same layout.
  async FirstFrame({ browser, base }) {
    // Step 30 of the start pose, drawn as it is by both builds (--screenshot).
    const game = await openGame(browser, base, '?layout=0&seed=1&frames=30&screenshot=1');
    const { code } = await ended(game.page);
    check(code === 0, `exit code ${code}`);
    const bytes = await game.page.evaluate(() => Array.from(window.Module.FS.readFile('/tmp/runaway-screenshot.png')));
    const shot = decodePng(Buffer.from(bytes));
    check(variety(shot) > 20, 'the first frame is blank (its pixels hardly vary)');
    const folder = mkdtempSync(path.join(tmpdir(), 'runaway-web-'));
    try {
      const png = path.join(folder, 'desktop.png');
      const run = spawnSync(native, ['--layout', '0', '--seed', '1', '--frames', '30', '--window', '390x844', '--screenshot', png, '--data-dir', folder],
        { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, encoding: 'utf8' });
      check(run.status === 0, `the desktop build's screenshot failed: ${run.stderr}`);
      const difference = compareGrids(gridOf(shot), gridOf(decodePng(readFileSync(png))));
      check(difference < 28, `the page's first frame differs from the desktop's by ${difference.toFixed(1)} (of 255) on average`);
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
    check(game.errors.length === 0, `console errors: ${game.errors.join(' | ')}`);
    await game.context.close();
  },

  // A drag of the first finger steers; a second finger's drag does nothing.
  async TouchSteers({ browser, base }) {
    // The first finger is held from step 30 to step 150; `during` adds to that from step 60,
    // when the runner is under way, as a player's drag would find it, and the run ends before
    // the course's first trap. The moves are few and large, so that a slow machine's few frames
    // still see each one.
    const runWith = async (during) => {
      const game = await openGame(browser, base, '?layout=0&seed=1&frames=160');
      await untilSteps(game.page, 30);
      const t = await touches(game.page);
      await t.start([[195, 600, 1]]);
      await untilSteps(game.page, 60);
      await during(t, game.page);
      await untilSteps(game.page, 150);
      await t.end();
      const { report } = await ended(game.page);
      await game.context.close();
      return report.runnerAt;
    };
    const moveTo = async (t, page, points) => {
      await t.move(points);
      await untilSteps(page, (await steps(page)) + 1);
    };
    // Far to the left: the runner's body heads for the road's left edge.
    const left = async (t, page, others = []) => {
      await moveTo(t, page, [[110, 600, 1], ...others]);
      await moveTo(t, page, [[20, 600, 1], ...others]);
    };
    const steered = await runWith((t, page) => left(t, page));
    check(steered[2] > 5, `the held finger did not start the runner (z ${steered[2]})`);
    check(steered[0] < -1.0, `a drag to the left took the runner to x ${steered[0]}`);
    // The same, with a second finger dragged to the right all the while.
    const second = await runWith(async (t, page) => {
      await t.start([[195, 600, 1], [200, 500, 2]]);
      await untilSteps(page, (await steps(page)) + 1);
      await left(t, page, [[370, 500, 2]]);
    });
    check(second[0] < -1.0, `a second finger's drag to the right took the runner to x ${second[0]} (${steered[0]} without it)`);
  },

  // The bot wins level 1 on a save of its own and claims; a reload finds the level, the coins
  // and the skin bar as the run left them.
  async ProgressSurvivesReload({ browser, base }) {
    // A whole level and its panel: at a pixel ratio of 1, as the software renderer draws four
    // times the pixels at the game's cap of 2, and this test is about the storage.
    const game = await openGame(browser, base, '?autoplay=1&levels=1&seed=1&save=reload', { pixelRatio: 1 });
    const first = await ended(game.page);
    check(first.code === 0, `exit code ${first.code}`);
    check(first.report.results.some((r) => r.result === 'Success' && r.level === 1), `level 1 not won: ${JSON.stringify(first.report.results)}`);
    const before = first.report.progress;
    check(before.playerCoinCount > 0, `no coins credited: ${JSON.stringify(before)}`);
    check(game.lines.some((l) => /Progress saved: level 2, \d+ coins \(the claim\)/.test(l)), 'no claim on the success panel');
    await game.page.goto(base + '?frames=30&save=reload');
    const again = await ended(game.page);
    const after = again.report.progress;
    for (const key of ['uILevelIndex', 'currentLevelIndex', 'playerCoinCount', 'fillBarAmount', 'skinStates']) {
      check(JSON.stringify(after[key]) === JSON.stringify(before[key]), `${key}: ${JSON.stringify(before[key])} before the reload, ${JSON.stringify(after[key])} after`);
    }
    check(game.errors.length === 0, `console errors: ${game.errors.join(' | ')}`);
    await game.context.close();
  },

  // Storage the browser refuses: the toast and the log say so, and the game plays on.
  async StorageRefused({ browser, base }) {
    const refuse = () => {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('storage is blocked', 'SecurityError'); } });
    };
    const game = await openGame(browser, base, '?autoplay=1&levels=1&seed=1&save=refused&log-level=debug', { init: refuse, pixelRatio: 1 });
    const { code, report } = await ended(game.page);
    check(code === 0, `exit code ${code}`);
    check(report.results.some((r) => r.result === 'Success'), 'the level was not played to its end');
    for (const line of [/cannot be saved right now \(the browser's storage refused it/, /Progress not saved yet \(level 2/, /Toast: PROGRESS NOT SAVED!/]) {
      check(game.lines.some((l) => line.test(l)), `no line ${line}`);
    }
    await game.context.close();
  },

  // A hidden page stops the game and its sound, and goes on where it was when shown. Headless
  // Chromium hides no page, so the page is told it is hidden as a browser would tell it.
  async HiddenPagePauses({ browser, base }) {
    const game = await openGame(browser, base, '?layout=0&seed=1&frames=100000');
    await untilSteps(game.page, 60);
    const setHidden = (hidden) => game.page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await untilLine(game, /The page is hidden: the game and its sound are paused/);
    const hidden = await steps(game.page);
    // The browser's animation frames still come (it was only told), and none may step the game.
    await game.page.waitForFunction(() => new Promise((done) => { let n = 0; const tick = () => (++n >= 30 ? done(true) : requestAnimationFrame(tick)); requestAnimationFrame(tick); }));
    check(await steps(game.page) === hidden, `the game stepped while hidden (${hidden} → ${await steps(game.page)})`);
    await setHidden(false);
    await untilLine(game, /The page is shown again/);
    await untilSteps(game.page, hidden + 30);
    await game.context.close();
  },

  // Turned to landscape, the canvas follows the page and the game keeps its portrait picture,
  // with bars beside it.
  async RotationKeepsThePortraitPicture({ browser, base }) {
    const game = await openGame(browser, base, '?layout=0&seed=1&frames=100000');
    await untilSteps(game.page, 60);
    await game.page.setViewportSize({ width: 844, height: 390 });
    await untilSteps(game.page, (await steps(game.page)) + 30);
    const size = await game.page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    check(size[0] > size[1], `the canvas stayed ${size[0]} × ${size[1]}`);
    const shot = decodePng(await game.page.locator('#canvas').screenshot());
    const grid = gridOf(shot, 10, 4);
    const bright = (cell) => (cell[0] + cell[1] + cell[2]) / 3;
    const edges = grid.filter((_, i) => i % 10 === 0 || i % 10 === 9).map(bright);
    check(Math.max(...edges) < 16, `the sides are not bars (brightest ${Math.max(...edges).toFixed(0)})`);
    check(variety(shot) > 20, 'no picture between the bars');
    await game.context.close();
  },

  // A bad URL flag stops the game before it starts, and the page says which and why.
  async ABadFlagIsShownOnThePage({ browser, base }) {
    const game = await openGame(browser, base, '?seed=abc');
    const { code } = await ended(game.page);
    check(code === 2, `exit code ${code}`);
    const shown = await game.page.evaluate(() => !document.getElementById('message').hidden && document.getElementById('message').textContent);
    check(shown && /could not start/.test(shown) && /'abc' for --seed/.test(shown), `the page shows ${JSON.stringify(shown)}`);
    await game.context.close();
  },

  // Two tabs on one store: the second says the game is open elsewhere and leaves the store be.
  async SecondTabRefused({ browser, base }) {
    const first = await openGame(browser, base, '?frames=100000');
    await untilSteps(first.page, 10);
    const second = await first.context.newPage();
    await second.goto(base + '?frames=100000');
    await second.waitForFunction(() => !document.getElementById('message').hidden && /another tab/.test(document.getElementById('message').textContent),
      null, { timeout: HANG_MS, polling: 100 });
    check(await second.evaluate(() => !window.Module.runawaySteps), 'the second tab runs the game');
    check(await first.page.evaluate(() => window.Module.runawayStoreInUse === false), 'the first tab lost the store');
    await first.context.close();
  },

  // Once played, the page plays offline: the service worker serves every file.
  async OfflineAfterFirstVisit({ browser, base }) {
    const game = await openGame(browser, base, '?layout=0&seed=1&frames=30');
    await ended(game.page);
    await game.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      const files = await caches.open((await caches.keys()).find((n) => n.startsWith('runaway-')));
      if (!registration.active || (await files.keys()).length < 5) throw new Error('nothing cached');
    });
    await game.context.setOffline(true);
    await game.page.reload();
    const { code } = await ended(game.page);
    check(code === 0, `offline exit code ${code}`);
    await game.context.close();
  },
};

async function main() {
  const chosen = Object.keys(tests).filter((name) => only.test(name));
  const browser = await launchChromium();
  const { url: base, close } = await servePage(pageDir);
  let failures = 0;
  let n = 0;
  for (const name of chosen) {
    const started = Date.now();
    let error = null;
    try {
      await tests[name]({ browser, base });
    } catch (e) {
      error = e;
    }
    const seconds = ((Date.now() - started) / 1000).toFixed(2);
    n += 1;
    const label = `web.${name} `.padEnd(50, '.');
    console.log(`${n}/${chosen.length} Test #${n}: ${label}   ${error ? '***Failed' : 'Passed'}   ${seconds} sec`);
    if (error) {
      failures += 1;
      console.log(`    ${error.stack || error}`);
    }
  }
  close();
  await browser.close();
  const percent = chosen.length ? Math.round((100 * (chosen.length - failures)) / chosen.length) : 100;
  console.log(`\n${percent}% tests passed, ${failures} tests failed out of ${chosen.length}`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
