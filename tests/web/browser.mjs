// Debian's Chromium through playwright-core, headless, with a phone's context, and the page's own
// hooks (window.riddlebox) wrapped for the tests and the figures.
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.RIDDLEBOX_CHROMIUM || '/usr/bin/chromium';
export const hasChromium = () => existsSync(CHROMIUM);

/// A 20:9 portrait phone with a pixel ratio of 2.625 and touch.
export const PHONE = {
  viewport: { width: 412, height: 915 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
};

/// Starts Chromium with a fresh profile; close() also removes the profile.
export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'riddlebox-chromium-'));
  const args = [
    // This network reaches no outside host: nothing may try.
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--disable-default-apps', '--no-default-browser-check',
    // WebGL without a GPU.
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
    // A background tab would otherwise be slowed down while the tests watch it.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--autoplay-policy=user-gesture-required',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM, headless: true, args, ...PHONE,
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/// Collects console errors and page errors of a page.
export function watchErrors(page) {
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return errors;
}

export const state = (page) => page.evaluate(() => window.riddlebox.state());
export const tree = (page) => page.evaluate(() => window.riddlebox.tree());

/// Waits until the page's game state satisfies `test` (polled), or fails naming `what`.
export async function waitFor(page, what, test, timeout = 15000) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await page.evaluate(() => (window.riddlebox && typeof Module._riddlebox_state === 'function' && calledRun)
      ? window.riddlebox.state() : null).catch(() => null);
    if (last && test(last)) return last;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}`);
    await page.waitForTimeout(50);
  }
}

/// Finds the first object of the tree dump whose path ends with `suffix` and is shown.
export function findObject(dump, suffix) {
  const walk = (objects) => {
    for (const o of objects) {
      if (o.activeInHierarchy && (o.path === suffix || o.path.endsWith('/' + suffix))) return o;
      const inner = walk(o.children || []);
      if (inner) return inner;
    }
    return null;
  };
  for (const scene of dump.scenes) {
    const hit = walk(scene.objects);
    if (hit) return hit;
  }
  return walk(dump.persistent || []);
}

/// Where, in CSS pixels of the page, a view position (pixels, origin bottom left) is.
export async function viewToPage(page, x, y) {
  return page.evaluate(([vx, vy]) => {
    const canvas = Module.canvas, s = window.riddlebox.state();
    const box = canvas.getBoundingClientRect();
    const ratio = canvas.width / box.width;
    const left = (canvas.width - s.viewWidth) / 2, top = (canvas.height - s.viewHeight) / 2;
    return { x: box.left + (left + vx) / ratio, y: box.top + (top + s.viewHeight - vy) / ratio };
  }, [x, y]);
}

/// The centre of an object's rectangle, in page CSS pixels.
export async function centreOf(page, object) {
  const [x, y, w, h] = object.rect;
  return viewToPage(page, x + w / 2, y + h / 2);
}

/// Taps (touch) or clicks (mouse) the shown object whose path ends with `suffix`.
export async function press(page, suffix, { mouse = false } = {}) {
  const object = findObject(await tree(page), suffix);
  if (!object) throw new Error(`nothing shown at ${suffix}`);
  const p = await centreOf(page, object);
  if (mouse) await page.mouse.click(p.x, p.y);
  else await page.touchscreen.tap(p.x, p.y);
  return object;
}
