# Completes the site after the game is linked: copies the page's own files and writes the
# service worker, whose cache name changes whenever any file of the site does, so a player's
# browser replaces its copy of the game exactly when there is a new one.
# Expects SITE (the site folder), SOURCE (app/web/site), FILES (names in SOURCE to copy) and FONT
# (the game's font, which the page's own notices use too).
foreach(name IN LISTS FILES)
    configure_file(${SOURCE}/${name} ${SITE}/${name} COPYONLY)
endforeach()
get_filename_component(font_name ${FONT} NAME)
configure_file(${FONT} ${SITE}/${font_name} COPYONLY)

set(cached ./ ${FILES} ${font_name} game.js game.wasm game.data later.js later.data)
list(REMOVE_DUPLICATES cached)
set(digest_input "")
foreach(name IN LISTS cached)
    if(NOT name STREQUAL "./")
        file(SHA256 ${SITE}/${name} hash)
        string(APPEND digest_input "${name} ${hash}\n")
    endif()
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING ${digest} 0 16 HOOFSTRIDE_CACHE_VERSION)

set(HOOFSTRIDE_CACHED_FILES "")
foreach(name IN LISTS cached)
    string(APPEND HOOFSTRIDE_CACHED_FILES "  '${name}',\n")
endforeach()
configure_file(${SOURCE}/sw.js.in ${SITE}/sw.js @ONLY)
