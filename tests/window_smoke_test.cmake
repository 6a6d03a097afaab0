# Opens the game's real window on a virtual display for 60 frames, started from another folder
# than the project's, and checks that the last frame was saved as a PNG and the sounds found. Run with cmake -DEXE=<mergewave> [-DOUT=<png>] -P this file.
if(NOT EXE)
  message(FATAL_ERROR "window smoke test: pass -DEXE=<path to mergewave>")
endif()
find_program(XVFB_RUN xvfb-run)
if(NOT XVFB_RUN)
  message(FATAL_ERROR "window smoke test: xvfb-run is missing (scripts/setup.sh installs xvfb)")
endif()
if(NOT OUT)
  set(OUT /tmp/x.png)
endif()
file(REMOVE ${OUT})

# A store of its own, so the run neither reads nor changes the progress of whoever runs it.
get_filename_component(out_dir ${OUT} DIRECTORY)
set(store ${out_dir}/mergewave-window-smoke.db)
file(REMOVE ${store})

# The system's display and message-bus libraries keep a few blocks to the end of the process,
# which a sanitizer build would report as leaks; our own code is leak-checked offscreen by the
# desktop tests.
execute_process(
  COMMAND ${XVFB_RUN} -a env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
          ${EXE} play --frames 60 --screenshot ${OUT}
          --store ${store}
  WORKING_DIRECTORY /
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors TIMEOUT 120)
file(REMOVE ${store})

if(NOT status EQUAL 0)
  message(FATAL_ERROR "window smoke test: exit status ${status}\n${output}${errors}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "window smoke test: no screenshot at ${OUT}\n${output}${errors}")
endif()
file(READ ${OUT} signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "window smoke test: ${OUT} is not a PNG (starts ${signature})")
endif()
file(SIZE ${OUT} size)
# The menu over the board compresses to about 90 kB; a blank frame to a few.
if(size LESS 20000 OR size GREATER 1000000)
  message(FATAL_ERROR "window smoke test: ${OUT} is ${size} bytes")
endif()
if(errors MATCHES "sound")
  message(FATAL_ERROR "window smoke test: the sounds were not found:\n${errors}")
endif()
message(STATUS "window smoke test: ${OUT} saved, ${size} bytes")
