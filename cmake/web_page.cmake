# The page: the game as wasm with its script, the page and its glue, the workers that make its
# sound effects and its music, the manifest, the icons, and the service worker that keeps all
# of them for offline play, in PAGE; beside it the browser tests' hooks.
set(page ${PROJECT_BINARY_DIR}/page)
set(web ${PROJECT_SOURCE_DIR}/web)

add_executable(mergewave_web app/web_main.cpp)
set_target_properties(mergewave_web PROPERTIES OUTPUT_NAME mergewave-game SUFFIX .js
  RUNTIME_OUTPUT_DIRECTORY ${page})
target_link_libraries(mergewave_web PRIVATE mergewave_flags mergewave_engine mergewave_render mergewave_strings
  mergewave_game_api mergewave_cards mergewave_services mergewave_script mergewave_replay
  mergewave_session mergewave_frontend mergewave_web_drivers mergewave_game)
set(exported_functions _main _malloc _free _mw_pointer _mw_zoom _mw_safe_area _mw_pause_request
  _mw_back_request
  _mw_show_frame_rate _mw_storage_promised _mw_voice_ended _mw_run_line _mw_script_status
  _mw_begin_script _mw_locate _mw_interface_at _mw_keeps_progress _mw_open_replay _mw_open_backup
  _mw_verify_replay
  _mw_viewer_state _mw_press_viewer _mw_last_replay_link _mw_card_button _mw_save_pending _mw_key
  _mw_mirror_versions _mw_mirror_controls _mw_mirror_places _mw_mirror_figures _mw_press_mirrored
  _mw_sounds_ready _mw_atlas_held)
list(JOIN exported_functions "," exported_functions)
target_link_options(mergewave_web PRIVATE -sMODULARIZE=1 -sEXPORT_NAME=createMergewave
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sEXPORTED_FUNCTIONS=${exported_functions})
# The web preset builds at -O2; all at -Os the game's wasm is 117 kB smaller gzipped but the
# page's work a frame doubles (the README's budgets). So only what runs seldom is built small:
# the layers that answer a tap, a card, a script or a service, keep a replay or a session, and
# the game's scene builders, its art (drawn once into the atlas) and its ads. What runs every
# frame (the engine, the game's behaviours, the render, the page's drivers, the texts shown)
# stays at -O2. Floating point keeps its bits at any level (cmake/flags.cmake).
foreach(layer mergewave_services mergewave_cards mergewave_script mergewave_replay
    mergewave_session mergewave_frontend mergewave_game_api mergewave_files)
  target_compile_options(${layer} PRIVATE -Os)
endforeach()
file(GLOB_RECURSE seldom_run_game CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/game/scenes/*.cpp
  ${PROJECT_SOURCE_DIR}/src/game/art/*.cpp ${PROJECT_SOURCE_DIR}/src/game/ads/*.cpp)
set_source_files_properties(${seldom_run_game} PROPERTIES COMPILE_OPTIONS -Os)

# Emscripten's glue comes with its spaces gone but its names whole: esbuild shortens the names
# too, which takes a fifth off it gzipped. It renames no property and no global, so the page
# finds createMergewave and the module its imports as before.
find_program(MERGEWAVE_ESBUILD NAMES esbuild REQUIRED)
add_custom_command(TARGET mergewave_web POST_BUILD
  COMMAND ${MERGEWAVE_ESBUILD} ${page}/mergewave-game.js --minify --log-level=warning
    --allow-overwrite --outfile=${page}/mergewave-game.js
  VERBATIM)

# Files the page takes as they are. The sound effects are not among them: the page makes
# them (cmake/web_effects.cmake).
set(page_files)
foreach(file index.html manifest.webmanifest)
  list(APPEND page_files ${page}/${file})
  add_custom_command(OUTPUT ${page}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy ${web}/${file} ${page}/${file}
    DEPENDS ${web}/${file} VERBATIM)
endforeach()

# The page's script: its entry module and the modules of page/ it imports, joined by esbuild
# into one classic script and minified, as players download it.
file(GLOB page_modules CONFIGURE_DEPENDS ${web}/page/*.mjs)
add_custom_command(OUTPUT ${page}/mergewave.js
  COMMAND ${MERGEWAVE_ESBUILD} ${web}/mergewave.js --bundle --minify --format=iife
    --log-level=warning --outfile=${page}/mergewave.js
  DEPENDS ${web}/mergewave.js ${page_modules} VERBATIM)
list(APPEND page_files ${page}/mergewave.js)
include(${PROJECT_SOURCE_DIR}/cmake/web_music.cmake)
include(${PROJECT_SOURCE_DIR}/cmake/web_effects.cmake)
# What only the browser tests ask of the page, a script of its own beside the page, which
# players never download: the tests' harness adds it (tests/web/harness.mjs).
file(GLOB test_hook_modules CONFIGURE_DEPENDS ${web}/test_hooks/*.mjs)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/test-hooks.js
  COMMAND ${MERGEWAVE_ESBUILD} ${web}/test-hooks.js --bundle --format=iife --log-level=warning
    --outfile=${PROJECT_BINARY_DIR}/test-hooks.js
  DEPENDS ${web}/test-hooks.js ${test_hook_modules} ${page_modules} VERBATIM)
add_custom_target(mergewave_page_test_hooks ALL DEPENDS ${PROJECT_BINARY_DIR}/test-hooks.js)

find_program(MERGEWAVE_NODE NAMES node nodejs REQUIRED)
set(icons ${page}/icons/icon-192.png ${page}/icons/icon-512.png
  ${page}/icons/icon-maskable-512.png)
add_custom_command(OUTPUT ${icons}
  COMMAND ${MERGEWAVE_NODE} ${web}/tools/make_icons.mjs ${page}/icons
  DEPENDS ${web}/tools/make_icons.mjs VERBATIM)

# Last, what the service worker keeps, under a version that changes with any of it: the files
# named here, so that one an earlier build left in the folder is not among them.
set(built_files ${page_files} ${icons})
foreach(target mergewave_web mergewave_music_web mergewave_effects_web)
  get_target_property(name ${target} OUTPUT_NAME)
  get_target_property(suffix ${target} SUFFIX)
  list(APPEND built_files ${page}/${name}${suffix})
endforeach()
list(APPEND built_files ${page}/mergewave-game.wasm)
set(listed_files)
foreach(file ${built_files})
  file(RELATIVE_PATH name ${page} ${file})
  list(APPEND listed_files ${name})
endforeach()
list(JOIN listed_files "|" listed_argument)
add_custom_command(OUTPUT ${page}/build-info.js ${page}/sw.js
  COMMAND ${CMAKE_COMMAND} -DPAGE=${page} -DFILES=${listed_argument} -DWORKER=${web}/sw.js
    -P ${PROJECT_SOURCE_DIR}/cmake/web_build_info.cmake
  DEPENDS mergewave_web mergewave_music_web mergewave_effects_web ${page_files} ${icons} ${web}/sw.js
    ${PROJECT_SOURCE_DIR}/cmake/web_build_info.cmake
  VERBATIM)
# Then every file gzipped and in brotli beside it, for a server that sends them as they are.
set(precompressed ${PROJECT_BINARY_DIR}/page-precompressed.stamp)
add_custom_command(OUTPUT ${precompressed}
  COMMAND ${MERGEWAVE_NODE} ${web}/tools/precompress.mjs ${page} build-info.js sw.js ${listed_files}
  COMMAND ${CMAKE_COMMAND} -E touch ${precompressed}
  DEPENDS ${page}/build-info.js ${page}/sw.js ${web}/tools/precompress.mjs
  VERBATIM)
add_custom_target(mergewave_page ALL DEPENDS ${page}/build-info.js ${page}/sw.js ${precompressed})
