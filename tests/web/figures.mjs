// The web build's figures (scripts/web bench): what a first visit transfers (gzipped, counted by
// the server), the time to the first frame locally (in a browser started for the visit, and in one
// already running, as a player's is) and on a slow phone's network and CPU, the
// main thread's time per frame on the title, home and a physics level, and the wasm heap at its
// peak over a path through every screen. Prints a table; each figure is the median of fresh runs.
import { hasChromium, launch, launchRunning, openTitle, press, startToHome, state, waitFor, waitShown } from './browser.mjs';
import { startServer } from './serve.mjs';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const pageFolder = process.env.RIDDLEBOX_WEB_PAGE || join(here, '../../build/web');
const runs = Number(process.env.RIDDLEBOX_WEB_RUNS || 5);
// Every level of the build list, the one list of levels.
const levelCount = JSON.parse(readFileSync(join(here, '../../Assets/build.json'), 'utf8'))
  .scenes.filter((s) => s.includes('/Levels/')).length;
if (!hasChromium()) {
  console.error('figures: Chromium is missing (scripts/deps web)');
  process.exit(1);
}

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const percentile = (xs, p) => { const s = [...xs].sort((a, b) => a - b); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

const server = await startServer(pageFolder);
// Another build of the page (RIDDLEBOX_WEB_BESIDE=folder) whose start-up is measured in turn with
// this one, visit for visit, for a comparison that the machine's load does not skew.
const besideFolder = process.env.RIDDLEBOX_WEB_BESIDE;
const besideServer = besideFolder ? await startServer(besideFolder) : null;

// Navigates and reads where the start went: the code running, the game booted, the first frame.
async function startUp(page, srv = server) {
  await page.goto(srv.url);
  await waitFor(page, 'the first frame', (s) => s.frame >= 1, 60000);
  return page.evaluate(() => ({
    firstFrame: window.riddlebox.firstFrameMs, main: window.riddlebox.mainMs, booted: window.riddlebox.bootedMs }));
}

// A fresh profile: nothing cached, no service worker yet.
async function firstVisit({ slow = false, srv = server } = {}) {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    if (slow) {
      const cdp = await browser.context.newCDPSession(page);
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions',
        { offline: false, latency: 80, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    }
    const before = srv.stats.bytes, first = srv.stats.requests.length;
    const { firstFrame, main, booted } = await startUp(page, srv);
    // Everything the first visit loads: the page, the game, and the worker's offline copy.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(500);
    return { firstFrame, main, booted, bytes: srv.stats.bytes - before, files: srv.stats.requests.slice(first) };
  } finally {
    await browser.close();
  }
}

async function frameTimes(query, settle, seconds = 4) {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    await page.goto(server.url + query);
    await settle(page);
    await page.waitForTimeout(1000);
    await page.evaluate(() => window.riddlebox.takeFrameTimes());
    await page.waitForTimeout(seconds * 1000);
    return await page.evaluate(() => window.riddlebox.takeFrameTimes());
  } finally {
    await browser.close();
  }
}

// Through every screen: home with its settings open, then each level by its skip button.
async function peakHeap() {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    await openTitle(page, server.url);
    await startToHome(page);
    await press(page, 'HomeCanvas/Panel/SettingButton');
    await waitShown(page, 'HomeCanvas/SettingPanel/BgImage/CloseButton');
    await press(page, 'HomeCanvas/SettingPanel/BgImage/CloseButton');
    await waitShown(page, 'HomeCanvas/SettingPanel', false);
    await page.goto(server.url + '?goto=Level_1');
    for (let level = 1; level <= levelCount; ++level) {
      await waitFor(page, `level ${level}`, (s) => s.scene === `Level_${level}`);
      await page.waitForTimeout(500);
      await press(page, 'LevelUI/ButtonPanel/BackButton');
      await waitShown(page, 'LevelUI/BackPanel/SkipButton');
      await press(page, 'LevelUI/BackPanel/SkipButton');
      await waitShown(page, 'LevelUI/WinPanel/NextButton', true, 15000);
      await press(page, 'LevelUI/WinPanel/NextButton');
    }
    await waitFor(page, 'home after the last level', (s) => s.scene === 'HomeScene');
    return await page.evaluate(() => ({ memory: window.riddlebox.heapBytes(), peak: window.riddlebox.state().heapPeak }));
  } finally {
    await browser.close();
  }
}

const local = [], slow = [], mains = [], boots = [], running = [];
const beside = { local: [], running: [], slow: [] };
let transfer = 0, files = [];
// A browser started for the visit, and one already running, in turn.
const runningBrowser = await launchRunning();
for (let i = 0; i < runs; ++i) {
  const r = await firstVisit();
  local.push(r.firstFrame);
  mains.push(r.main);
  boots.push(r.booted);
  transfer = r.bytes;
  files = r.files;
  const visit = await runningBrowser.newVisit();
  running.push((await startUp(visit.page)).firstFrame);
  await visit.close();
  if (besideServer) {
    beside.local.push((await firstVisit({ srv: besideServer })).firstFrame);
    const other = await runningBrowser.newVisit();
    beside.running.push((await startUp(other.page, besideServer)).firstFrame);
    await other.close();
  }
}
await runningBrowser.close();
for (let i = 0; i < Math.max(3, Math.ceil(runs / 2)); ++i) {
  slow.push((await firstVisit({ slow: true })).firstFrame);
  if (besideServer) beside.slow.push((await firstVisit({ slow: true, srv: besideServer })).firstFrame);
}

const title = await frameTimes('', (p) => waitFor(p, 'title', (s) => s.scene === 'TitleScene'));
const home = await frameTimes('?goto=HomeScene', (p) => waitFor(p, 'home', (s) => s.scene === 'HomeScene'));
const physics = await frameTimes('?goto=Level_6', (p) => waitFor(p, 'level 6', (s) => s.scene === 'Level_6'));
const heap = await peakHeap();
await server.close();
if (besideServer) await besideServer.close();

const rows = [
  ['browser: first visit, transferred gzipped (page, game, assets, offline copy)', (transfer / 1048576).toFixed(2), 'MB', '≤ 1.5 MB'],
  [`browser: first frame after navigation, local (median of ${local.length})`, Math.round(median(local)), 'ms', '≤ 0.5 s'],
  [`browser: first frame, local, in a browser already running (median of ${running.length})`, Math.round(median(running)), 'ms', '≤ 0.5 s'],
  [`browser: first frame, 9 Mbit/s, 80 ms RTT, CPU 4x slower (median of ${slow.length})`, (median(slow) / 1000).toFixed(2), 's', '≤ 2.5 s'],
  ['browser: main thread per frame, title: median / p99', `${median(title).toFixed(2)} / ${percentile(title, 0.99).toFixed(2)}`, 'ms', ''],
  ['browser: main thread per frame, home: median / p99', `${median(home).toFixed(2)} / ${percentile(home, 0.99).toFixed(2)}`, 'ms', ''],
  ['browser: main thread per frame, level 6 (physics): median / p99', `${median(physics).toFixed(2)} / ${percentile(physics, 0.99).toFixed(2)}`, 'ms', ''],
  ['browser: wasm memory at its peak, every screen: in use (heap break) / reserved', `${(heap.peak / 1048576).toFixed(1)} / ${(heap.memory / 1048576).toFixed(1)}`, 'MB', ''],
];
if (process.argv.includes('--rows')) {
  // scripts/bench's table: name, value, unit.
  for (const r of rows) console.log(`${r[0]}\t${r[1]}\t${r[2]}`);
} else {
  console.log('| figure (headless Chromium as a 20:9 phone) | measured | target |');
  console.log('|---|---|---|');
  for (const r of rows) console.log(`| ${r[0].replace('browser: ', '')} | ${r[1]} ${r[2]} | ${r[3]} |`);
  console.log(`\nfirst visit by file: ${files.map((f) => `${f.path.replace(/\?v=.*/, '')} ${kb(f.bytes)}`).join(', ')}`);
  console.log(`frames measured: title ${title.length}, home ${home.length}, level 6 ${physics.length}`);
  // Where the local first frame goes: loading and compiling until the code runs, the game's boot,
  // then the first frame itself.
  const m = median(mains), b = median(boots), f = median(local);
  console.log(`local start-up, medians: code running ${Math.round(m)} ms, booted +${Math.round(b - m)} ms, first frame +${Math.round(f - b)} ms`);
  if (besideServer) {
    console.log(`beside it, ${besideFolder}: first frame local ${Math.round(median(beside.local))} ms, in a running browser ` +
      `${Math.round(median(beside.running))} ms, slow ${(median(beside.slow) / 1000).toFixed(2)} s (medians, visit for visit)`);
  }
}
