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

  // The stored save is read before main() runs, so the game boots with it as from a file. It is
  // asked for as soon as the file system exists, while the game's files are still loading.
  Module.preInit = Module.preInit || [];
  Module.preInit.push(function () {
    FS.mkdir(saveRoot);
    FS.mount(IDBFS, {}, saveRoot);
    addRunDependency('riddlebox-save');
    FS.syncfs(true, function (err) {
      if (err) console.warn('Riddlebox: no browser storage, this visit is not kept: ' + err);
      removeRunDependency('riddlebox-save');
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

  Module.riddlebox = {
    store: store,
    backHandled: guard,
    quit: leave,
    state: function () { return JSON.parse(UTF8ToString(Module._riddlebox_state())); },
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
  ['pointerdown', 'touchstart', 'keydown'].forEach(function (type) {
    window.addEventListener(type, gesture, { capture: true, passive: true });
  });

  function setHidden(hidden) {
    if (!started()) return;
    Module._riddlebox_set_hidden(hidden ? 1 : 0);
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
  Module.onRuntimeInitialized = function () { guard(); };
  Module.postRun = Module.postRun || [];
  Module.postRun.push(sendInsets);

  // The hold puzzle is a long press: no menu, no selection, no scrolling or zoom under it.
  window.addEventListener('contextmenu', function (e) { e.preventDefault(); });
})();
