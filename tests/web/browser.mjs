// Debian's Chromium through playwright-core, headless, with a phone's context, and the page's own
// hooks (window.riddlebox) wrapped for the tests and the figures.
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.RIDDLEBOX_CHROMIUM || '/usr/bin/chromium';
export const hasChromium = () => existsSync(CHROMIUM);

/// A 20:9 portrait phone with a pixel ratio of 2.625 and touch, set to Chinese (the game follows
/// the browser's languages on a first visit).
export const PHONE = {
  locale: 'zh-CN',
  viewport: { width: 412, height: 915 },
  deviceScaleFactor: 2.625,
  isMobile: true,
  hasTouch: true,
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
};

function chromiumArgs() {
  const args = [
    // This network reaches no outside host: nothing may try.
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--disable-default-apps', '--no-default-browser-check',
    // WebGL without a GPU.
    '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
    // A background tab would otherwise be slowed down while the tests watch it.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--autoplay-policy=document-user-activation-required',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // Sound waits for a gesture, as in a player's browser (the driver would allow it at once).
  return { ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'], executablePath: CHROMIUM, headless: true, args };
}

/// Starts Chromium with a fresh profile and the phone's context (or `context`'s overrides);
/// close() also removes the profile.
export async function launch(context = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'riddlebox-chromium-'));
  const browserContext = await chromium.launchPersistentContext(profile, { ...chromiumArgs(), ...PHONE, ...context });
  return {
    context: browserContext,
    async close() {
      await browserContext.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

/// A browser already running, as a player's is when they open a link: started, settled, and past
/// its first WebGL context (which costs a fresh Chromium on SwiftShader about 0.3 s once, whatever
/// the page). newVisit() gives a phone's page in a context of its own: nothing cached or stored,
/// no service worker; each visit's context is closed with close().
export async function launchRunning() {
  const browser = await chromium.launch(chromiumArgs());
  const first = await browser.newContext();
  const blank = await first.newPage();
  await blank.setContent('<canvas id="c"></canvas>');
  await blank.evaluate(() => document.getElementById('c').getContext('webgl').getError());
  await first.close();
  await new Promise((done) => setTimeout(done, 500));
  return {
    async newVisit() {
      const context = await browser.newContext(PHONE);
      const page = await context.newPage();
      return { page, close: () => context.close() };
    },
    close: () => browser.close(),
  };
}

/// Collects console errors and page errors of a page.
export function watchErrors(page) {
  const errors = [];
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  page.on('pageerror', (e) => errors.push(String(e)));
  return errors;
}

/// Collects the game files a page fetches, as paths from Assets/ on.
export function watchFetchedAssets(page) {
  const fetched = [];
  page.on('requestfinished', (r) => {
    const path = new URL(r.url()).pathname;
    if (path.includes('/Assets/')) fetched.push(path.slice(path.indexOf('/Assets/') + 1));
  });
  return fetched;
}

export const state = (page) => page.evaluate(() => window.riddlebox.state());
export const tree = (page) => page.evaluate(() => window.riddlebox.tree());

/// Waits until the page's game state satisfies `test` (polled), or fails naming `what`.
export async function waitFor(page, what, test, timeout = 30000) {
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

/// The level list's button for level `n`, with its lock and pass marks.
export function levelButton(dump, n) {
  const content = findObject(dump, 'HomeCanvas/Panel/Scroll View/Viewport/Content');
  const buttons = [];
  const walk = (objects) => objects.forEach((o) => (o.name === 'LevelButton' ? buttons.push(o) : walk(o.children || [])));
  walk(content ? content.children : []);
  for (const b of buttons) {
    const text = (b.children || []).find((c) => c.name === 'Text');
    if (b.activeInHierarchy && text && text.text === String(n)) {
      const shown = (name) => (b.children || []).some((c) => c.name === name && c.activeInHierarchy);
      return { button: b, locked: shown('LockedIcon'), passed: shown('PassIcon') };
    }
  }
  return null;
}

/// Opens the page (or reloads it) and waits for the title's first frames.
export async function openTitle(page, url) {
  if (url) await page.goto(url);
  else await page.reload();
  return waitFor(page, 'the title screen', (s) => s.scene === 'TitleScene' && s.frame > 3);
}

/// Taps the start button and waits for the home screen.
export async function startToHome(page, options) {
  await press(page, 'Canvas/StartButton', options);
  return waitFor(page, 'the home screen', (s) => s.scene === 'HomeScene');
}

/// Waits until an object is shown (or, with `shown` false, is not).
export async function waitShown(page, suffix, shown = true, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const object = findObject(await tree(page), suffix);
    if (!!object === shown) return object;
    if (Date.now() > end) throw new Error(`timed out waiting for ${suffix} to be ${shown ? 'shown' : 'gone'}`);
    await page.waitForTimeout(50);
  }
}

/// The home screen's level list once it is filled in: dump => { button, locked, passed } of `n`.
export async function levelList(page, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const dump = await tree(page);
    if (levelButton(dump, 1)) return (n) => levelButton(dump, n);
    if (Date.now() > end) throw new Error('timed out waiting for the level list');
    await page.waitForTimeout(50);
  }
}

/// The x of level `n`'s button in the list and the list's viewport, from a fresh dump.
async function listPlace(page, n) {
  const dump = await tree(page);
  const viewport = findObject(dump, 'HomeCanvas/Panel/Scroll View/Viewport');
  const entry = levelButton(dump, n);
  if (!viewport || !entry) throw new Error(`no level ${n} in the list`);
  const [x, , w] = entry.button.rect;
  return { x: x + w / 2, viewport: viewport.rect };
}

/// From home: swipes the list, with the mouse as a player would, to the page that holds level
/// `n` (the list opens on the page of the next level to play), and waits for its glide to end.
export async function showInList(page, n) {
  for (let swipe = 0; swipe < 4; ++swipe) {
    const { x, viewport } = await listPlace(page, n);
    const [vx, vy, vw, vh] = viewport;
    if (x > vx && x < vx + vw) return;
    const earlier = x < vx, y = vy + vh / 2;
    const from = await viewToPage(page, vx + vw * (earlier ? 0.2 : 0.8), y);
    const to = await viewToPage(page, vx + vw * (earlier ? 0.8 : 0.2), y);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 12 });
    await page.mouse.up();
    for (let last = null, still = 0; still < 3; ) {
      await page.waitForTimeout(100);
      const now = (await listPlace(page, n)).x;
      still = now === last ? still + 1 : 0;
      last = now;
    }
  }
  throw new Error(`level ${n} did not come into the list's view`);
}

/// From home: enters level `n` through the list.
export async function enterLevel(page, n, options) {
  await levelList(page);
  await showInList(page, n);
  const entry = levelButton(await tree(page), n);
  if (!entry || entry.locked) throw new Error(`level ${n} is not open in the list`);
  const p = await centreOf(page, entry.button);
  if (options && options.mouse) await page.mouse.click(p.x, p.y);
  else await page.touchscreen.tap(p.x, p.y);
  return waitFor(page, `level ${n}`, (s) => s.scene === `Level_${n}`);
}


/// Polls `read` in the page until it returns `want`.
export async function waitValue(page, what, read, want, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await page.evaluate(read);
    if (value === want) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what} to be ${want}; it is ${value}`);
    await page.waitForTimeout(50);
  }
}

/// Reads the page without touching it. Playwright's own evaluate runs as a user gesture, which
/// unlocks sound and history for the page; this goes through CDP without one, for tests of what a
/// page does before the player's first gesture. look(fn, arg) runs `fn(arg)` in the page.
export async function quietProbe(page) {
  const cdp = await page.context().newCDPSession(page);
  const look = async (fn, arg) => {
    const expression = `(${fn})(${JSON.stringify(arg === undefined ? null : arg)})`;
    const { result, exceptionDetails } = await cdp.send('Runtime.evaluate',
      { expression, returnByValue: true, awaitPromise: true, userGesture: false });
    if (exceptionDetails) throw new Error(`in the page: ${exceptionDetails.text} ${JSON.stringify(exceptionDetails.exception || {})}`);
    return result.value;
  };
  const probe = {
    look,
    state: () => look(() => ((window.riddlebox && typeof Module._riddlebox_state === 'function' && calledRun)
      ? window.riddlebox.state() : null)),
    async waitFor(what, test, timeout = 30000) {
      const end = Date.now() + timeout;
      for (let last; ; await page.waitForTimeout(50)) {
        last = await probe.state().catch(() => null);
        if (last && test(last)) return last;
        if (Date.now() > end) throw new Error(`timed out waiting for ${what}; last state ${JSON.stringify(last)}`);
      }
    },
    /// The centre, in page CSS pixels, of the shown object whose path ends with `suffix`.
    async centreOf(suffix) {
      const object = findObject(await look(() => window.riddlebox.tree()), suffix);
      if (!object) throw new Error(`nothing shown at ${suffix}`);
      const [x, y, w, h] = object.rect;
      return look(([vx, vy]) => {
        const canvas = Module.canvas, s = window.riddlebox.state(), box = canvas.getBoundingClientRect();
        const ratio = canvas.width / box.width;
        const left = (canvas.width - s.viewWidth) / 2, top = (canvas.height - s.viewHeight) / 2;
        return { x: box.left + (left + vx) / ratio, y: box.top + (top + s.viewHeight - vy) / ratio };
      }, [x + w / 2, y + h / 2]);
    },
    detach: () => cdp.detach(),
  };
  return probe;
}
