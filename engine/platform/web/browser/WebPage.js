// The page around the game, for the web platform: the player's data kept in IndexedDB, the
// browser's back button turned into the back key, the motion sensor's permission, sound that may
// start only after a touch, and the classes on <html> through which the page shows its notices:
//   hs-running            the first frame is drawn (the loading screen goes)
//   hs-rotated            a phone on its side ("turn your phone")
//   hs-storage-not-kept   progress will not be kept (said once)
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

    install: function() {
      if (typeof window === 'undefined') {
        return;
      }
      HsPage.trackAudioContexts();
      var onGesture = function() {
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
    },

    // Mounts `path` on IndexedDB and copies what the browser kept there into memory.
    loadStorage: function(path) {
      HsPage.storageFolder = path;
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
      if (HsPage.storage !== HsPage.KEPT) {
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
      return;  // the page began reading it early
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
