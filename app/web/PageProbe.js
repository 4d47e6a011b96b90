// Puts the page probe (PageProbe.h) in the page as `window.hoofstride`, for tests and for a look
// from the browser's console: state(), events(since), find(name), click(name).
var LibraryHoofstrideProbe = {
  hs_probe_expose__deps: ['malloc', 'free'],
  hs_probe_expose: function(game) {
    var parse = function(pointer) {
      return JSON.parse(pointer ? UTF8ToString(pointer) : 'null');
    };
    var withText = function(text, use) {
      var value = String(text);
      var size = lengthBytesUTF8(value) + 1;
      var pointer = _malloc(size);
      stringToUTF8(value, pointer, size);
      try {
        return use(pointer);
      } finally {
        _free(pointer);
      }
    };
    window.hoofstride = {
      state: function() {
        return parse(_hs_probe_state(game));
      },
      events: function(since) {
        return parse(_hs_probe_events(game, since || 0));
      },
      find: function(name) {
        return withText(name, function(pointer) {
          return parse(_hs_probe_find(game, pointer));
        });
      },
      click: function(name) {
        return withText(name, function(pointer) {
          return _hs_probe_click(game, pointer) !== 0;
        });
      },
    };
  },
};

mergeInto(LibraryManager.library, LibraryHoofstrideProbe);
