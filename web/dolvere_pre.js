// Runs inside the game's module before the game starts: the save folder in
// the tab's IndexedDB, the first-gesture flag the sound waits for, and the
// history entry that turns the browser's back button into the game's back
// request.

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The save lives in IndexedDB, loaded before the game reads it. When the
  // browser refuses storage (private windows, quota, a blocked database),
  // the game plays on from memory and every save says it failed; nothing is
  // ever written over what is stored.
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('dolvere-save');
  var loaded = false;
  var done = function (error) {
    if (loaded) return;
    loaded = true;
    if (error) {
      Module.dolvereStorageRefused = true;
      console.warn('DOLVERE !: the browser refused its storage, the game is not saved: ' + error);
    }
    removeRunDependency('dolvere-save');
  };
  try {
    FS.syncfs(true, done);
  } catch (e) {
    done(e);
  }
});

// Called when the game syncs a file or folder of its save (after writing its
// temporary file, and after renaming it into place): IndexedDB takes the
// save folder as one transaction, once the game's call is over, so it holds
// either the old save or the new one.
(function () {
  var writing = false;
  var again = false;
  Module.dolverePersist = function () {
    if (Module.dolvereStorageRefused) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    setTimeout(function () {
      FS.syncfs(false, function (error) {
        writing = false;
        if (error) {
          Module.dolvereStorageRefused = true;
          console.warn('DOLVERE !: the browser refused to store the save: ' + error);
          return;
        }
        Module.dolverePersisted = (Module.dolverePersisted || 0) + 1;
        if (again) {
          again = false;
          Module.dolverePersist();
        }
      });
    }, 0);
  };
})();

(function () {
  var canvas = Module['canvas'];
  // A long press is the game's (its tooltips), not the browser's menu.
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  var historyEntry = false;
  var gesture = function () {
    Module.dolvereGestured = true;
    // Browsers skip history entries made before the player's first
    // gesture, so the entry the back button pops is made at it.
    if (!historyEntry) {
      historyEntry = true;
      history.pushState({ dolvere: true }, '');
    }
  };
  ['keydown', 'mousedown', 'pointerdown', 'touchend'].forEach(function (type) {
    window.addEventListener(type, gesture, true);
  });
  window.addEventListener('popstate', function () {
    // The back button goes back in the game; the entry is made again so the
    // next press does the same, and the game decides when to leave.
    history.pushState({ dolvere: true }, '');
    if (Module['_dolvere_web_back']) Module['_dolvere_web_back']();
  });
  Module.dolvereStopped = function () { document.body.classList.add('stopped'); };
})();
