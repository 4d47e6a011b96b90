// Puts the page probe (PageProbe.h) in the page as `window.hoofstride`, for tests and for a look
// from the browser's console: state(), events(since), find(name), aim(name).
var LibraryHoofstrideProbe = {
    hs_probe_expose__deps: ['malloc', 'free'],
    hs_probe_expose: function(game) {
        var parse = function(
            pointer) { return JSON.parse(pointer ? UTF8ToString(pointer) : 'null'); };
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
            state: function() { return parse(_hs_probe_state(game)); },
            events: function(since) { return parse(_hs_probe_events(game, since || 0)); },
            find: function(name) {
                return withText(
                    name, function(pointer) { return parse(_hs_probe_find(game, pointer)); });
            },
            // Where to tap a button, in the page's CSS pixels: {path, x, y}, or {problem}.
            aim: function(name) {
                var aim = withText(
                    name, function(pointer) { return parse(_hs_probe_aim(game, pointer)); });
                if (!aim || !aim.screen) {
                    return aim;
                }
                var box = document.querySelector('#canvas').getBoundingClientRect();
                var x = function(pixels) { return box.left + pixels * box.width / aim.screen[0]; };
                var y = function(pixels) {
                    return box.top + (aim.screen[1] - pixels) * box.height / aim.screen[1];
                };
                if (aim.point) {
                    return {path: aim.path, x: x(aim.point[0]), y: y(aim.point[1])};
                }
                var answer = {path: aim.path, problem: aim.problem};
                if (aim.list) {
                    // A drag up the screen is towards smaller CSS y.
                    answer.list = {
                        x: x(aim.list.point[0]),
                        y: y(aim.list.point[1]),
                        by: aim.list.by * box.height / aim.screen[1]
                    };
                }
                return answer;
            },
        };
    },
};

mergeInto(LibraryManager.library, LibraryHoofstrideProbe);
