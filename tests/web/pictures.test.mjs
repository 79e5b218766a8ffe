// The browser build's WebGL held to SDL's software renderer on every screen: the picture tour of
// tests/pictures (every screen of the build list at its start and after a scripted input, played
// once by the player bot and kept as a replay) is drawn by the headless desktop game and by the
// page in Chromium, and picture_tool compares the two pictures of each shot (PictureDiff). The
// page takes its pictures itself (--screenshot reads back what WebGL drew) and, for the test only,
// runs its frames back to back instead of at the display's rate: the frames and their pictures
// are the same, there are just no waits between them.
// Needs the desktop build (scripts/test makes it; RIDDLEBOX_BINARY and RIDDLEBOX_PICTURE_TOOL name
// other ones) and the page (scripts/web).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { hasChromium, launch, watchErrors } from './browser.mjs';
import { startServer } from './serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const pageFolder = process.env.RIDDLEBOX_WEB_PAGE || join(here, '../../build/web');
const desktop = join(here, '../../build/default');
const game = process.env.RIDDLEBOX_BINARY || join(desktop, 'app/riddlebox');
const tool = process.env.RIDDLEBOX_PICTURE_TOOL || join(desktop, 'tests/pictures/picture_tool');

let server, folder;
before(async () => {
  assert.ok(hasChromium(), 'Chromium is missing (scripts/deps web)');
  assert.ok(existsSync(join(pageFolder, 'index.html')), `no page in ${pageFolder} (scripts/web)`);
  for (const binary of [game, tool]) assert.ok(existsSync(binary), `no ${binary}: the desktop build makes it (scripts/test)`);
  server = await startServer(pageFolder);
  folder = mkdtempSync(join(tmpdir(), 'riddlebox-pictures-'));
});
after(async () => {
  if (server) await server.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

const shotName = (s) => `${s.screen}-${s.moment}`;
// Trace lines before the tour's last frame: the end of a run (its unloads) is not compared.
const traceOf = (text, frames) => text.split('\n').filter((l) => l && JSON.parse(l).frame < frames);

// The page reads the replay from its own file system, written there before the game starts; once
// it runs, its frames follow each other at once.
function prepareTour(replay) {
  let module;
  Object.defineProperty(window, 'Module', {
    configurable: true,
    get: () => module,
    set: (m) => {
      if (m && !m.pictureTour) {
        m.pictureTour = true;
        m.preRun = [].concat(m.preRun || [], () => {
          FS.mkdir('/pictures');
          FS.writeFile('/pictures/tour.jsonl', replay);
        });
        m.postRun = [].concat(m.postRun || [], () => _emscripten_set_main_loop_timing(2, 0));
      }
      module = m;
    },
  });
}

test('WebGL draws every screen of the tour as the software renderer does', async () => {
  execFileSync(tool, ['tour', folder]);
  const tour = JSON.parse(readFileSync(join(folder, 'tour.json'), 'utf8'));
  const replay = join(folder, 'tour.jsonl');
  const software = join(folder, 'software'), webgl = join(folder, 'webgl');
  mkdirSync(software);
  mkdirSync(webgl);
  // Each picture with its tree dump, which lets a failure name what lies where they differ.
  const shots = tour.shots.flatMap((s) => {
    const at = `${s.frame}:${software}/${shotName(s)}`;
    return ['--screenshot', `${at}.png`, '--dump-tree', `${at}.json`];
  });
  execFileSync(game, ['--headless', '--seed', String(tour.seed), '--frames', String(tour.frames), '--fixed-dt',
    tour.frameTime, '--replay', replay, '--prefs', join(software, 'prefs.json'), '--trace', join(software, 'trace.jsonl'),
    ...shots], { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy' }, stdio: 'pipe' });

  // The view the desktop draws, pixel for pixel: 540x960 CSS pixels at a ratio of 1.
  const browser = await launch({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, isMobile: false });
  try {
    const page = browser.context.pages()[0] || (await browser.context.newPage());
    const errors = watchErrors(page);
    await page.addInitScript(prepareTour, readFileSync(replay, 'utf8'));
    const query = new URLSearchParams({ window: '540x960', seed: tour.seed, 'fixed-dt': tour.frameTime,
      replay: '/pictures/tour.jsonl', trace: '/pictures/trace.jsonl' });
    for (const s of tour.shots) query.append('screenshot', `${s.frame}:/pictures/${shotName(s)}.png`);
    await page.goto(`${server.url}?${query}`);
    const last = tour.shots[tour.shots.length - 1].frame;
    const end = Date.now() + 300000;
    for (let frame = 0; frame <= last; await page.waitForTimeout(100)) {
      assert.ok(Date.now() < end, `the page reached only frame ${frame} of ${last}`);
      frame = await page.evaluate(() => (typeof calledRun !== 'undefined' && calledRun ? window.riddlebox.state().frame : 0));
    }
    assert.ok(await page.evaluate(() => typeof GLctx !== 'undefined' && GLctx instanceof WebGLRenderingContext),
      'the page did not draw with WebGL');
    const read = (path) => page.evaluate((p) => {
      const bytes = FS.readFile(p);
      let text = '';
      for (let i = 0; i < bytes.length; i += 32768) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 32768));
      return btoa(text);
    }, path);
    for (const s of tour.shots)
      writeFileSync(join(webgl, `${shotName(s)}.png`), Buffer.from(await read(`/pictures/${shotName(s)}.png`), 'base64'));
    const played = traceOf(Buffer.from(await read('/pictures/trace.jsonl'), 'base64').toString('utf8'), tour.frames);
    const headless = traceOf(readFileSync(join(software, 'trace.jsonl'), 'utf8'), tour.frames);
    for (let i = 0; i < Math.max(played.length, headless.length); ++i)
      assert.equal(played[i], headless[i], `the page played another game than the headless run, from trace line ${i + 1}`);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
  }

  let report;
  try {
    report = execFileSync(tool, ['compare', join(folder, 'tour.json'), software, webgl], { encoding: 'utf8' });
  } catch (e) {
    assert.fail(`WebGL and the software renderer differ:\n${e.stdout}`);
  }
  console.log(report.replace(/^/gm, '  '));
});
