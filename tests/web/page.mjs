// The built page served as scripts/web serves it, and Debian's Chromium with a phone's viewport
// (WebGL 2 through SwiftShader): for the page's tests, its benchmark and its screenshots.
import { spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

export const root = new URL('../../', import.meta.url).pathname;
// playwright-core is installed once, here, for the tests and the benchmark.
const { chromium } = createRequire(join(root, 'tests/web/package.json'))('playwright-core');

/// Chromium: RUNAWAY_CHROMIUM, or chromium on PATH (a user's may be installed elsewhere).
export function chromiumPath() {
  for (const candidate of [process.env.RUNAWAY_CHROMIUM, 'chromium', 'chromium-browser']) {
    if (!candidate) continue;
    const found = spawnSync('sh', ['-c', 'command -v "$0"', candidate], { encoding: 'utf8' }).stdout.trim();
    if (found) return found;
  }
  throw new Error('no chromium on PATH (install Debian\'s chromium, or set RUNAWAY_CHROMIUM)');
}

/// Serves the folder gzipped on a free port of 127.0.0.1: { url, close() }.
export async function servePage(folder) {
  const server = spawn('python3', [join(root, 'scripts/web-serve.py'), '--port', '0', folder], {
    env: { ...process.env, RUNAWAY_SERVE_QUIET: '1' },
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  // Not left behind, whatever ends this process.
  process.on('exit', () => server.kill());
  for await (const line of createInterface({ input: server.stdout })) {
    const m = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(line);
    if (m) return { url: m[1], close: () => server.kill() };
  }
  throw new Error('the page server did not start');
}

/// Headless Chromium with WebGL 2 from the software renderer: the machines have no GPU.
export function launchChromium() {
  return chromium.launch({
    executablePath: chromiumPath(),
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--no-first-run'],
  });
}

/// A fresh profile of a 390 x 844 touch phone at `deviceScaleFactor`.
export function phoneContext(browser, deviceScaleFactor) {
  return browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor, isMobile: true, hasTouch: true });
}

/// A fresh browser and a phone's context in it: { browser, context }.
export async function openPhone(deviceScaleFactor) {
  const browser = await launchChromium();
  return { browser, context: await phoneContext(browser, deviceScaleFactor) };
}

/// Resolves with the run's report once the game has ended.
export function runEnded(page) {
  return page.evaluate(() => new Promise((resolve) => {
    if (window.Module && Module.runawayReport !== undefined) resolve(Module.runawayReport);
    addEventListener('runaway-ended', (e) => resolve(e.detail.report), { once: true });
  }));
}
