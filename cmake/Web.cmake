# The browser build (emscripten). Included by the top-level CMakeLists.txt when the emscripten
# toolchain is in use; the `web` preset selects it.
#
# Debian's header-only libraries live in /usr/include, which must never be handed to emcc as a
# whole (its own C and C++ library headers would be shadowed by the host's). Each library's
# folder is linked into a folder of its own and given to the compiler as a system directory,
# under the target names find_package would have made.

set(HOOFSTRIDE_WEB_INCLUDE ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${HOOFSTRIDE_WEB_INCLUDE})
foreach(library nlohmann glm stb)
    if(NOT EXISTS /usr/include/${library})
        message(FATAL_ERROR "The browser build needs /usr/include/${library}: run scripts/setup.sh")
    endif()
    file(CREATE_LINK /usr/include/${library} ${HOOFSTRIDE_WEB_INCLUDE}/${library} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${HOOFSTRIDE_WEB_INCLUDE})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${HOOFSTRIDE_WEB_INCLUDE})

# The rest of what the host's packages give the desktop build: stb's folder alone, the font file,
# WebGL 2 (which the page provides: no library to link) and emscripten's own OpenAL on Web Audio.
set(STB_VORBIS_INCLUDE_DIR ${HOOFSTRIDE_WEB_INCLUDE}/stb CACHE PATH "stb's headers" FORCE)
set(HOOFSTRIDE_FONT_FILE /usr/share/fonts/truetype/quicksand/Quicksand-Regular.ttf
    CACHE FILEPATH "The game's font" FORCE)
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED)
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)

# Exceptions as WebAssembly instructions: the cheapest of emscripten's exception modes (without a
# mode a throw aborts the page). No threads: the game has one main thread.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# The optimising link runs emscripten's JavaScript tools under node, which find Debian's acorn
# only through NODE_PATH; every link gets it, whoever starts the build.
set(HOOFSTRIDE_NODE_PATH /usr/share/nodejs)
if(NOT EXISTS ${HOOFSTRIDE_NODE_PATH}/acorn)
    message(FATAL_ERROR "The browser build needs node's acorn (Debian's node-acorn): run scripts/setup.sh")
endif()
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${HOOFSTRIDE_NODE_PATH})
