#!/usr/bin/env node
// The page on a 390 x 844 phone at a pixel ratio of 1 (small files), into docs/: the start, a run
// of the bot, the success panel and the wardrobe.
//   node bench/web/page-screenshots.mjs [FOLDER (default docs)]
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';

import { openPhone, root, servePage } from '../../tests/web/page.mjs';

const out = process.argv[2] || join(root, 'docs');
// The wardrobe button, top right of the first screen, in CSS pixels of the viewport.
const WARDROBE = { x: 352, y: 150 };

// Opens the page with the query in a new browser (a store of its own, which no page before
// holds any more) and resolves once the overlay is gone and the game has drawn a while.
let browser = null;
async function open(query, settleMs) {
  await browser?.close();
  let context;
  ({ browser, context } = await openPhone(1));
  const page = await context.newPage();
  page.on('console', (m) => { if (/error/i.test(m.text())) console.warn(m.text()); });
  await page.goto(served.url + query);
  await page.waitForFunction(() => document.getElementById('message').hidden, null, { timeout: 120000 });
  await page.waitForTimeout(settleMs);
  return page;
}

async function shoot(page, name) {
  await page.screenshot({ path: join(out, name) });
  console.log(join(out, name));
}

const served = await servePage(join(root, 'build/web'));
try {
  let page = await open('', 4000);
  await shoot(page, 'web-start.png');
  await page.touchscreen.tap(WARDROBE.x, WARDROBE.y);
  await page.waitForTimeout(3000);
  await shoot(page, 'web-wardrobe.png');

  page = await open('?autoplay=1&layout=3&seed=1', 8000);
  await shoot(page, 'web-mid-run.png');

  // A run that ends at its first result ends before its panel shows, so the bot plays on. The
  // picture is the last one taken before the bot takes the plain claim: both claims on the
  // panel, before the coins fly.
  page = await open('?autoplay=1&layout=0&seed=1&levels=2', 0);
  await page.waitForEvent('console', { predicate: (m) => / Success /.test(m.text()), timeout: 180000 });
  let last;
  const claimed = page.waitForEvent('console', { predicate: (m) => /\(the claim\)/.test(m.text()), timeout: 60000 });
  let done = false;
  claimed.then(() => { done = true; }, () => { done = true; });
  while (!done) last = await page.screenshot();
  await claimed;
  writeFileSync(join(out, 'web-success.png'), last);
  console.log(join(out, 'web-success.png'));
} finally {
  await browser?.close();
  served.close();
}
