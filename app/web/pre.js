// The page's side of the web build, run before the game's own script and in its scope: the view's
// shape and the command line from the address, the save in IndexedDB, the page's lifecycle, the
// browser's back button, the first gesture for sound, and window.riddlebox for tests and figures.

(function () {
  'use strict';
  // SDL_GetPrefPath's folder in a page; the preference file lives below it.
  var saveRoot = '/libsdl';
  var designW = 540, designH = 960;

  // The window is the page; the engine fits the view to its shape (the whole screen of a phone
  // held upright, the portrait design letterboxed in a wide window).
  function windowSize() {
    return (window.innerWidth || designW) + 'x' + (window.innerHeight || designH);
  }

  // ?goto=Level_3&seed=1 becomes --goto Level_3 --seed 1; a bare ?name becomes --name.
  function commandLine() {
    var args = ['--window', windowSize()];
    new URLSearchParams(window.location.search).forEach(function (value, key) {
      if (key === 'window') args[1] = value;
      else if (value === '') args.push('--' + key);
      else args.push('--' + key, value);
    });
    return args;
  }

  Module.arguments = commandLine();
  // SDL asks for the canvas's WebGL context as the game boots, and gets one that keeps its drawing
  // buffer from frame to frame; told so, the renderer draws only the rectangles that changed
  // (engine/render/sdl/BackBuffer). Where there is no WebGL, SDL draws in software, which keeps
  // its own picture. (Made earlier by the page itself, the browser's first context held the main
  // thread while the first picture and the game's code waited.)
  var canvas = document.getElementById('canvas'), getContext = canvas.getContext;
  canvas.getContext = function (type, attributes) {
    if (/webgl/.test(type)) attributes = Object.assign({}, attributes, { preserveDrawingBuffer: true });
    return getContext.call(this, type, attributes);
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () { ENV.RIDDLEBOX_CANVAS_KEPT = '1'; });
  Module.canvas = document.getElementById('canvas');
  // The game's log lines keep their level in the console.
  Module.printErr = function (text) {
    if (/^\[error\]/.test(text)) console.error(text);
    else if (/^\[warning\]/.test(text)) console.warn(text);
    else console.log(text);
  };

  var storing = false, storeAgain = false;
  function store() {
    if (storing) { storeAgain = true; return; }
    storing = true;
    FS.syncfs(false, function (err) {
      storing = false;
      if (err) console.warn('Riddlebox: the save could not reach the browser storage: ' + err);
      if (storeAgain) { storeAgain = false; store(); }
    });
  }

  // IDBFS reads back only records of the shape it writes ({timestamp: a Date, mode, contents}): one
  // of another shape is skipped, so the save looks missing and is never replaced, or throws in the
  // middle of the read. Each is rewritten in that shape before the read: a folder where other
  // records lie below it, otherwise a file with its bytes (its contents where it has them), which
  // the game then reads, or finds damaged and sets aside as it does a damaged file. A record
  // outside the save's folder cannot be read back at all and goes; a missing folder is added.
  function isFile(v) { return ArrayBuffer.isView(v) || typeof v === 'string'; }
  function readable(v) {
    if (!v || typeof v !== 'object' || !(v.timestamp instanceof Date) || isNaN(v.timestamp.getTime())) return false;
    if (typeof v.mode !== 'number') return false;
    return FS.isDir(v.mode) || (FS.isFile(v.mode) && isFile(v.contents));
  }
  function bytesOf(v) {
    if (v && typeof v === 'object' && isFile(v.contents)) v = v.contents;
    if (ArrayBuffer.isView(v)) return new Uint8Array(v.buffer, v.byteOffset, v.byteLength).slice();
    if (v instanceof ArrayBuffer) return new Uint8Array(v.slice(0));
    var text;
    try { text = typeof v === 'string' ? v : JSON.stringify(v); } catch (e) { /* a cycle */ }
    return new TextEncoder().encode(text === undefined ? String(v) : text);
  }
  function mendRecords(done) {
    var request;
    try { request = indexedDB.open(saveRoot, IDBFS.DB_VERSION); } catch (e) { return done(); }
    // No database yet: nothing is stored. It is made here as IDBFS makes it (a store of records
    // by path with an index of their dates), so that a first visit makes it once, not twice.
    request.onupgradeneeded = function () {
      var db = request.result;
      var store = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)
        ? request.transaction.objectStore(IDBFS.DB_STORE_NAME) : db.createObjectStore(IDBFS.DB_STORE_NAME);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onerror = function (e) { e.preventDefault(); done(); };
    request.onsuccess = function () {
      var db = request.result, records = [];
      var finish = function () { db.close(); done(); };
      var transaction;
      try { transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite'); } catch (e) { return finish(); }
      transaction.oncomplete = transaction.onabort = finish;
      transaction.objectStore(IDBFS.DB_STORE_NAME).openCursor().onsuccess = function (e) {
        var cursor = e.target.result;
        if (cursor) { records.push({ key: cursor.primaryKey, value: cursor.value }); cursor.continue(); return; }
        var store = transaction.objectStore(IDBFS.DB_STORE_NAME), folders = {}, kept = {};
        records.forEach(function (r) {
          if (typeof r.key !== 'string' || r.key.indexOf(saveRoot + '/') !== 0) { store.delete(r.key); return; }
          kept[r.key] = r;
          // Every folder above a record must have one too, or its file cannot be made.
          for (var up = r.key.lastIndexOf('/'); up > saveRoot.length; up = r.key.lastIndexOf('/', up - 1))
            folders[r.key.slice(0, up)] = true;
        });
        Object.keys(folders).forEach(function (key) {
          var r = kept[key];
          if (!r || !r.value || typeof r.value.mode !== 'number' || !FS.isDir(r.value.mode) || !readable(r.value))
            store.put({ timestamp: new Date(), mode: 16895 }, key);  // 040777
        });
        Object.keys(kept).forEach(function (key) {
          if (!folders[key] && !readable(kept[key].value))
            store.put({ timestamp: new Date(), mode: 33206, contents: bytesOf(kept[key].value) }, key);  // 0100666
        });
      };
    };
  }

  // The stored save is read before main() runs, so the game boots with it as from a file. It is
  // asked for as soon as the file system exists, while the game's files are still loading.
  Module.preInit = Module.preInit || [];
  Module.preInit.push(function () {
    FS.mkdir(saveRoot);
    FS.mount(IDBFS, {}, saveRoot);
    addRunDependency('riddlebox-save');
    mendRecords(function () {
      FS.syncfs(true, function (err) {
        if (err) console.warn('Riddlebox: no browser storage, this visit is not kept: ' + err);
        removeRunDependency('riddlebox-save');
      });
    });
  });

  var audioContext = function () { return Module.SDL2 && Module.SDL2.audioContext; };
  var history = window.history;
  var guarded = false;

  // One history entry of our own above the page: the browser's back pops it and becomes the
  // game's back key; the game's answer decides whether it is put back or the page is left.
  function guard() {
    if (guarded) return;
    history.pushState({ riddlebox: 'guard' }, '');
    guarded = true;
  }

  var quitted = false;
  // The page's words in the game's language (the game tells it at the start and on a change).
  function language(code, title, playAgain) {
    document.documentElement.lang = code === 'zh' ? 'zh-Hans' : code;
    document.title = title;
    var again = document.querySelector('#closed button');
    if (again) again.textContent = '\u21bb ' + playAgain;
  }

  function showClosed() {
    var closed = document.getElementById('closed');
    if (closed && document.visibilityState === 'visible') closed.hidden = false;
  }

  function leave() {
    // Leaving goes back past our entry; with nowhere to go the page says the game is closed.
    quitted = true;
    if (guarded) { guarded = false; history.go(-2); } else history.back();
    setTimeout(showClosed, 400);
  }

  // Called as the game's first frame returns: it reaches the screen in the same paint as the page's
  // first picture leaves, so the one replaces the other.
  function firstFrame() {
    Module.riddlebox.firstFrameMs = performance.now();
    var picture = document.getElementById('first-picture');
    if (picture) picture.hidden = true;
  }

  // A file the build leaves out of its first download (a language's catalogue and fonts), asked
  // for by the game (AssetStore::Fetch) and written into the page's file system, where the game
  // finds it in a later frame. It goes into the offline copy too (sw.js), also when the worker
  // does not yet answer for the page.
  var fetching = {};
  function fetchAsset(path) {
    if (fetching[path]) return;
    fetching[path] = true;
    var url = Module.locateFile(path);
    fetch(url).then(function (response) {
      if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
      var build = url.split('?v=')[1], copy = response.clone();
      if (window.caches && build) caches.open('riddlebox-' + build).then(function (c) { return c.put(url, copy); })
        .catch(function () {});
      return response.arrayBuffer();
    }).then(function (bytes) {
      var file = '/riddlebox/' + path;
      FS.mkdirTree(file.substring(0, file.lastIndexOf('/')));
      FS.writeFile(file + '.part', new Uint8Array(bytes));
      FS.rename(file + '.part', file);
      wake();  // a game at rest sees it now, not at its next timer
    }).catch(function (e) {
      delete fetching[path];
      console.warn('Riddlebox: ' + path + ' could not be fetched: ' + e);
    });
  }

  Module.riddlebox = {
    firstFrame: firstFrame,
    rest: rest,
    store: store,
    fetchAsset: fetchAsset,
    language: language,
    backHandled: guard,
    quit: leave,
    state: function () {
      var s = JSON.parse(UTF8ToString(Module._riddlebox_state()));
      s.resting = resting;
      return s;
    },
    tree: function () { return JSON.parse(UTF8ToString(Module._riddlebox_tree())); },
    takeFrameTimes: function () { return JSON.parse(UTF8ToString(Module._riddlebox_take_frame_times())); },
    audioState: function () { var c = audioContext(); return c ? c.state : 'none'; },
    heapBytes: function () { return HEAP8.length; },
    // Whether the stored save has settled in IndexedDB (tests wait for it before a reload).
    storing: function () { return storing; },
  };
  window.riddlebox = Module.riddlebox;

  function started() { return typeof Module._riddlebox_state === 'function' && calledRun; }

  var unlocked = false;
  function gesture() {
    if (!started()) return;
    if (!unlocked) { unlocked = true; Module._riddlebox_unlock_audio(); }
    var c = audioContext();
    if (c && c.state === 'suspended' && document.visibilityState === 'visible') c.resume();
  }
  // Browsers differ in which events may start sound: Chromium refuses it in a first touchstart
  // and allows it in the touchend, pointerup and click that follow. Every one of them tries.
  ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'mousedown', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, gesture, { capture: true, passive: true });
  });

  // A game at rest (app/web/WebMain.cpp) has no animation frames: it runs a frame every RestMs
  // from a timer, which a still screen costs next to nothing at. Input wakes it at once, and so
  // does a frame that shows something; a hidden page runs none.
  var RestMs = 100, restTimer = 0, resting = false;
  function restFrame() {
    restTimer = 0;
    if (Module._riddlebox_rest_frame()) wake();
    else restTimer = setTimeout(restFrame, RestMs);
  }
  function rest() {
    resting = true;
    if (document.visibilityState === 'visible') restTimer = setTimeout(restFrame, RestMs);
  }
  function wake() {
    if (!resting || !started()) return;
    resting = false;
    clearTimeout(restTimer);
    restTimer = 0;
    Module._riddlebox_wake();
  }
  ['pointerdown', 'pointermove', 'pointerup', 'touchstart', 'touchmove', 'touchend', 'keydown', 'keyup', 'wheel',
    'resize'].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });

  function setHidden(hidden) {
    if (!started()) return;
    Module._riddlebox_set_hidden(hidden ? 1 : 0);
    if (hidden) { clearTimeout(restTimer); restTimer = 0; } else wake();
    var c = audioContext();
    if (c) { if (hidden) c.suspend(); else if (unlocked) c.resume(); }
  }
  document.addEventListener('visibilitychange', function () { setHidden(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function () { setHidden(true); });
  window.addEventListener('pageshow', function (e) {
    if (quitted) showClosed();
    else if (e.persisted) setHidden(document.visibilityState === 'hidden');
  });

  // The page's safe area (env(safe-area-inset-*), read off a probe element) in screen pixels.
  function sendInsets() {
    if (!started()) return;
    var probe = document.getElementById('safe-area');
    if (!probe) return;
    var style = getComputedStyle(probe), ratio = window.devicePixelRatio || 1;
    var px = function (name) { return (parseFloat(style[name]) || 0) * ratio; };
    Module._riddlebox_set_insets(px('paddingTop'), px('paddingRight'), px('paddingBottom'), px('paddingLeft'));
  }
  window.addEventListener('resize', sendInsets);
  window.addEventListener('orientationchange', sendInsets);

  window.addEventListener('popstate', function () {
    if (!started()) return;
    guarded = false;
    Module._riddlebox_back();
  });
  // A reload keeps the entry it was on: when that is already ours, it stays the one guard, or
  // every reload would stack another entry between the player and the way out.
  Module.onRuntimeInitialized = function () {
    if (history.state && history.state.riddlebox === 'guard') guarded = true;
    else guard();
  };
  Module.postRun = Module.postRun || [];
  Module.postRun.push(sendInsets);

  // The hold puzzle is a long press: no menu, no selection, no scrolling or zoom under it.
  window.addEventListener('contextmenu', function (e) { e.preventDefault(); });
})();
