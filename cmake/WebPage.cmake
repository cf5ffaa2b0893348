# The game as a WebAssembly module and the page around it (web/): the same game, renderer and
# mixer as the window, with the page's own input, sound output and storage.
add_library(td_app_web STATIC
    src/app/FocusPause.cpp
    src/app/GameSession.cpp
    src/app/HeadlessDriver.cpp
    src/app/Letterbox.cpp
    src/app/PointerInput.cpp
    src/app/PlayerInput.cpp
    src/app/ReplayRecorder.cpp
    src/app/SoundsAhead.cpp
    src/app/StateDump.cpp)
td_include_root(td_app_web app)
target_link_libraries(td_app_web PUBLIC td_app_script td_game_scenes td_game_dump td_engine_gl
                                        nlohmann_json::nlohmann_json)

add_executable(tdgame src/app/web/WebMain.cpp)
target_link_libraries(tdgame PRIVATE td_app_web)
# The benchmark's busiest battle (bench/FullBattle.h), for bench/web-bench.sh.
target_include_directories(tdgame PRIVATE ${CMAKE_SOURCE_DIR}/bench)
target_compile_definitions(tdgame PRIVATE TD_VERSION="${PROJECT_VERSION}")
set(TD_WEB_FONTS /usr/share/fonts/truetype/nanum/NanumGothic.ttf
                 /usr/share/fonts/truetype/nanum/NanumGothicBold.ttf
                 /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(td_preload "SHELL:--preload-file ${TD_WEB_DATA}@/data")
foreach(font ${TD_WEB_FONTS})
    list(APPEND td_preload "SHELL:--preload-file ${font}@${font}")
endforeach()
target_link_options(tdgame PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS']"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/app/web/page-library.js"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/engine/audio/WebAudioDevice.js"
    "SHELL:--js-library ${CMAKE_SOURCE_DIR}/src/engine/store/BrowserStorage.js"
    ${td_preload})
set_target_properties(tdgame PROPERTIES SUFFIX ".js")
# Relink when the page's glue or the data changes.
set_property(TARGET tdgame APPEND PROPERTY LINK_DEPENDS
             ${CMAKE_SOURCE_DIR}/src/app/web/page-library.js
             ${CMAKE_SOURCE_DIR}/src/engine/audio/WebAudioDevice.js
             ${CMAKE_SOURCE_DIR}/src/engine/store/BrowserStorage.js)
