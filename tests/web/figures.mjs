// The web build's figures (scripts/web bench), each beside its target and, where the task names
// one, a floor measured in the same run:
// - what a first visit transfers: every address once, gzip level 6 as a common host sends it,
//   and Brotli as the page's own .br files would go;
// - start-up: the first picture a player sees and the game's own first frame on screen, both by
//   screenshots (CDP's screencast) in a freshly started browser; the page's hook for the first
//   frame there, in a browser already running, and on a slow phone's network and CPU;
// - the CPU of all of Chromium's processes over 10 s: the title, home at rest (silent, and with
//   its music after a tap), and the floors: a blank page, a canvas cleared with one small
//   pulsing rectangle every frame, the same rectangle over a kept drawing buffer, and a
//   canvas-sized texture drawn every frame;
// - the main thread's time per frame over 10 s of every screen: title, home and each level;
// - the wasm heap at its peak over a path through every screen;
// - Lighthouse's scores (RIDDLEBOX_LIGHTHOUSE names its command; scripts/web bench installs it).
// Medians of fresh runs, with their ranges. RIDDLEBOX_WEB_RUNS sets the start-up visits and
// RIDDLEBOX_WEB_ROUNDS the CPU rounds; RIDDLEBOX_WEB_ONLY=transfer,start,cpu,frames,heap,lighthouse
// measures only those.
import {
  hasChromium, launch, launchRunning, openTitle, press, quietProbe, startToHome, waitFor, waitShown,
} from './browser.mjs';
import { decodePng } from './picture.mjs';
import { startServer } from './serve.mjs';
import { execFile } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
const pageFolder = process.env.RIDDLEBOX_WEB_PAGE || join(here, '../../build/web');
const runs = Number(process.env.RIDDLEBOX_WEB_RUNS || 5);
const rounds = Number(process.env.RIDDLEBOX_WEB_ROUNDS || 3);
const only = new Set((process.env.RIDDLEBOX_WEB_ONLY || 'transfer,start,cpu,frames,heap,lighthouse').split(','));
// Every level of the build list, the one list of levels.
const levelCount = JSON.parse(readFileSync(join(here, '../../Assets/build.json'), 'utf8'))
  .scenes.filter((s) => s.includes('/Levels/')).length;
if (!hasChromium()) {
  console.error('figures: Chromium is missing (scripts/deps web)');
  process.exit(1);
}

const sorted = (xs) => [...xs].sort((a, b) => a - b);
const median = (xs) => sorted(xs)[Math.floor(xs.length / 2)];
const percentile = (xs, p) => { const s = sorted(xs); return s[Math.min(s.length - 1, Math.floor(s.length * p))]; };
const range = (xs, digits = 2) => `${Math.min(...xs).toFixed(digits)}–${Math.max(...xs).toFixed(digits)}`;
const seconds = (ms) => (ms / 1000).toFixed(2);
const mb = (bytes) => (bytes / 1e6).toFixed(3);
const kb = (n) => `${(n / 1024).toFixed(0)} KB`;

const server = await startServer(pageFolder);
// Another build of the page (RIDDLEBOX_WEB_BESIDE=folder) whose start-up is measured in turn with
// this one, visit for visit, for a comparison that the machine's load does not skew.
const besideFolder = process.env.RIDDLEBOX_WEB_BESIDE;
const besideServer = besideFolder ? await startServer(besideFolder) : null;
const rows = [];
const notes = [];
const row = (name, value, unit, target = '') => rows.push([name, value, unit, target]);

// Navigates and reads where the start went: the code running, the game booted, the first frame.
async function startUp(page, srv = server) {
  await page.goto(srv.url);
  await waitFor(page, 'the first frame', (s) => s.frame >= 1, 60000);
  return page.evaluate(() => ({
    firstFrame: window.riddlebox.firstFrameMs, main: window.riddlebox.mainMs, booted: window.riddlebox.bootedMs,
    origin: performance.timeOrigin }));
}

// How much of a screenshot's top fifth (the title's sky) is neither the page's own colour nor the
// white of the blank tab the visit starts from.
function pictureShare(png) {
  const near = (p, i, c) => Math.abs(p[i] - c[0]) + Math.abs(p[i + 1] - c[1]) + Math.abs(p[i + 2] - c[2]) <= 20;
  const p = png.pixels, top = Math.floor(png.height / 5) * png.width * png.channels;
  let seen = 0, drawn = 0;
  for (let i = 0; i < top; i += png.channels * 5) {
    ++seen;
    if (!near(p, i, [0x2b, 0x20, 0x30]) && !near(p, i, [255, 255, 255])) ++drawn;
  }
  return drawn / seen;
}

// A fresh profile (nothing cached, no service worker yet) in a freshly started browser, its
// screen recorded: when the first picture showed (half the screen drawn), and when the first
// screenshot after the game's first frame came.
async function firstVisit({ slow = false, srv = server } = {}) {
  const browser = await launch();
  try {
    const page = await browser.context.newPage();
    const cdp = await browser.context.newCDPSession(page);
    if (slow) {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions',
        { offline: false, latency: 80, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    }
    const shots = [];
    if (!slow) {
      cdp.on('Page.screencastFrame', (f) => {
        shots.push({ at: f.metadata.timestamp * 1000, data: f.data });
        cdp.send('Page.screencastFrameAck', { sessionId: f.sessionId }).catch(() => {});
      });
      await cdp.send('Page.startScreencast', { format: 'png', maxWidth: 206, maxHeight: 458 });
    }
    const first = srv.stats.requests.length;
    const start = await startUp(page, srv);
    // The screenshot that shows the game's first frame comes after it returned.
    await page.waitForTimeout(500);
    if (!slow) await cdp.send('Page.stopScreencast');
    // Everything the first visit loads: the page, the game, and the worker's offline copy.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForTimeout(500);
    const times = shots.map((s) => s.at - start.origin);
    const picture = shots.findIndex((s, i) => times[i] > 0 && pictureShare(decodePng(Buffer.from(s.data, 'base64'))) > 0.5);
    const game = times.findIndex((t) => t >= start.firstFrame);
    return {
      ...start, firstPicture: picture >= 0 ? times[picture] : NaN, gameOnScreen: game >= 0 ? times[game] : NaN,
      files: srv.stats.requests.slice(first),
    };
  } finally {
    await browser.close();
  }
}

// Each address of a visit once, with what it cost gzipped (as sent) and as its .br file.
function transferOf(files) {
  const seen = new Map();
  for (const f of files) if (!seen.has(f.path)) seen.set(f.path, f.bytes);
  let gzip = 0, brotli = 0;
  for (const [path, bytes] of seen) {
    gzip += bytes;
    let file = join(pageFolder, decodeURIComponent(path.replace(/\?.*/, '')));
    if (existsSync(file) && statSync(file).isDirectory()) file = join(file, 'index.html');
    brotli += existsSync(file + '.br') ? statSync(file + '.br').size : bytes;
  }
  return { gzip, brotli, seen };
}

if (only.has('transfer') || only.has('start')) {
  const local = [], picture = [], onScreen = [], mains = [], boots = [], running = [], slow = [];
  const beside = { local: [], running: [], slow: [] };
  let visit = null;
  // A browser started for the visit, and one already running, in turn.
  const runningBrowser = await launchRunning();
  for (let i = 0; i < (only.has('start') ? runs : 1); ++i) {
    visit = await firstVisit();
    local.push(visit.firstFrame);
    picture.push(visit.firstPicture);
    onScreen.push(visit.gameOnScreen);
    mains.push(visit.main);
    boots.push(visit.booted);
    const other = await runningBrowser.newVisit();
    running.push((await startUp(other.page)).firstFrame);
    await other.close();
    if (besideServer) {
      beside.local.push((await firstVisit({ srv: besideServer })).firstFrame);
      const again = await runningBrowser.newVisit();
      beside.running.push((await startUp(again.page, besideServer)).firstFrame);
      await again.close();
    }
  }
  await runningBrowser.close();
  if (only.has('transfer')) {
    const t = transferOf(visit.files);
    row('browser: first visit, gzip -6 as a common host sends it, each address once (page, game, assets, offline copy)',
      mb(t.gzip), 'MB', '≤ 1.35 MB');
    row('browser: first visit, Brotli (the page\'s .br files), the same addresses', mb(t.brotli), 'MB', '');
    notes.push(`first visit by address: ${[...t.seen].map(([p, b]) => `${p.replace(/\?v=.*/, '')} ${kb(b)}`).join(', ')}`);
  }
  if (only.has('start')) {
    for (let i = 0; i < Math.max(3, Math.ceil(runs / 2)); ++i) {
      slow.push((await firstVisit({ slow: true })).firstFrame);
      if (besideServer) beside.slow.push((await firstVisit({ slow: true, srv: besideServer })).firstFrame);
    }
    const n = local.length;
    row(`browser: first picture after navigation, by screenshots, freshly started browser (median of ${n}; range)`,
      `${seconds(median(picture))} (${range(picture.map((x) => x / 1000))})`, 's', '≤ 0.5 s');
    row(`browser: the game's first frame on screen, by screenshots, same visits (median of ${n}; range)`,
      `${seconds(median(onScreen))} (${range(onScreen.map((x) => x / 1000))})`, 's', '');
    row(`browser: first frame, the page's hook, same visits (median of ${n}; range)`,
      `${seconds(median(local))} (${range(local.map((x) => x / 1000))})`, 's', '≤ 0.5 s');
    row(`browser: first frame, the page's hook, in a browser already running (median of ${n}; range)`,
      `${seconds(median(running))} (${range(running.map((x) => x / 1000))})`, 's', '≤ 0.5 s');
    row(`browser: first frame, 9 Mbit/s, 80 ms RTT, CPU 4x slower (median of ${slow.length}; range)`,
      `${seconds(median(slow))} (${range(slow.map((x) => x / 1000))})`, 's', '≤ 2.5 s');
    const m = median(mains), b = median(boots), f = median(local);
    notes.push(`start-up in a fresh browser, medians: code running ${Math.round(m)} ms, booted +${Math.round(b - m)} ms, ` +
      `first frame +${Math.round(f - b)} ms`);
    if (besideServer) {
      notes.push(`beside it, ${besideFolder}: first frame ${seconds(median(beside.local))} s fresh, ` +
        `${seconds(median(beside.running))} s in a running browser, ${seconds(median(beside.slow))} s slow (medians, visit for visit)`);
    }
  }
}

// CPU seconds of every process below this one: Chromium and its helpers (one browser at a time).
function cpuOfBrowser() {
  const tick = 100;  // USER_HZ
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const parent = Number(fields[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push({ pid: Number(entry), cpu: (Number(fields[11]) + Number(fields[12])) / tick });
    } catch { /* gone meanwhile */ }
  }
  let total = 0;
  const walk = (pid) => { for (const c of children.get(pid) || []) { total += c.cpu; walk(c.pid); } };
  walk(process.pid);
  return total;
}

// The floors: the same phone, a WebGL canvas of the page's size and no game.
function floorPage(mode) {
  return 'data:text/html,' + encodeURIComponent(`<!doctype html>
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>html, body { margin: 0; height: 100%; overflow: hidden; }
canvas { position: fixed; left: 0; top: 0; width: 100vw; height: 100vh; }</style>
<canvas id="c"></canvas><script>
const mode = '${mode}', c = document.getElementById('c');
c.width = Math.round(innerWidth * devicePixelRatio); c.height = Math.round(innerHeight * devicePixelRatio);
const gl = c.getContext('webgl', { alpha: false, depth: false, stencil: false, antialias: false,
  preserveDrawingBuffer: mode === 'kept' });
if (mode === 'texture') {
  const shader = (type, text) => { const s = gl.createShader(type); gl.shaderSource(s, text); gl.compileShader(s); return s; };
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER, 'attribute vec2 p; varying vec2 t; void main() { t = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }'));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER, 'precision mediump float; varying vec2 t; uniform sampler2D s; void main() { gl_FragColor = texture2D(s, t); }'));
  gl.linkProgram(program); gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  const pixels = new Uint8Array(c.width * c.height * 4);
  for (let i = 0; i < pixels.length; ++i) pixels[i] = (i * 7) & 255;
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE); gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, c.width, c.height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
}
let first = true;
function fill(x, y, w, h, r, g, b) { gl.scissor(x, y, w, h); gl.clearColor(r, g, b, 1); gl.clear(gl.COLOR_BUFFER_BIT); }
function frame(t) {
  if (mode === 'texture') {
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
  } else {
    gl.enable(gl.SCISSOR_TEST);
    if (mode === 'clear' || first) fill(0, 0, c.width, c.height, 0.85, 0.93, 0.98);
    first = false;
    const k = 0.5 + 0.5 * Math.sin(t / 250), side = Math.round(120 + 80 * k);
    fill(400, 600, 200, 200, 0.85, 0.93, 0.98);
    fill(400, 600, side, side, 0.88, 0.38, 0.25);
  }
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
</script>`);
}

if (only.has('cpu')) {
  // Each case in a browser of its own, the cases in turn, `rounds` times: 2 s to settle, then 10 s.
  const cases = [
    ['title', async (page, probe) => {
      await page.goto(server.url);
      await probe.waitFor('the title', (s) => s.scene === 'TitleScene' && s.frame > 30);
    }],
    ['home at rest, silent (no gesture yet)', async (page, probe) => {
      await page.goto(server.url + '?goto=HomeScene');
      await probe.waitFor('home', (s) => s.scene === 'HomeScene' && s.frame > 30);
    }],
    ['home at rest, its music playing (after a tap)', async (page, probe) => {
      await page.goto(server.url);
      await probe.waitFor('the title', (s) => s.scene === 'TitleScene' && s.frame > 30);
      const start = await probe.centreOf('Canvas/StartButton');
      await page.touchscreen.tap(start.x, start.y);
      await probe.waitFor('home', (s) => s.scene === 'HomeScene');
    }],
    ['floor: a canvas cleared, one small pulsing rectangle, every frame', (page) => page.goto(floorPage('clear'))],
    ['floor: the same rectangle over a kept drawing buffer', (page) => page.goto(floorPage('kept'))],
    ['floor: a canvas-sized texture drawn every frame', (page) => page.goto(floorPage('texture'))],
    ['floor: a blank page', (page) => page.goto('data:text/html,<p>blank</p>')],
  ];
  if (besideServer) {
    cases.push([`title, beside: ${besideFolder}`, async (page, probe) => {
      await page.goto(besideServer.url);
      await probe.waitFor('the title', (s) => s.scene === 'TitleScene' && s.frame > 30);
    }], [`home at rest, silent, beside: ${besideFolder}`, async (page, probe) => {
      await page.goto(besideServer.url + '?goto=HomeScene');
      await probe.waitFor('home', (s) => s.scene === 'HomeScene' && s.frame > 30);
    }]);
  }
  const cpu = new Map(cases.map(([name]) => [name, []]));
  for (let r = 0; r < rounds; ++r) {
    for (const [name, open] of cases) {
      const browser = await launchRunning();
      try {
        const visit = await browser.newVisit();
        const probe = await quietProbe(visit.page);
        await open(visit.page, probe);
        await visit.page.waitForTimeout(2000);
        const before = cpuOfBrowser();
        await visit.page.waitForTimeout(10000);
        cpu.get(name).push(cpuOfBrowser() - before);
      } finally {
        await browser.close();
      }
    }
  }
  const floor = median(cpu.get(cases[3][0]));
  for (const [name] of cases) {
    const xs = cpu.get(name);
    const target = name === 'title' ? `≤ 1.25x the first floor: ${(1.25 * floor).toFixed(1)} s`
      : name.startsWith('home at rest') && !name.includes('beside') ? '≤ 0.3 s' : '';
    row(`browser: CPU of all of Chromium's processes over 10 s, ${name} (median of ${xs.length}; range)`,
      `${median(xs).toFixed(2)} (${range(xs)})`, 's', target);
  }
  const over = (name, under) => cpu.get(name).map((x, i) => x / cpu.get(under)[i]);
  const title = over('title', cases[3][0]);
  row(`browser: title's CPU over the first floor's, round by round (median of ${title.length}; range)`,
    `${median(title).toFixed(2)} (${range(title)})`, 'x', '≤ 1.25x');
  // What the kept drawing buffer costs by itself, and the title above that: the title draws over one.
  const kept = over(cases[4][0], cases[3][0]), titleOverKept = over('title', cases[4][0]);
  row(`browser: the kept-buffer floor over the first floor, and the title over the kept-buffer floor, round by round (medians of ${kept.length}; ranges)`,
    `${median(kept).toFixed(2)} (${range(kept)}); ${median(titleOverKept).toFixed(2)} (${range(titleOverKept)})`, 'x', '');
}

if (only.has('frames')) {
  // The main thread's time in each frame over 10 s of each screen, 1 s after it showed.
  const screens = [['title', ''], ['home', '?goto=HomeScene']];
  for (let n = 1; n <= levelCount; ++n) screens.push([`level ${n}`, `?goto=Level_${n}`]);
  const browser = await launch();
  const p99 = [];
  try {
    const page = await browser.context.newPage();
    for (const [name, query] of screens) {
      const scene = query ? query.slice('?goto='.length) : 'TitleScene';
      await page.goto(server.url + query);
      await waitFor(page, name, (s) => s.scene === scene);
      await page.waitForTimeout(1000);
      await page.evaluate(() => window.riddlebox.takeFrameTimes());
      await page.waitForTimeout(10000);
      const ms = await page.evaluate(() => window.riddlebox.takeFrameTimes());
      p99.push([name, percentile(ms, 0.99), median(ms), Math.max(...ms), ms.length]);
    }
  } finally {
    await browser.close();
  }
  for (const [name, p, m] of p99.filter(([name]) => ['title', 'home', 'level 6'].includes(name)))
    row(`browser: main thread per frame over 10 s, ${name}: median / 99th percentile`, `${m.toFixed(2)} / ${p.toFixed(2)}`, 'ms',
      '99th ≤ 8 ms');
  const worst = p99.reduce((a, b) => (b[1] > a[1] ? b : a));
  row(`browser: main thread per frame, the worst 99th percentile of all ${p99.length} screens (${worst[0]})`,
    worst[1].toFixed(2), 'ms', '≤ 8 ms');
  notes.push(`per frame over 10 s, median / 99th / longest ms (frames): ${p99.map(([n, p, m, x, c]) =>
    `${n} ${m.toFixed(2)} / ${p.toFixed(2)} / ${x.toFixed(1)} (${c})`).join(', ')}`);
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
if (only.has('heap')) {
  const heap = await peakHeap();
  row('browser: wasm memory at its peak, every screen: in use (heap break) / reserved',
    `${(heap.peak / 1048576).toFixed(1)} / ${(heap.memory / 1048576).toFixed(1)}`, 'MB');
}

if (only.has('lighthouse')) {
  const command = process.env.RIDDLEBOX_LIGHTHOUSE;
  if (!command) {
    notes.push('Lighthouse: not run (RIDDLEBOX_LIGHTHOUSE unset; scripts/web bench installs it)');
  } else {
    // Its own Chromium, as a phone (Lighthouse's default), against the page as served above.
    const flags = ['--headless', '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    let out = null;
    try {
      // Not a synchronous call: the page's server runs in this process.
      out = await new Promise((ok, fail) => execFile(command, [server.url, '--quiet', '--output=json', '--output-path=stdout',
      '--only-categories=performance,accessibility,best-practices,seo', `--chrome-flags=${flags.join(' ')}`],
    { env: { ...process.env, CHROME_PATH: process.env.RIDDLEBOX_CHROMIUM || '/usr/bin/chromium' },
      maxBuffer: 64 << 20 }, (error, stdout) => (error ? fail(error) : ok(stdout))));
    } catch (e) {
      notes.push(`Lighthouse failed: ${e.message.split('\n')[0]}`);
    }
  if (out) {
    const report = JSON.parse(out.toString());
    const score = (id) => { const s = report.categories[id].score; return s === null ? 'none' : String(Math.round(s * 100)); };
    row('browser: Lighthouse (mobile): accessibility / best practices / SEO',
      `${score('accessibility')} / ${score('best-practices')} / ${score('seo')}`, '', '≥ 95 / 100 / ≥ 95');
    const audit = (id) => (report.audits[id] && report.audits[id].displayValue) || '-';
    row('browser: Lighthouse (mobile, its throttling): performance score / first contentful paint / speed index / JS start-up',
      `${score('performance')} / ${audit('first-contentful-paint')} / ${audit('speed-index')} / ${audit('bootup-time')}`, '');
    const failing = Object.values(report.categories).flatMap((c) => c.auditRefs.filter((a) => a.weight > 0)
      .map((a) => report.audits[a.id]).filter((a) => a.score !== null && a.score < 1).map((a) => a.id));
    notes.push(`Lighthouse audits below full marks: ${failing.join(', ') || 'none'}`);
  }
  }
}

await server.close();
if (besideServer) await besideServer.close();

if (process.argv.includes('--rows')) {
  // scripts/bench's table: name, value, unit.
  for (const r of rows) console.log(`${r[0]}\t${r[1]}\t${r[2]}`);
} else {
  console.log('| figure (headless Chromium as a 20:9 phone) | measured | target |');
  console.log('|---|---|---|');
  for (const r of rows) console.log(`| ${r[0].replace('browser: ', '')} | ${r[1]} ${r[2]} | ${r[3]} |`);
  console.log('');
  for (const n of notes) console.log(n);
}
