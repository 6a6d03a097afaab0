# The page's music, apart from the game so that neither the page's start nor its first frame
# waits for it: the score and src/music built into mergewave-music.wasm, a module without
# emscripten's glue that the music worker (web/music_worker.js) runs, and the AudioWorklet
# that plays what it renders (web/music_worklet.js), each a script of its own.
set(score_text ${PROJECT_BINARY_DIR}/generated/score_text.inc)
add_custom_command(OUTPUT ${score_text}
  COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/assets/music/mergewave.score
    -DOUTPUT=${score_text} -P ${PROJECT_SOURCE_DIR}/cmake/embed_bytes.cmake
  DEPENDS ${PROJECT_SOURCE_DIR}/assets/music/mergewave.score
    ${PROJECT_SOURCE_DIR}/cmake/embed_bytes.cmake
  VERBATIM)

add_executable(mergewave_music_web app/web_music_main.cpp ${score_text})
set_target_properties(mergewave_music_web PROPERTIES OUTPUT_NAME mergewave-music SUFFIX .wasm
  RUNTIME_OUTPUT_DIRECTORY ${page})
target_include_directories(mergewave_music_web PRIVATE ${PROJECT_BINARY_DIR}/generated)
target_link_libraries(mergewave_music_web PRIVATE mergewave_flags mergewave_music)
# Small rather than quick: it renders far faster than it plays (measured by the page's tests).
# Floating point keeps its bits at any level of optimisation (cmake/flags.cmake).
set(music_size_options -Oz -flto -fno-exceptions -fno-rtti)
target_compile_options(mergewave_music PRIVATE ${music_size_options})
target_compile_options(mergewave_music_web PRIVATE ${music_size_options})
set(music_functions _mw_music_score _mw_music_track_count _mw_music_track_name
  _mw_music_layer_count _mw_music_layer_name _mw_music_start _mw_music_render _mw_music_finished
  _mw_music_stop)
list(JOIN music_functions "," music_functions)
target_link_options(mergewave_music_web PRIVATE ${music_size_options} -sSTANDALONE_WASM --no-entry
  -sMALLOC=emmalloc -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=${music_functions})

foreach(script music_worker music_worklet)
  string(REPLACE _ - name ${script})
  add_custom_command(OUTPUT ${page}/mergewave-${name}.js
    COMMAND ${MERGEWAVE_ESBUILD} ${web}/${script}.js --bundle --minify --format=iife
      --log-level=warning --outfile=${page}/mergewave-${name}.js
    DEPENDS ${web}/${script}.js ${page_modules} VERBATIM)
  list(APPEND page_files ${page}/mergewave-${name}.js)
endforeach()
