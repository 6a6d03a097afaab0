# The game's real window on a virtual display, whose OpenGL can only be Mesa's llvmpipe: the
# game draws with SDL's software renderer and says why in its log, and a driver the player
# names with SDL_RENDER_DRIVER stands. Run with cmake -DEXE=<mergewave> -DDIR=<scratch folder> -P this file.
if(NOT EXE OR NOT DIR)
  message(FATAL_ERROR "renderer choice test: pass -DEXE=<path to mergewave> -DDIR=<folder>")
endif()
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(FATAL_ERROR "renderer choice test: xvfb-run is missing (scripts/setup.sh installs xvfb)")
endif()
file(MAKE_DIRECTORY ${DIR})

function(run_window software driver expected)
  set(store ${DIR}/mergewave-renderer-choice.db)
  file(REMOVE ${store})
  set(env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0)
  if(software)
    list(APPEND env LIBGL_ALWAYS_SOFTWARE=1)
  endif()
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

# Without a graphics device the game knows without asking OpenGL; on a machine with one,
# OpenGL names llvmpipe.
run_window(OFF ""
  "drawing with SDL's software renderer, as (there is no graphics device|the accelerated one \\(opengl on llvmpipe)")
run_window(ON "" "drawing with SDL's software renderer, as LIBGL_ALWAYS_SOFTWARE")
run_window(ON "opengl" "drawing with opengl on llvmpipe[^\n]*, as SDL_RENDER_DRIVER asks")
run_window(OFF "software" "drawing with SDL's software renderer, as SDL_RENDER_DRIVER asks")
message(STATUS "renderer choice test: llvmpipe gave way to the software path")
