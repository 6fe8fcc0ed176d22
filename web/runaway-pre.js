// The page's side of the game, run before its main: the debug flags from the URL, the game's
// files kept in the browser's storage, one tab at a time on a store, and what an ended run
// reports. The page (index.html) shows what Module.runawayShowError is given.
(function () {
  'use strict';
  const HOME = '/home/web_user';

  // URL parameters that stand for the desktop's flags; any other parameter is not passed on.
  const VALUE_FLAGS = ['layout', 'seed', 'levels', 'frames', 'fps', 'frame-jitter', 'log-level', 'reaction'];
  const SWITCHES = ['autoplay', 'quiet', 'no-pause-on-blur'];
  const args = [];
  const params = new URLSearchParams(location.search);
  // A save of its own, kept like the player's: for runs of the bot or of tests that must not
  // touch the player's progress but must survive a reload.
  const save = params.get('save');
  if (save !== null) {
    if (/^[a-z0-9-]{1,32}$/.test(save)) {
      args.push('--data-dir=' + HOME + '/saves/' + save);
    } else {
      console.warn('runaway: ?save= takes a name of 1 to 32 small letters, digits and dashes; "' + save + '" is ignored');
    }
  }
  // The desktop's --screenshot: step N drawn as it is, read back into this file of the page's.
  if (params.get('screenshot') === '1') args.push('--screenshot=/tmp/runaway-screenshot.png');
  for (const [name, value] of params) {
    if (VALUE_FLAGS.includes(name)) {
      args.push('--' + name + '=' + value);
    } else if (SWITCHES.includes(name) && value !== '0') {
      args.push(value === '' || value === '1' ? '--' + name : '--' + name + '=' + value);
    }
  }
  Module.arguments = args;

  function describe(error) {
    if (!error) return 'unknown error';
    if (error.message) return String(error.message);
    if (error.name) return String(error.name);
    if (typeof error.errno === 'number') return 'file system error ' + error.errno;
    return String(error);
  }

  // What the browser does with the game's files: null while it keeps them, else why not.
  Module.runawayStorageProblem = null;
  let syncing = false;
  let again = false;
  let waiting = [];
  function persist() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (!again) {
        waiting.forEach(function (resolve) { resolve(); });
        waiting = [];
      }
      const problem = error ? describe(error) : null;
      if (problem !== Module.runawayStorageProblem) {
        Module.runawayStorageProblem = problem;
        Module.ccall('runaway_storage_changed', null, ['string'], [problem || '']);
      }
      if (again) {
        again = false;
        persist();
      }
    });
  }
  // Written through after every commit; and when the page is hidden or left, for the log.
  Module.runawayPersist = persist;
  // Resolves once everything written so far is in the browser's storage (or was refused).
  Module.runawaySettled = function () {
    if (!syncing) return Promise.resolve();
    return new Promise(function (resolve) { waiting.push(resolve); });
  };
  addEventListener('pagehide', persist);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') persist();
  });

  Module.preRun = [].concat(Module.preRun || [], function () {
    ENV.HOME = HOME;
    ENV.RUNAWAY_ASSETS_DIR = '/assets';
    // The XDG folders (save, settings, log, event log) all live under the home.
    FS.mkdirTree(HOME);
    FS.mount(IDBFS, {}, HOME);
    addRunDependency('runaway-storage');
    FS.syncfs(true, function (error) {
      if (error) Module.runawayStorageProblem = describe(error);
      removeRunDependency('runaway-storage');
    });
    // The store is one per browser profile: the first tab holds it while it is open.
    if (navigator.locks && navigator.locks.request) {
      addRunDependency('runaway-lock');
      navigator.locks.request('runaway-store', { ifAvailable: true }, function (lock) {
        Module.runawayStoreInUse = !lock;
        removeRunDependency('runaway-lock');
        return lock ? new Promise(function () {}) : undefined;
      }).catch(function () {
        Module.runawayStoreInUse = false;
        removeRunDependency('runaway-lock');
      });
    }
  });

  // The run is over: its exit code and report, for tests and for anyone who asks the page.
  Module.runawayEnded = function (code, report) {
    Module.runawayExitCode = code;
    try {
      Module.runawayReport = JSON.parse(report);
    } catch (e) {
      Module.runawayReport = null;
    }
    persist();
    dispatchEvent(new CustomEvent('runaway-ended', { detail: { code: code, report: Module.runawayReport } }));
  };
})();
