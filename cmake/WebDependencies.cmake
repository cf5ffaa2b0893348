# The libraries of the browser build, under the names the desktop build finds them by.
#
# Emscripten's own downloading ports are out of reach, so scripts/web.sh gathers everything into
# TD_WEB_DEPS before it configures: the SQLite amalgamation (sqlite3.c, sqlite3.h) and an include
# folder holding links to the header-only libraries of the machine (glm, nlohmann, stb). The GL,
# sound and page glue come with Emscripten itself.
if(NOT TD_WEB_DEPS OR NOT EXISTS ${TD_WEB_DEPS}/sqlite3.c)
    message(FATAL_ERROR "TD_WEB_DEPS must name the folder scripts/web.sh prepares (sqlite3.c, include/)")
endif()

enable_language(C)
add_library(td_sqlite STATIC ${TD_WEB_DEPS}/sqlite3.c)
target_include_directories(td_sqlite SYSTEM PUBLIC ${TD_WEB_DEPS})
# One thread, no extensions to load; the store's durability comes from BrowserStorage.
target_compile_definitions(td_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
                                             SQLITE_OMIT_DEPRECATED SQLITE_DQS=0)
target_compile_options(td_sqlite PRIVATE -w -O2)
add_library(SQLite::SQLite3 ALIAS td_sqlite)

add_library(td_web_headers INTERFACE)
target_include_directories(td_web_headers SYSTEM INTERFACE ${CMAKE_SOURCE_DIR}/web/compat
                                                           ${TD_WEB_DEPS}/include
                                                           ${TD_WEB_DEPS}/include/stb)
add_library(glm::glm ALIAS td_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS td_web_headers)
add_library(td_stb ALIAS td_web_headers)

# Provided by Emscripten at link time (WebGL 2, Web Audio, html5 events), or not used at all.
add_library(td_web_nothing INTERFACE)
add_library(SDL2::SDL2 ALIAS td_web_nothing)
add_library(PkgConfig::GLES ALIAS td_web_nothing)
add_library(pugixml::pugixml ALIAS td_web_nothing)
add_library(ZLIB::ZLIB ALIAS td_web_nothing)

# Exceptions are part of the game's error handling (data errors, store faults), so they are
# caught in the browser too.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
