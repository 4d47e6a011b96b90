// The page around the game, for the web platform: the player's data kept in IndexedDB, the
// browser's back button turned into the back key, the motion sensor's permission, sound that may
// start only after a touch, and the classes on <html> through which the page shows its notices:
//   hs-running            the first frame is drawn (the loading screen goes)
//   hs-rotated            a phone on its side ("turn your phone")
//   hs-storage-not-kept   progress will not be kept (said once)
//   hs-elsewhere          another tab holds the player's data ("Play here" takes it over)
//   hs-closed             the game has ended
var LibraryHoofstridePage = {
  $HsPage__deps: ['$FS', '$IDBFS'],
  $HsPage__postset: 'HsPage.install();',
  $HsPage: {
    LOADING: 0,
    KEPT: 1,
    NOT_KEPT: 2,
    // IndexedDB that never answers (some private windows) must not hold the game back for ever.
    LOAD_TIMEOUT_MS: 10000,

    storage: 0,
    storageFolder: null,  // the folder whose copy in IndexedDB is being read or was read
    storageSettled: [],  // what to call once the folder is read or given up on
    syncing: false,
    syncAgain: false,
    storageWarned: false,
    backPresses: 0,
    backGuarded: false,
    motionAsked: false,
    audioContexts: [],
    gestured: false,  // the player has touched the page or pressed a key: sound may start
    // The player's data belongs to one page at a time: the holder of this Web Lock.
    LOCK_NAME: 'hoofstride-player-data',
    TAKE_OVER_KEY: 'hoofstride-take-over',
    lockHeld: false,
    elsewhere: false,  // another page holds the lock: this one neither reads nor writes
    played: false,  // this page's game has run on the player's data
    pendingFolder: null,  // the folder to read once the lock is held
    // The queue folder (WebStorage.h): its own IndexedDB database, one record per file, copied
    // when the page is hidden or goes and at most every QUEUE_COPY_MS, never with the progress.
    QUEUE_STORE: 'files',
    QUEUE_COPY_MS: 30000,
    queueFolder: null,
    queueState: 0,  // LOADING until its copy is read: nothing is written before
    queueAsked: false,  // reading waits for the lock
    queueDb: null,  // kept open, so that a page going away can write at once
    queueCopied: {},  // path -> the version of the file last handed to IndexedDB
    queueCopyWanted: false,  // a copy was asked for while the copy was being read
    queueCopies: 0,  // handed to IndexedDB and not yet complete
    safeAreaProbe: null,

    install: function() {
      if (typeof window === 'undefined') {
        return;
      }
      HsPage.trackAudioContexts();
      HsPage.readRecordsOneByOne();
      Module['hsPlayHere'] = HsPage.playHere;
      var onGesture = function() {
        HsPage.gestured = true;
        HsPage.guardBack();
        HsPage.askForMotion();
        HsPage.resumeAudio();
      };
      // Only these events let a page start sound, ask for sensors or add history entries.
      ['touchend', 'mouseup', 'keydown', 'click'].forEach(function(type) {
        window.addEventListener(type, onGesture, true);
      });
      window.addEventListener('popstate', function() {
        if (!HsPage.backGuarded) {
          return;
        }
        // Back left the guard entry: count the press and stay on the page.
        HsPage.backPresses++;
        history.pushState({hoofstride: 'back-guard'}, '');
      });
      window.addEventListener('pagehide', function() {
        HsPage.persist();
      });
      // A page that names the game's data folder has it read while the game's code is still
      // being instantiated: IndexedDB answers from another process, so the wait costs nothing.
      if (typeof Module['playerDataFolder'] === 'string') {
        HsPage.loadStorage(Module['playerDataFolder']);
      }
      HsPage.claimData();
    },

    // Asks for the lock over the player's data without waiting for it: a page that gets it reads
    // the data and plays; one that does not shows that the game is open elsewhere. A page
    // reloaded by "Play here" takes the lock from whoever holds it.
    claimData: function() {
      if (typeof navigator === 'undefined' || !navigator.locks || !navigator.locks.request) {
        HsPage.lockHeld = true;  // no way to tell tabs apart: each plays, as before locks
        HsPage.readPending();
        return;
      }
      var takeOver = false;
      try {
        takeOver = sessionStorage.getItem(HsPage.TAKE_OVER_KEY) === '1';
        sessionStorage.removeItem(HsPage.TAKE_OVER_KEY);
      } catch (error) {
        // no session storage: ask as any page would
      }
      HsPage.requestLock(takeOver ? {steal: true} : {ifAvailable: true});
    },

    requestLock: function(options) {
      navigator.locks.request(HsPage.LOCK_NAME, options, function(lock) {
        if (!lock) {
          HsPage.showElsewhere();
          return undefined;
        }
        HsPage.lockHeld = true;
        HsPage.elsewhere = false;
        HsPage.setClass('hs-elsewhere', false);
        HsPage.readPending();
        // Held for the page's life: the promise never settles.
        return new Promise(function() {});
      }).catch(function(error) {
        if (HsPage.lockHeld || (error && error.name === 'AbortError')) {
          // Another page took the lock ("Play here" there): this one stops where it is.
          HsPage.lockHeld = false;
          HsPage.showElsewhere();
          return;
        }
        // The browser would not lock at all: play, as a page did before locks.
        console.info('The player\'s data is not locked to this tab: ' + error);
        HsPage.lockHeld = true;
        HsPage.readPending();
      });
    },

    showElsewhere: function() {
      HsPage.elsewhere = true;
      HsPage.setClass('hs-elsewhere', true);
    },

    // "Play here": a page that never played takes the lock and starts; one whose game ran on
    // data that the other page has changed since starts again on the data as it is now.
    playHere: function() {
      if (!HsPage.elsewhere) {
        return;
      }
      if (HsPage.played || !navigator.locks) {
        try {
          sessionStorage.setItem(HsPage.TAKE_OVER_KEY, '1');
        } catch (error) {
          // without it the reloaded page asks as any page would
        }
        location.reload();
        return;
      }
      HsPage.requestLock({steal: true});
    },

    readPending: function() {
      HsPage.readQueueOnceHeld();
      if (HsPage.pendingFolder !== null) {
        var path = HsPage.pendingFolder;
        HsPage.pendingFolder = null;
        HsPage.loadStorage(path);
      }
    },

    // IndexedDB keeps one record per file; one that cannot be read (damaged, or written by
    // something else) is left out and named in the console, and the rest are read as usual.
    readRecordsOneByOne: function() {
      var store = IDBFS.storeLocalEntry;
      IDBFS.storeLocalEntry = function(path, entry, callback) {
        store(path, entry || {}, function(error) {
          if (error) {
            console.error('Left out of the player\'s data, unreadable: ' + path + ' (' +
                          (error.message || error) + ')');
          }
          callback(null);
        });
      };
    },

    // Mounts `path` on IndexedDB and copies what the browser kept there into memory, once this
    // page holds the player's data.
    loadStorage: function(path) {
      HsPage.storageFolder = path;
      if (!HsPage.lockHeld) {
        HsPage.pendingFolder = path;
        HsPage.storage = HsPage.LOADING;
        return;
      }
      HsPage.storage = HsPage.LOADING;
      try {
        FS.mkdirTree(path);
        if (typeof indexedDB === 'undefined' || !indexedDB) {
          throw new Error('this browser has no IndexedDB');
        }
        FS.mount(IDBFS, {}, path);
      } catch (error) {
        HsPage.storageNotKept(error);
        return;
      }
      var timer = setTimeout(function() {
        if (HsPage.storageFolder === path) {
          HsPage.storageNotKept('IndexedDB did not answer');
        }
      }, HsPage.LOAD_TIMEOUT_MS);
      FS.syncfs(true, function(error) {
        clearTimeout(timer);
        if (HsPage.storageFolder !== path || HsPage.storage !== HsPage.LOADING) {
          return;  // given up on already: this late copy is never written back
        }
        if (error) {
          HsPage.storageNotKept(error);
        } else {
          HsPage.storage = HsPage.KEPT;
          HsPage.storageSettle();
        }
      });
    },

    // The queue folder lives in memory; its copy in IndexedDB is read once this page holds the
    // player's data, without holding the game back.
    mountQueue: function(path) {
      HsPage.queueFolder = path;
      HsPage.queueState = HsPage.LOADING;
      HsPage.queueAsked = true;
      try {
        FS.mkdirTree(path);
      } catch (error) {
        HsPage.queueNotKept(error);
        return;
      }
      window.addEventListener('pagehide', function() {
        HsPage.copyQueue();
      });
      setInterval(HsPage.copyQueue, HsPage.QUEUE_COPY_MS);
      HsPage.readQueueOnceHeld();
    },

    readQueueOnceHeld: function() {
      if (!HsPage.queueAsked || !HsPage.lockHeld || HsPage.elsewhere) {
        return;
      }
      HsPage.queueAsked = false;
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        HsPage.queueNotKept('this browser has no IndexedDB');
        return;
      }
      var request;
      try {
        request = indexedDB.open(HsPage.queueFolder, 1);
      } catch (error) {
        HsPage.queueNotKept(error);
        return;
      }
      request.onupgradeneeded = function() {
        request.result.createObjectStore(HsPage.QUEUE_STORE);
      };
      request.onerror = function() {
        HsPage.queueNotKept(request.error);
      };
      request.onsuccess = function() {
        var db = request.result;
        var stored = [];
        var transaction;
        try {
          transaction = db.transaction(HsPage.QUEUE_STORE, 'readonly');
          transaction.objectStore(HsPage.QUEUE_STORE).openCursor().onsuccess = function(event) {
            var cursor = event.target.result;
            if (cursor) {
              stored.push([cursor.key, cursor.value]);
              cursor.continue();
            }
          };
        } catch (error) {
          HsPage.queueNotKept(error);
          return;
        }
        transaction.oncomplete = function() {
          HsPage.queueDb = db;
          stored.forEach(function(record) {
            HsPage.mergeQueueFile(record[0], record[1]);
          });
          HsPage.queueState = HsPage.KEPT;
          if (HsPage.queueCopyWanted) {
            HsPage.queueCopyWanted = false;
            HsPage.copyQueue();
          }
        };
        transaction.onabort = function() {
          HsPage.queueNotKept(transaction.error);
        };
      };
    },

    // A stored file comes first; what the game wrote to it while the copy was being read follows.
    mergeQueueFile: function(path, record) {
      var folder = HsPage.queueFolder + '/';
      var inFolder = typeof path === 'string' && path.indexOf(folder) === 0 &&
                     path.indexOf('/', folder.length) < 0;
      if (!inFolder || !record || !(record.contents instanceof Uint8Array)) {
        console.error('Left out of the queue, unreadable: ' + path);
        return;
      }
      var kept = record.contents;
      var since = new Uint8Array(0);
      try {
        since = FS.readFile(path);
      } catch (error) {
        // nothing written yet
      }
      try {
        if (since.length === 0) {
          FS.writeFile(path, kept);
          HsPage.queueCopied[path] = HsPage.queueFileVersion(path);
          return;
        }
        // A line torn by a page that went mid-write ends where the newer lines start.
        var tornEnd = kept.length > 0 && kept[kept.length - 1] !== 10 ? 1 : 0;
        var joined = new Uint8Array(kept.length + tornEnd + since.length);
        joined.set(kept, 0);
        if (tornEnd) {
          joined[kept.length] = 10;
        }
        joined.set(since, kept.length + tornEnd);
        FS.writeFile(path, joined);
      } catch (error) {
        console.error('Left out of the queue, not written: ' + path + ' (' + error + ')');
      }
    },

    // What tells a change of a file apart: its time and its size.
    queueFileVersion: function(path) {
      var stat = FS.stat(path);
      return stat.mtime.getTime() + ':' + stat.size;
    },

    // Hands every changed file of the queue folder to IndexedDB in one transaction, committed at
    // once: the page may be about to go. Only the page that holds the player's data writes.
    copyQueue: function() {
      if (HsPage.queueFolder === null || HsPage.elsewhere || !HsPage.lockHeld) {
        return;
      }
      if (HsPage.queueState === HsPage.LOADING) {
        HsPage.queueCopyWanted = true;
        return;
      }
      if (HsPage.queueState !== HsPage.KEPT) {
        return;
      }
      var versions = {};
      try {
        FS.readdir(HsPage.queueFolder).forEach(function(name) {
          var path = HsPage.queueFolder + '/' + name;
          if (name !== '.' && name !== '..' && FS.isFile(FS.stat(path).mode)) {
            versions[path] = HsPage.queueFileVersion(path);
          }
        });
      } catch (error) {
        console.warn('The queue could not be read for its copy: ' + error);
        return;
      }
      var changed = Object.keys(versions).filter(function(path) {
        return HsPage.queueCopied[path] !== versions[path];
      });
      var gone = Object.keys(HsPage.queueCopied).filter(function(path) {
        return !(path in versions);
      });
      if (changed.length === 0 && gone.length === 0) {
        return;
      }
      try {
        var transaction = HsPage.queueDb.transaction(HsPage.QUEUE_STORE, 'readwrite');
        var store = transaction.objectStore(HsPage.QUEUE_STORE);
        changed.forEach(function(path) {
          store.put({timestamp: new Date(), contents: FS.readFile(path)}, path);
        });
        gone.forEach(function(path) {
          store.delete(path);
        });
        // While the class is on, some of the queue has not reached IndexedDB yet.
        HsPage.queueCopies++;
        HsPage.setClass('hs-queue-copying', true);
        transaction.oncomplete = HsPage.queueCopyEnded;
        transaction.onabort = function() {
          console.warn('The queue was not copied: ' + transaction.error);
          HsPage.queueCopied = {};  // everything again next time
          HsPage.queueCopyEnded();
        };
        if (transaction.commit) {
          transaction.commit();
        }
      } catch (error) {
        console.warn('The queue was not copied: ' + error);
        return;
      }
      HsPage.queueCopied = versions;
    },

    queueCopyEnded: function() {
      if (--HsPage.queueCopies === 0) {
        HsPage.setClass('hs-queue-copying', false);
      }
    },

    queueNotKept: function(reason) {
      HsPage.queueState = HsPage.NOT_KEPT;
      console.warn('The queue in ' + HsPage.queueFolder + ' will not be kept: ' + reason);
    },

    storageSettle: function() {
      var calls = HsPage.storageSettled;
      HsPage.storageSettled = [];
      calls.forEach(function(call) {
        call();
      });
    },

    // Remembers every audio context the page makes, so a touch can start them all.
    trackAudioContexts: function() {
      var Native = window.AudioContext || window.webkitAudioContext;
      if (!Native) {
        return;
      }
      var Tracked = function(options) {
        var context = options === undefined ? new Native() : new Native(options);
        HsPage.audioContexts.push(context);
        return context;
      };
      Tracked.prototype = Native.prototype;
      window.AudioContext = Tracked;
      if (window.webkitAudioContext) {
        window.webkitAudioContext = Tracked;
      }
    },

    resumeAudio: function() {
      HsPage.audioContexts.forEach(function(context) {
        if (context.state === 'suspended' && context.resume) {
          context.resume();
        }
      });
    },

    // One entry above the page's own, so the back button or gesture lands on the page itself.
    guardBack: function() {
      if (HsPage.backGuarded) {
        return;
      }
      HsPage.backGuarded = true;
      history.pushState({hoofstride: 'back-guard'}, '');
    },

    // iOS gives motion only after the player allows it, asked from a tap.
    askForMotion: function() {
      if (HsPage.motionAsked) {
        return;
      }
      HsPage.motionAsked = true;
      if (typeof DeviceMotionEvent === 'undefined' ||
          typeof DeviceMotionEvent.requestPermission !== 'function') {
        return;
      }
      DeviceMotionEvent.requestPermission().then(function(answer) {
        console.log('Motion sensor: ' + answer);
      }, function(error) {
        console.warn('Motion sensor: ' + error);
      });
    },

    storageNotKept: function(reason) {
      if (HsPage.storage === HsPage.LOADING) {
        HsPage.storage = HsPage.NOT_KEPT;
        HsPage.storageSettle();
      }
      if (HsPage.storageWarned) {
        return;
      }
      HsPage.storageWarned = true;
      console.warn('Progress will not be kept: ' + reason);
      document.documentElement.classList.add('hs-storage-not-kept');
    },

    persist: function() {
      if (HsPage.storage !== HsPage.KEPT || HsPage.elsewhere) {
        return;
      }
      if (HsPage.syncing) {
        HsPage.syncAgain = true;
        return;
      }
      HsPage.syncing = true;
      // While the class is on, some of the player's data has not reached IndexedDB yet.
      HsPage.setClass('hs-storage-copying', true);
      FS.syncfs(false, function(error) {
        HsPage.syncing = false;
        if (error) {
          HsPage.storageNotKept(error);
        }
        if (HsPage.syncAgain) {
          HsPage.syncAgain = false;
          HsPage.persist();
        } else {
          HsPage.setClass('hs-storage-copying', false);
        }
      });
    },

    setClass: function(name, on) {
      document.documentElement.classList.toggle(name, !!on);
    },
  },

  hs_page_storage_mount__deps: ['$HsPage'],
  hs_page_storage_mount: function(folder) {
    var path = UTF8ToString(folder);
    if (path === HsPage.storageFolder) {
      return;  // the page began reading it early (or waits for the lock to)
    }
    if (HsPage.storageFolder !== null) {
      console.warn('The page read ' + HsPage.storageFolder + ' early, but the game keeps its data in ' + path);
    }
    HsPage.loadStorage(path);
  },

  hs_page_storage_state__deps: ['$HsPage'],
  hs_page_storage_state: function() {
    return HsPage.storage;
  },

  // Calls callback(data) once the folder is read or given up on: at once when it already is.
  hs_page_storage_when_settled__deps: ['$HsPage'],
  hs_page_storage_when_settled: function(callback, data) {
    var call = function() {
      {{{ makeDynCall('vi', 'callback') }}}(data);
    };
    if (HsPage.storage === HsPage.LOADING) {
      HsPage.storageSettled.push(call);
    } else {
      call();
    }
  },

  hs_page_storage_persist__deps: ['$HsPage'],
  hs_page_storage_persist: function() {
    HsPage.persist();
  },

  hs_page_queue_mount__deps: ['$HsPage'],
  hs_page_queue_mount: function(folder) {
    HsPage.mountQueue(UTF8ToString(folder));
  },

  hs_page_queue_persist__deps: ['$HsPage'],
  hs_page_queue_persist: function() {
    HsPage.copyQueue();
  },

  // 1 once another page has taken the player's data: this page's game must stop.
  hs_page_elsewhere__deps: ['$HsPage'],
  hs_page_elsewhere: function() {
    return HsPage.elsewhere ? 1 : 0;
  },

  hs_page_playing__deps: ['$HsPage'],
  hs_page_playing: function() {
    HsPage.played = true;
  },

  hs_page_had_gesture__deps: ['$HsPage'],
  hs_page_had_gesture: function() {
    return HsPage.gestured ? 1 : 0;
  },

  // Whether the address asks for the game's running commentary (?debug).
  hs_page_debug_asked: function() {
    return /[?&]debug(=|&|$)/.test(location.search) ? 1 : 0;
  },

  // A line of the game's log in the console at its level: 0 debug, 1 info, 2 warning, 3 error.
  hs_page_console: function(level, text, length) {
    var line = UTF8ToString(text, length);
    if (level >= 3) {
      console.error(line);
    } else if (level === 2) {
      console.warn(line);
    } else if (level === 1) {
      console.info(line);
    } else {
      console.debug(line);
    }
  },

  // The screen's safe area (env(safe-area-inset-*)) in CSS pixels: top, right, bottom, left.
  hs_page_safe_area__deps: ['$HsPage'],
  hs_page_safe_area: function(out) {
    var probe = HsPage.safeAreaProbe;
    if (!probe) {
      probe = document.createElement('div');
      probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;' +
          'pointer-events:none;padding:env(safe-area-inset-top) env(safe-area-inset-right) ' +
          'env(safe-area-inset-bottom) env(safe-area-inset-left)';
      document.body.appendChild(probe);
      HsPage.safeAreaProbe = probe;
    }
    var style = getComputedStyle(probe);
    ['paddingTop', 'paddingRight', 'paddingBottom', 'paddingLeft'].forEach(function(side, i) {
      var value = parseFloat(style[side]);
      HEAPF32[(out >> 2) + i] = isFinite(value) && value > 0 ? value : 0;
    });
  },

  hs_page_is_touch_screen: function() {
    return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
  },

  hs_page_canvas_origin: function(selector, left, top) {
    var canvas = document.querySelector(UTF8ToString(selector));
    var rect = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0};
    HEAPF32[left >> 2] = rect.left;
    HEAPF32[top >> 2] = rect.top;
  },

  hs_page_set_rotated__deps: ['$HsPage'],
  hs_page_set_rotated: function(rotated) {
    HsPage.setClass('hs-rotated', rotated);
  },

  // A short buzz where the browser can vibrate the phone; elsewhere (desktops, iPhones) nothing.
  hs_page_vibrate: function(milliseconds) {
    if (typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function') {
      try {
        navigator.vibrate(milliseconds);
      } catch (e) {
        // A page that may not vibrate yet (no touch so far) just stays still.
      }
    }
  },

  hs_page_take_back_presses__deps: ['$HsPage'],
  hs_page_take_back_presses: function() {
    var presses = HsPage.backPresses;
    HsPage.backPresses = 0;
    return presses;
  },

  // A step of the game's start on the page's timeline (performance.getEntriesByType('mark')),
  // so the time to the first frame can be told apart step by step.
  hs_page_mark: function(name) {
    if (typeof performance !== 'undefined' && performance.mark) {
      performance.mark(UTF8ToString(name));
    }
  },

  hs_page_first_frame__deps: ['$HsPage'],
  hs_page_first_frame: function() {
    if (typeof performance !== 'undefined' && performance.mark) {
      performance.mark('hoofstride-first-frame');
    }
    HsPage.setClass('hs-running', true);
  },

  hs_page_show_closed__deps: ['$HsPage'],
  hs_page_show_closed: function() {
    HsPage.persist();
    HsPage.copyQueue();
    HsPage.setClass('hs-closed', true);
    // With the game ended, the next back leaves the page as it would any other.
    if (HsPage.backGuarded) {
      HsPage.backGuarded = false;
      history.back();
    }
  },

  hs_page_show_no_graphics__deps: ['$HsPage'],
  hs_page_show_no_graphics: function() {
    HsPage.setClass('hs-no-webgl', true);
  },
};

mergeInto(LibraryManager.library, LibraryHoofstridePage);
