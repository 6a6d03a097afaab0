# Runs the end-to-end scripts of one folder in name order, each in a process of its own and all
# on one store file, as a player who quits and starts the game again. Each FILE.mw must print
# its FILE.out and exit 0. The store at STORE is removed first, so every run starts fresh.
file(GLOB scripts ${SESSIONS}/*.mw)
list(SORT scripts)
if(NOT scripts)
  message(FATAL_ERROR "no scripts in ${SESSIONS}")
endif()
file(GLOB old_store ${STORE} ${STORE}-*)
if(old_store)
  file(REMOVE ${old_store})
endif()

foreach(script ${scripts})
  get_filename_component(dir ${script} DIRECTORY)
  get_filename_component(name ${script} NAME_WE)
  set(expected "")
  if(EXISTS ${dir}/${name}.out)
    file(READ ${dir}/${name}.out expected)
  endif()
  execute_process(COMMAND ${EXE} script --store ${STORE} ${script}
    OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status STREQUAL "0")
    message(FATAL_ERROR "${name}: exit status ${status}, expected 0\n${errors}")
  endif()
  if(NOT actual STREQUAL expected)
    message(FATAL_ERROR "${name}: output differs\n--- expected\n${expected}--- actual\n${actual}--- stderr\n${errors}")
  endif()
endforeach()
