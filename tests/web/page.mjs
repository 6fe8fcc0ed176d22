// The built page served as scripts/web serves it, and Debian's Chromium with a phone's viewport
// (WebGL 2 through SwiftShader), for the page's benchmark and its screenshots.
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

export const root = new URL('../../', import.meta.url).pathname;
// playwright-core is installed once, for the page's tests.
const { chromium } = createRequire(join(root, 'tests/web/package.json'))('playwright-core');

export const CHROMIUM = '/usr/bin/chromium';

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

/// A fresh browser and a context of a 390 x 844 phone: { browser, context }.
export async function openPhone(deviceScaleFactor) {
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--no-first-run'],
  });
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor, isMobile: true, hasTouch: true,
  });
  return { browser, context };
}

/// Resolves with the run's report once the game has ended.
export function runEnded(page) {
  return page.evaluate(() => new Promise((resolve) => {
    if (window.Module && Module.runawayReport !== undefined) resolve(Module.runawayReport);
    addEventListener('runaway-ended', (e) => resolve(e.detail.report), { once: true });
  }));
}
