// The game's own imports into emscripten's runtime.
mergeInto(LibraryManager.library, {
  // fsync: the in-memory files are always current; a sync inside the save
  // folder stores it in IndexedDB (dolvere_pre.js), and fails when the
  // browser refused storage, so the game shows its save warning.
  fd_sync__deps: ['$SYSCALLS'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    var stream;
    try {
      stream = SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      return 8; // EBADF
    }
    var path = stream.path || '';
    if (path !== '/save' && path.indexOf('/save/') !== 0) return 0;
    if (Module.dolvereStorageRefused) {
      Module.dolvereSavesRefused = (Module.dolvereSavesRefused || 0) + 1;
      return 29; // EIO
    }
    Module.dolverePersist();
    return 0;
  },
});
