# The game's real window on a virtual display, whose OpenGL is Mesa's llvmpipe: the game draws
# with SDL's software renderer and says why in its log, and a driver the player names with
# SDL_RENDER_DRIVER stands. Run with cmake -DEXE=<mergewave> -DDIR=<scratch folder> -P this file.
if(NOT EXE OR NOT DIR)
  message(FATAL_ERROR "renderer choice test: pass -DEXE=<path to mergewave> -DDIR=<folder>")
endif()
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(FATAL_ERROR "renderer choice test: xvfb-run is missing (scripts/setup.sh installs xvfb)")
endif()
file(MAKE_DIRECTORY ${DIR})

function(run_window driver expected)
  set(store ${DIR}/mergewave-renderer-choice.db)
  file(REMOVE ${store})
  set(env SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0)
  if(driver)
    list(APPEND env SDL_RENDER_DRIVER=${driver})
  endif()
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" env ${env}
            ${EXE} play --frames 5 --verbose --store ${store}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
  file(REMOVE ${store})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "renderer choice test: exit status ${status}\n${output}${errors}")
  endif()
  if(NOT errors MATCHES "${expected}")
    message(FATAL_ERROR
      "renderer choice test (SDL_RENDER_DRIVER '${driver}'): expected a line matching\n"
      "  ${expected}\nin\n${errors}")
  endif()
endfunction()

run_window(""
  "drawing with SDL's software renderer, as the accelerated one \\(opengl on llvmpipe[^\n]*processor")
run_window("opengl" "drawing with opengl on llvmpipe[^\n]*, as SDL_RENDER_DRIVER asks")
run_window("software" "drawing with SDL's software renderer, as SDL_RENDER_DRIVER asks")
message(STATUS "renderer choice test: llvmpipe gave way to the software path")
