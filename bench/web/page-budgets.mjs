#!/usr/bin/env node
// The browser build's budgets, from one first visit of the page in Debian's Chromium (a phone's
// viewport, WebGL 2 through SwiftShader) that lets the bot play, and one run of the native game
// on the same layout and seed:
//   - what the visit downloads: every response's encoded (compressed) body bytes, the page's own
//     requests and the service worker's copy for offline play;
//   - the first drawn frame: the end of the first animation frame, after the canvas got its
//     WebGL 2 context, in which the game issued a draw call;
//   - the first interactive frame: the same, once the loading overlay is hidden (the game's
//     main loop runs, and with it the first step and the input it reads);
//   - the game's CPU per step (the report's frameCost) in the page against the native game.
// Prints one line per budget and a pass or fail against its goal; measures, asserts nothing.
//   node bench/web/page-budgets.mjs [--page build/web] [--native build/release/runaway]
//        [--layout 3] [--seed 1] [--frames 600] [--json FILE]
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

import { chromiumPath, openPhone, root, runEnded, servePage } from '../../tests/web/page.mjs';

const GOAL_BYTES = 6 * 1000 * 1000;
const GOAL_CPU_RATIO = 1.6;

const options = { page: 'build/web', native: 'build/release/runaway', layout: '3', seed: '1', frames: '600', json: '' };
const argv = process.argv.slice(2);
for (let i = 0; i < argv.length; i += 2) {
  const name = argv[i].replace(/^--/, '');
  if (!(name in options) || argv[i + 1] === undefined) {
    console.error(`page-budgets: unknown flag or missing value '${argv[i]}' (flags: ${Object.keys(options).map((o) => '--' + o).join(', ')})`);
    process.exit(2);
  }
  options[name] = argv[i + 1];
}

// Runs in the page before its scripts: marks the context, the draw calls and the frames.
function watchFrames() {
  const marks = (window.__budgets = { context: null, firstFrame: null, interactive: null });
  let drew = false;
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced', 'drawRangeElements']) {
    const draw = WebGL2RenderingContext.prototype[name];
    WebGL2RenderingContext.prototype[name] = function (...args) {
      drew = true;
      return draw.apply(this, args);
    };
  }
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
    const context = getContext.call(this, type, ...rest);
    if (context && type === 'webgl2' && marks.context === null) marks.context = performance.now();
    return context;
  };
  const requestFrame = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    return requestFrame.call(window, (time) => {
      drew = false;
      callback(time);
      if (!drew || marks.context === null) return;
      const now = performance.now();
      if (marks.firstFrame === null) marks.firstFrame = now;
      if (marks.interactive === null && document.getElementById('message').hidden) marks.interactive = now;
    });
  };
}

async function visitPage(url) {
  const { browser, context } = await openPhone(3);
  try {
    const bytes = { page: 0, serviceWorker: 0, files: {} };
    context.on('requestfinished', async (request) => {
      // A request of a page that is closing has no sizes any more: it is not counted.
      const body = await request.sizes().then((s) => s.responseBodySize, () => 0);
      const who = request.serviceWorker() ? 'serviceWorker' : 'page';
      bytes[who] += Math.max(0, body);
      const file = new URL(request.url()).pathname.replace(/^\//, '') || 'index.html';
      if (who === 'page') bytes.files[file] = (bytes.files[file] || 0) + Math.max(0, body);
    });
    await context.addInitScript(watchFrames);
    const page = await context.newPage();
    const query = new URLSearchParams({ autoplay: '1', layout: options.layout, seed: options.seed, levels: '1', frames: options.frames });
    await page.goto(url + '?' + query);
    const report = await runEnded(page);
    const marks = await page.evaluate(() => window.__budgets);
    // The service worker's copy may still be on its way when the run ends.
    await page.waitForTimeout(1000);
    return { bytes, marks, report };
  } finally {
    await browser.close();
  }
}

function runNative() {
  const folder = mkdtempSync(join(tmpdir(), 'page-budgets-'));
  try {
    const report = join(folder, 'report.json');
    execFileSync(resolve(root, options.native), ['--autoplay', '--gles', '--window', '390x844', '--layout', options.layout,
      '--seed', options.seed, '--levels', '1', '--frames', options.frames, '--data-dir', join(folder, 'data'), '--report', report],
    { stdio: 'ignore', env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' } });
    return JSON.parse(readFileSync(report, 'utf8'));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

const verdict = (ok) => (ok ? 'pass' : 'FAIL');
const mb = (n) => (n / 1e6).toFixed(2) + ' MB';

const served = await servePage(resolve(root, options.page));
let web;
try {
  web = await visitPage(served.url);
} finally {
  served.close();
}
const native = runNative();

const total = web.bytes.page + web.bytes.serviceWorker;
const ratio = web.report.frameCost.meanMs / native.frameCost.meanMs;
const chromiumVersion = execFileSync(chromiumPath(), ['--version'], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
console.log(`layout ${options.layout}, seed ${options.seed}, ${options.frames} steps; ${chromiumVersion}, 390 x 844 at DPR 3`);
console.log(`transfer: page ${mb(web.bytes.page)} (` +
  Object.entries(web.bytes.files).map(([f, n]) => `${f} ${(n / 1e3).toFixed(1)} kB`).join(', ') +
  `), service worker's offline copy ${mb(web.bytes.serviceWorker)}, together ${mb(total)}`);
console.log(`  goal: at most ${mb(GOAL_BYTES)} compressed over the first visit: ${verdict(total <= GOAL_BYTES)}`);
console.log(`first drawn frame: ${web.marks.firstFrame.toFixed(0)} ms after navigation (WebGL 2 context at ${web.marks.context.toFixed(0)} ms)`);
console.log(`first interactive frame: ${web.marks.interactive.toFixed(0)} ms after navigation`);
for (const [name, r] of [['page', web.report], ['native (a window of SDL_VIDEODRIVER=offscreen)', native]]) {
  console.log(`${name} frameCost per step: mean ${r.frameCost.meanMs.toFixed(3)} ms, p99 ${r.frameCost.p99Ms.toFixed(3)} ms, max ${r.frameCost.maxMs.toFixed(1)} ms over ${r.frames} steps, ${r.drawnFrames} drawn frames`);
}
console.log(`  goal: page at most ${GOAL_CPU_RATIO} x native (mean): ${ratio.toFixed(2)} x: ${verdict(ratio <= GOAL_CPU_RATIO)}`);

if (options.json) {
  writeFileSync(options.json, JSON.stringify({
    layout: Number(options.layout), seed: Number(options.seed), steps: Number(options.frames), browser: chromiumVersion,
    transferBytes: { ...web.bytes, total },
    firstFrameMs: web.marks.firstFrame, firstInteractiveMs: web.marks.interactive, webglContextMs: web.marks.context,
    frameCost: { page: web.report.frameCost, native: native.frameCost, meanRatio: ratio },
  }, null, 2) + '\n');
}
