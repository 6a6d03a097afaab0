# The page's sound effects, made rather than downloaded: src/synth built into
# mergewave-effects.wasm, a module without emscripten's glue that the effects worker
# (web/effects_worker.js) runs after the page's first frame, and that worker as a script of
# its own. Both are far smaller than the WAV files they stand for.
add_executable(mergewave_effects_web app/web_effects_main.cpp)
set_target_properties(mergewave_effects_web PROPERTIES OUTPUT_NAME mergewave-effects SUFFIX .wasm
  RUNTIME_OUTPUT_DIRECTORY ${page})
target_link_libraries(mergewave_effects_web PRIVATE mergewave_flags mergewave_synth)
# Small rather than quick: every effect is made in a few tens of milliseconds, once. Floating
# point keeps its bits at any level of optimisation (cmake/flags.cmake).
set(effects_size_options -Oz -flto -fno-exceptions -fno-rtti)
target_compile_options(mergewave_synth PRIVATE ${effects_size_options})
target_compile_options(mergewave_effects_web PRIVATE ${effects_size_options})
set(effects_functions _mw_effects_count _mw_effects_name _mw_effects_rate _mw_effects_make
  _mw_effects_samples _mw_effects_length _mw_effects_free)
list(JOIN effects_functions "," effects_functions)
target_link_options(mergewave_effects_web PRIVATE ${effects_size_options} -sSTANDALONE_WASM
  --no-entry -sMALLOC=emmalloc -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_FUNCTIONS=${effects_functions})

add_custom_command(OUTPUT ${page}/mergewave-effects-worker.js
  COMMAND ${MERGEWAVE_ESBUILD} ${web}/effects_worker.js --bundle --minify --format=iife
    --log-level=warning --outfile=${page}/mergewave-effects-worker.js
  DEPENDS ${web}/effects_worker.js VERBATIM)
list(APPEND page_files ${page}/mergewave-effects-worker.js)
