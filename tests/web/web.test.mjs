// The web build in a real browser: Debian's Chromium, headless, as a 20:9 phone with touch (and a
// desktop window with a mouse). Run by scripts/test through CTest (WebBrowser.Tests), or here with
// `node --test web.test.mjs` after scripts/web. RIDDLEBOX_WEB_PAGE names another page folder.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import {
  centreOf, enterLevel, findObject, hasChromium, launch, levelList, viewToPage, openTitle, press, quietProbe,
  startToHome, state, tree, waitFor, waitShown, waitValue, watchErrors, watchFetchedAssets,
} from './browser.mjs';
import { colourCount, decodePng, difference } from './picture.mjs';
import { startServer } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const pageFolder = process.env.RIDDLEBOX_WEB_PAGE || join(here, '../../build/web');
const SAVE = '/libsdl/Riddlebox/Riddlebox/prefs.json';

let server;
before(async () => {
  assert.ok(hasChromium(), 'Chromium is missing (scripts/deps web)');
  assert.ok(existsSync(join(pageFolder, 'index.html')), `no page in ${pageFolder} (scripts/web)`);
  server = await startServer(pageFolder);
});
after(async () => { if (server) await server.close(); });

const canvasPicture = async (page) => decodePng(await page.locator('#canvas').screenshot());
// The canvas's picture once `shows` holds for it (polled), or the last one after `timeout` ms.
const pictureWhen = async (page, shows, timeout = 10000) => {
  for (const end = Date.now() + timeout; ;) {
    const picture = await canvasPicture(page);
    if (shows(picture) || Date.now() > end) return picture;
    await page.waitForTimeout(50);
  }
};
const stored = (page) => page.evaluate(() => new Promise((ok) => {
  // Waits until the write-through to IndexedDB has settled.
  const poll = () => (window.riddlebox.storing() ? setTimeout(poll, 20) : ok());
  poll();
}));
const winLevel1 = async (page, options) => {
  await waitShown(page, 'Canvas/Panel/Image1/Button');
  await press(page, 'Canvas/Panel/Image1/Button', options);
  return waitShown(page, 'LevelUI/WinPanel/NextButton', true, 30000);
};

describe('the page on a phone', () => {
  let browser, page, errors;
  const languageFiles = [];
  before(async () => {
    browser = await launch();
    page = browser.context.pages()[0] || (await browser.context.newPage());
    errors = watchErrors(page);
    page.on('request', (r) => { if (new URL(r.url()).pathname.includes('/Assets/')) languageFiles.push(r.url()); });
  });
  after(async () => { if (browser) await browser.close(); });

  test('fills the portrait screen at the device pixel ratio and draws the title', async () => {
    const s = await openTitle(page, server.url);
    const fit = await page.evaluate(() => ({
      canvasW: Module.canvas.width, canvasH: Module.canvas.height, cssW: innerWidth, cssH: innerHeight,
      ratio: devicePixelRatio,
    }));
    assert.ok(fit.ratio > 2);
    assert.ok(Math.abs(fit.canvasW - fit.cssW * fit.ratio) <= 1 && Math.abs(fit.canvasH - fit.cssH * fit.ratio) <= 1,
      `canvas ${fit.canvasW}x${fit.canvasH} for ${fit.cssW}x${fit.cssH} at ${fit.ratio}`);
    // The view has the phone's shape: no bars worth the name.
    assert.ok(s.viewWidth >= fit.canvasW - 2 && s.viewHeight >= fit.canvasH - 4, JSON.stringify(s));
    assert.ok(Math.abs(s.density - fit.ratio) < 0.01);
    assert.ok(colourCount(await pictureWhen(page, (p) => colourCount(p) > 40)) > 40, 'the title is drawn');
    assert.ok(findObject(await tree(page), 'Canvas/StartButton'));
    // The canvas keeps its drawing buffer: the pulsing button is drawn again, not the screen.
    const drawn = await state(page);
    assert.equal(drawn.layerCache, 'kept');
    assert.ok(drawn.drawnShare > 0 && drawn.drawnShare < 0.3, JSON.stringify(drawn));
  });

  test('a tap reaches home and starts the sound', async () => {
    // Headless Chromium lets any page sound; the game itself waits for the gesture.
    assert.equal((await state(page)).audioUnlocked, false, 'no sound before the first gesture');
    const title = await canvasPicture(page);
    const s = await startToHome(page);
    assert.equal(s.audioUnlocked, true);
    await waitValue(page, 'the audio context', () => window.riddlebox.audioState(), 'running');
    const home = await pictureWhen(page, (p) => difference(title, p) > 0.3);
    assert.ok(difference(title, home) > 0.3, 'home is drawn, not the title');
    assert.equal(findObject(await tree(page), 'HomeCanvas/Title/Text').text, '谜题盒子', 'in Chinese at first');
    assert.deepEqual(languageFiles, [], 'Chinese needs no file of another language');
  });

  test('a still screen rests, and a touch wakes it at once', async () => {
    await waitFor(page, 'home at rest', (s) => s.scene === 'HomeScene' && s.resting, 5000);
    const before = await state(page);
    await press(page, 'HomeCanvas/Panel/SettingButton');
    await waitShown(page, 'HomeCanvas/SettingPanel/BgImage/CloseButton', true, 2000);
    const woken = await state(page);
    assert.equal(woken.resting, false);
    // At the display's pace again: more frames than a resting screen's ten a second.
    await page.waitForTimeout(500);
    assert.ok((await state(page)).frame - woken.frame > 8, 'frames at the display pace');
    assert.ok(woken.frame > before.frame);
    await press(page, 'HomeCanvas/SettingPanel/BgImage/CloseButton');
    await waitShown(page, 'HomeCanvas/SettingPanel', false);
  });

  test('level 1 is won by touch and the win panel shows', async () => {
    const entry = (await levelList(page))(1);
    assert.ok(entry && !entry.locked);
    await enterLevel(page, 1);
    await winLevel1(page);
    const win = findObject(await tree(page), 'LevelUI/WinPanel');
    assert.ok(win && win.activeInHierarchy);
  });

  test('the progress is there after a reload', async () => {
    const s = await state(page);
    assert.ok(s.flushes > 0, 'the win was flushed');
    await stored(page);
    await openTitle(page);
    await startToHome(page);
    const level = await levelList(page);
    assert.equal(level(1).passed, true, 'level 1 is passed');
    assert.equal(level(2).locked, false, 'level 2 is open');
    assert.equal(level(3).locked, true, 'level 3 is still locked');
  });

  test('hidden, the page pauses (saved, silent, no game time); shown, it resumes', async () => {
    // Headless Chromium never hides a page by itself: the page is told it is hidden as a browser
    // tells it (the visibility properties and the event), and its animation frames go on, so
    // nothing but the pause can keep game time still.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const flushes = (await state(page)).flushes;
    await setHidden(true);
    const hidden = await state(page);
    assert.equal(hidden.paused, true, 'in the background at once');
    assert.equal(hidden.audioPaused, true);
    assert.ok(hidden.flushes > flushes, 'the store was flushed on hiding');
    await waitValue(page, 'the audio context', () => window.riddlebox.audioState(), 'suspended');
    await page.waitForTimeout(400);
    const still = await state(page);
    assert.equal(still.gameTime, hidden.gameTime, 'no game time passes');
    assert.equal(still.frame, hidden.frame);

    await setHidden(false);
    const shown = await waitFor(page, 'the foreground', (s) => !s.paused && s.gameTime > hidden.gameTime + 0.2);
    assert.equal(shown.audioPaused, false);
    await waitValue(page, 'the audio context', () => window.riddlebox.audioState(), 'running');
  });

  test('can be installed: Chromium finds the manifest and the worker good enough', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    const cdp = await browser.context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const fields = JSON.parse(manifest.data);
    assert.equal(fields.display, 'fullscreen');
    assert.equal(fields.orientation, 'portrait');
    await cdp.detach();
  });

  test('with the network off a reload still plays (service worker)', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await browser.context.setOffline(true);
    try {
      await openTitle(page);
      await startToHome(page);
      assert.equal(await page.evaluate(() => navigator.onLine), false);
      assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), 'served by the worker');
      assert.equal((await levelList(page))(2).locked, false, 'with its save');
    } finally {
      await browser.context.setOffline(false);
    }
  });

  test("the page's safe area keeps the game clear of a notch", async () => {
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 32, bottom: 24 } });
    await page.evaluate(() => window.dispatchEvent(new Event('resize')));
    const ratio = await page.evaluate(() => devicePixelRatio);
    const s = await waitFor(page, 'the insets', (st) => st.safeTop > 0);
    assert.ok(Math.abs(s.safeTop - 32 * ratio) <= 1 && Math.abs(s.safeBottom - 24 * ratio) <= 1, JSON.stringify(s));
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: {} });
    await page.evaluate(() => window.dispatchEvent(new Event('resize')));
    await waitFor(page, 'no insets', (st) => st.safeTop === 0);
  });

  test('no console error on the whole way', () => {
    assert.deepEqual(errors, []);
  });
});

describe('the first touch', () => {
  test('in a fresh tab where nothing ran before it, one tap starts the sound', async () => {
    const browser = await launch();
    try {
      const page = browser.context.pages()[0] || (await browser.context.newPage());
      const errors = watchErrors(page);
      const probe = await quietProbe(page);
      await page.goto(server.url);
      await probe.waitFor('the title with its sound device open', (s) => s.scene === 'TitleScene' && s.frame > 3 && s.audioOpen);
      const audio = () => probe.look(() => window.riddlebox.audioState());
      assert.equal(await audio(), 'suspended', 'silent before any gesture (nothing gave the page one)');
      const start = await probe.centreOf('Canvas/StartButton');
      await page.touchscreen.tap(start.x, start.y);
      await probe.waitFor('home', (s) => s.scene === 'HomeScene' && s.audioUnlocked);
      const end = Date.now() + 5000;
      while ((await audio()) !== 'running' && Date.now() < end) await page.waitForTimeout(50);
      assert.equal(await audio(), 'running', 'the sound device runs after the first tap');
      await probe.detach();
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
    }
  });
});

describe('the puzzles that need more than a tap', () => {
  let browser, page, errors;
  before(async () => {
    browser = await launch();
    page = await browser.context.newPage();
    errors = watchErrors(page);
  });
  after(async () => { if (browser) await browser.close(); });

  test('level 2 is won by dragging the board upright with the mouse', async () => {
    await page.goto(server.url + '?goto=Level_2');
    await waitFor(page, 'level 2', (s) => s.scene === 'Level_2');
    const board = await waitShown(page, 'Canvas/Board');
    const [x, y, w, h] = board.rect;
    const cx = x + w / 2, cy = y + h / 2, radius = 90;
    const tilt = ((board.angle % 360) + 540) % 360 - 180;
    // Grip above the centre and turn the hand by the opposite of the tilt, in small steps.
    const at = (degrees) => viewToPage(page, cx + radius * Math.cos(degrees * Math.PI / 180),
      cy + radius * Math.sin(degrees * Math.PI / 180));
    let p = await at(90);
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    const steps = Math.max(1, Math.ceil(Math.abs(tilt) / 5));
    for (let k = 1; k <= steps; ++k) {
      p = await at(90 - tilt * k / steps);
      await page.mouse.move(p.x, p.y);
      await page.waitForTimeout(20);
    }
    await page.mouse.up();
    await waitShown(page, 'LevelUI/WinPanel/NextButton', true, 30000);
  });

  test('level 7 is won by holding the button with a finger', async () => {
    await page.goto(server.url + '?goto=Level_7');
    await waitFor(page, 'level 7', (s) => s.scene === 'Level_7');
    const button = await waitShown(page, 'Canvas/HoldButton');
    const p = await centreOf(page, button);
    const cdp = await browser.context.newCDPSession(page);
    const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await touch('touchStart', [{ x: p.x, y: p.y, id: 1 }]);
    try {
      await waitShown(page, 'LevelUI/UI_FrameAni', true, 30000);
    } finally {
      await touch('touchEnd', []);
    }
    await waitShown(page, 'LevelUI/WinPanel/NextButton', true, 30000);
    assert.deepEqual(errors, []);
  });
});

describe('the back button', () => {
  let browser, page, errors;
  before(async () => {
    browser = await launch();
    page = await browser.context.newPage();
    errors = watchErrors(page);
  });
  after(async () => { if (browser) await browser.close(); });

  test('goes one step up like the back key, and leaves the page only where it would quit', async () => {
    await page.goto('about:blank');
    await page.goto(server.url + '?goto=Level_1');
    await waitFor(page, 'level 1', (s) => s.scene === 'Level_1');
    await press(page, 'Canvas/Panel');  // a gesture, as a player's, before the browser's back
    await page.goBack({ waitUntil: 'commit' }).catch(() => {});
    await waitShown(page, 'LevelUI/BackPanel');
    assert.ok(page.url().startsWith(server.url), 'still on the game');
    await page.goBack({ waitUntil: 'commit' }).catch(() => {});
    await waitShown(page, 'LevelUI/BackPanel', false);
    // Escape is the same key.
    await page.keyboard.press('Escape');
    await waitShown(page, 'LevelUI/BackPanel');
    await press(page, 'LevelUI/BackPanel/HomeButton');
    await waitFor(page, 'home', (s) => s.scene === 'HomeScene');
    assert.ok(page.url().startsWith(server.url));
    // At home the back key quits: the browser leaves the game, with its store saved.
    await page.goBack({ waitUntil: 'commit' }).catch(() => {});
    await page.waitForURL('about:blank', { timeout: 20000 });
    assert.deepEqual(errors, []);
  });

  test('at home after several reloads, one back leaves the way the player came', async () => {
    await page.goto('about:blank');
    await page.goto(server.url + '?goto=HomeScene');
    await waitFor(page, 'home', (s) => s.scene === 'HomeScene');
    const length = await page.evaluate(() => history.length);
    for (let i = 0; i < 3; ++i) {
      await page.reload();
      await waitFor(page, `home after reload ${i + 1}`, (s) => s.scene === 'HomeScene' && s.frame > 3);
      assert.equal(await page.evaluate(() => history.length), length, `no history entry per load (reload ${i + 1})`);
    }
    await press(page, 'HomeCanvas/Title/Text');  // the player touches the game
    await page.goBack({ waitUntil: 'commit' }).catch(() => {});
    await page.waitForURL('about:blank', { timeout: 10000 });
    assert.deepEqual(errors, []);
  });
});

describe('the page on a desktop browser', () => {
  let browser, page, errors;
  before(async () => {
    browser = await launch({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 1, isMobile: false, hasTouch: false });
    page = await browser.context.newPage();
    errors = watchErrors(page);
  });
  after(async () => { if (browser) await browser.close(); });

  test('is letterboxed and plays with the mouse, in English too', async () => {
    const s = await openTitle(page, server.url);
    assert.ok(Math.abs(s.viewWidth / s.viewHeight - 540 / 960) < 0.01, JSON.stringify(s));
    assert.equal(s.viewHeight, 800);
    await startToHome(page, { mouse: true });
    await press(page, 'HomeCanvas/Panel/SettingButton', { mouse: true });
    await waitShown(page, 'HomeCanvas/SettingPanel');
    // The language row opens the list of languages; a choice closes it.
    await press(page, 'HomeCanvas/SettingPanel/BgImage/Language/Choice', { mouse: true });
    await waitShown(page, 'HomeCanvas/SettingPanel/BgImage/Language/English/Unselect');
    await press(page, 'HomeCanvas/SettingPanel/BgImage/Language/English/Unselect', { mouse: true });
    await waitShown(page, 'HomeCanvas/SettingPanel/BgImage/Language/List', false);
    const dumpNow = await tree(page);
    const texts = [];
    const walk = (os) => os.forEach((o) => { if (o.activeInHierarchy && o.text) texts.push(o.text); walk(o.children || []); });
    dumpNow.scenes.forEach((scene) => walk(scene.objects));
    assert.ok(texts.some((t) => /[A-Za-z]{3,}/.test(t)), `English texts: ${texts.join(' | ')}`);
    await press(page, 'HomeCanvas/SettingPanel/BgImage/CloseButton', { mouse: true });
    await waitShown(page, 'HomeCanvas/SettingPanel', false);
    await enterLevel(page, 1, { mouse: true });
    await winLevel1(page, { mouse: true });
    // A resized wide window keeps the view letterboxed in it.
    await page.setViewportSize({ width: 1000, height: 700 });
    const resized = await waitFor(page, 'the new size', (st) => st.viewHeight === 700);
    assert.ok(Math.abs(resized.viewWidth / resized.viewHeight - 540 / 960) < 0.01, JSON.stringify(resized));
    // A window turned upright, no wider than a tablet, is used whole.
    await page.setViewportSize({ width: 700, height: 1000 });
    const upright = await waitFor(page, 'the upright size', (st) => st.viewHeight === 1000);
    assert.equal(upright.viewWidth, 700, JSON.stringify(upright));
    assert.deepEqual(errors, []);
  });
});

// The texts shown now, and those that are not Japanese: kana or kanji, a number, or a language's
// own name (the list of languages names each in its own).
const shownTexts = async (page) => {
  const texts = [];
  const walk = (os) => os.forEach((o) => { if (o.activeInHierarchy && o.text) texts.push(o.text); walk(o.children || []); });
  (await tree(page)).scenes.forEach((scene) => walk(scene.objects));
  return texts;
};
const OWN_NAMES = ['简体中文', 'English', '日本語', '한국어', '繁體中文', 'Español', 'Français', 'Deutsch', 'Português', 'Русский'];
const notJapanese = (texts) =>
  texts.filter((t) => !/[\u3040-\u30ff\u4e00-\u9fff]/.test(t) && !/^[0-9]+$/.test(t) && !OWN_NAMES.includes(t));

describe('the page in Japanese', () => {
  test('Japanese chosen on the settings panel fetches its files and shows every text in Japanese', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      const errors = watchErrors(page);
      const fetched = watchFetchedAssets(page);
      await openTitle(page, server.url);
      await startToHome(page);
      assert.deepEqual(fetched, [], 'a Chinese visit fetches no language\'s files');
      await press(page, 'HomeCanvas/Panel/SettingButton');
      await waitShown(page, 'HomeCanvas/SettingPanel');
      await press(page, 'HomeCanvas/SettingPanel/BgImage/Language/Choice');
      await waitShown(page, 'HomeCanvas/SettingPanel/BgImage/Language/Japanese/Unselect');
      // Every language is in the list by its own name.
      const names = await shownTexts(page);
      for (const name of OWN_NAMES) assert.ok(names.includes(name), `${name} in ${names.join(' | ')}`);
      await press(page, 'HomeCanvas/SettingPanel/BgImage/Language/Japanese/Unselect');
      const end = Date.now() + 20000;
      while (findObject(await tree(page), 'HomeCanvas/SettingPanel/BgImage/Text').text !== '設定') {
        assert.ok(Date.now() < end, 'the panel never turned Japanese');
        await page.waitForTimeout(50);
      }
      assert.deepEqual(fetched.sort(), ['Assets/Fonts/Game-ja-Bold.otf', 'Assets/Fonts/Game-ja.otf', 'Assets/Text/ja.po']);
      const texts = await shownTexts(page);
      assert.deepEqual(notJapanese(texts), [], `not Japanese: ${texts.join(' | ')}`);
      assert.equal(findObject(await tree(page), 'HomeCanvas/Title/Text').text, 'なぞばこ');
      assert.equal(await page.evaluate(() => document.title), 'なぞばこ');
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
    }
  });


  test('a Japanese browser\'s first visit fetches the Japanese files and shows every text in Japanese', async () => {
    const browser = await launch({ locale: 'ja-JP' });
    try {
      const page = await browser.context.newPage();
      const errors = watchErrors(page);
      const fetched = watchFetchedAssets(page);
      await openTitle(page, server.url);
      await waitShown(page, 'Canvas/TitleImage_en');
      const end = Date.now() + 20000;
      while (findObject(await tree(page), 'Canvas/TitleImage_en/Title').text !== 'なぞばこ') {
        assert.ok(Date.now() < end, 'the title never turned Japanese');
        await page.waitForTimeout(50);
      }
      assert.deepEqual(fetched.sort(), ['Assets/Fonts/Game-ja-Bold.otf', 'Assets/Fonts/Game-ja.otf', 'Assets/Text/ja.po']);
      // The page's own words follow: its title, its language, its closing notice.
      assert.deepEqual(await page.evaluate(() => [document.title, document.documentElement.lang,
        document.querySelector('#closed button').textContent]), ['なぞばこ', 'ja', '\u21bb もういちど']);
      await startToHome(page);
      await press(page, 'HomeCanvas/Panel/SettingButton');
      await waitShown(page, 'HomeCanvas/SettingPanel');
      const texts = await shownTexts(page);
      assert.deepEqual(notJapanese(texts), [], `not Japanese: ${texts.join(' | ')}`);
      assert.ok(texts.includes('設定'), texts.join(' | '));
      // Kept for the next visit, offline too.
      const kept = await page.evaluate(() => caches.keys().then((keys) => Promise.all(keys.map((k) => caches.open(k)
        .then((c) => c.match('Assets/Fonts/Game-ja.otf', { ignoreSearch: true }))))).then((hits) => hits.some(Boolean)));
      assert.ok(kept, 'the Japanese font is in the offline copy');
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
    }
  });
});

describe('the offline copy', () => {
  test('a new build replaces the cached one', async () => {
    // Two builds on one address: the page as built, then the same files under another build id.
    const folder = mkdtempSync(join(tmpdir(), 'riddlebox-page-'));
    cpSync(pageFolder, folder, { recursive: true });
    const host = await startServer(folder);
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      const errors = watchErrors(page);
      const id = readFileSync(join(folder, 'build-id.txt'), 'utf8').trim();
      await openTitle(page, host.url);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const cacheNames = () => page.evaluate(() => caches.keys());
      await waitValue(page, 'the first cache', () => caches.keys().then((k) => k.join()), `riddlebox-${id}`);

      const next = id.split('').reverse().join('');
      for (const name of ['sw.js', 'index.html', 'build-id.txt']) {
        const file = join(folder, name);
        writeFileSync(file, readFileSync(file, 'utf8').replaceAll(id, next));
      }
      await openTitle(page);  // the old copy answers, and the browser finds the new worker
      await waitValue(page, 'the new cache alone', () => caches.keys().then((k) => k.join()), `riddlebox-${next}`);
      await openTitle(page);
      const script = await page.evaluate(() => document.querySelector('script[src*="riddlebox.js"]').src);
      assert.ok(script.endsWith(`?v=${next}`), script);
      assert.deepEqual(await cacheNames(), [`riddlebox-${next}`]);
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
      await host.close();
      rmSync(folder, { recursive: true, force: true });
    }
  });
});

describe('the stored save', () => {
  // The browser's own record of the save, as IDBFS keeps it in IndexedDB.
  const records = (page, keys) => page.evaluate((wanted) => new Promise((ok, fail) => {
    const open = indexedDB.open('/libsdl');
    open.onerror = () => fail(open.error);
    open.onsuccess = () => {
      const store = open.result.transaction(['FILE_DATA']).objectStore('FILE_DATA'), out = {};
      let left = wanted.length;
      wanted.forEach((key) => {
        const get = store.get(key);
        get.onsuccess = () => {
          const v = get.result;
          out[key] = v === undefined ? null : {
            date: v.timestamp instanceof Date, mode: v.mode,
            text: ArrayBuffer.isView(v.contents) ? new TextDecoder().decode(v.contents) : null,
          };
          if (--left === 0) { open.result.close(); ok(out); }
        };
      });
    };
  }), keys);

  test('a save record that cannot be read is kept aside and replaced by the defaults, once', async () => {
    // Each record is written while no game runs on the site (from another of its addresses, in a
    // tab of its own), so nothing of the game's can write over it before the visit that reads it.
    const cases = [
      { name: 'garbage bytes', record: "({ timestamp: new Date(), mode: 33206, contents: new TextEncoder().encode('\\u0000{garbage') })", kept: '\u0000{garbage' },
      { name: 'a string for a record', record: "'not a record'", kept: 'not a record' },
      { name: 'a number for its date', record: "({ timestamp: 5, mode: 33206, contents: new TextEncoder().encode('{\"values\"') })", kept: '{"values"' },
      { name: 'an object of another shape', record: "({ level: 5 })", kept: '{"level":5}' },
    ];
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      const errors = watchErrors(page);
      const warnings = [];
      page.on('console', (m) => { if (m.type() === 'warning' && m.text().includes('prefs.json')) warnings.push(m.text()); });
      await openTitle(page, server.url);
      // A player's save first, so that its folders are stored as a player's are.
      await page.evaluate((path) => new Promise((ok, fail) => {
        Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        Module.FS.writeFile(path, '{"values": {"PassedLevelCount": {"int": 5}}, "version": 1}');
        Module.FS.syncfs(false, (e) => (e ? fail(e) : ok()));
      }), SAVE);
      for (const c of cases) {
        await page.goto('about:blank');
        const writer = await browser.context.newPage();
        await writer.goto(server.url + 'build-id.txt');
        await writer.evaluate(([key, make]) => new Promise((ok, fail) => {
          const open = indexedDB.open('/libsdl');
          open.onsuccess = () => {
            const t = open.result.transaction(['FILE_DATA'], 'readwrite');
            t.objectStore('FILE_DATA').put(new Function(`return ${make}`)(), key);
            t.oncomplete = () => { open.result.close(); ok(); };
            t.onerror = () => fail(t.error);
          };
          open.onerror = () => fail(open.error);
        }), [SAVE, c.record]);
        await writer.close();
        warnings.length = 0;
        await openTitle(page, server.url);
        await stored(page);
        assert.equal(warnings.length, 1, `${c.name}: one warning: ${warnings.join(' | ')}`);
        const r = await records(page, [SAVE, SAVE + '.corrupt']);
        assert.equal(r[SAVE + '.corrupt'] && r[SAVE + '.corrupt'].text, c.kept, `${c.name}: its bytes are kept aside`);
        assert.ok(r[SAVE] && r[SAVE].date && r[SAVE].text, `${c.name}: the save is a record again: ${JSON.stringify(r[SAVE])}`);
        const save = JSON.parse(r[SAVE].text);
        assert.equal(save.version, 1);
        assert.equal(save.values.PassedLevelCount, undefined, `${c.name}: the defaults`);
        await openTitle(page);
        assert.equal(warnings.length, 1, `${c.name}: the next visit finds a good save`);
      }
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
    }
  });

  test('a corrupt stored file is set aside and the game starts afresh, as on the desktop', async () => {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      const errors = watchErrors(page);
      await openTitle(page, server.url);
      await page.evaluate((path) => new Promise((ok, fail) => {
        Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
        Module.FS.writeFile(path, '{"values": {"PassedLevelCount": {"int": 5}}, "version": 1');  // cut short
        Module.FS.syncfs(false, (e) => (e ? fail(e) : ok()));
      }), SAVE);
      const warnings = [];
      page.on('console', (m) => { if (m.type() === 'warning') warnings.push(m.text()); });
      await openTitle(page);
      const files = await page.evaluate((path) => ({
        corrupt: Module.FS.analyzePath(path + '.corrupt').exists,
      }), SAVE);
      assert.equal(files.corrupt, true, 'the bad file is kept beside');
      assert.ok(warnings.some((w) => w.includes('prefs.json')), warnings.join('\n'));
      await startToHome(page);
      assert.equal((await levelList(page))(2).locked, true, 'defaults: only level 1 open');
      assert.deepEqual(errors, []);
    } finally {
      await browser.close();
    }
  });
});
