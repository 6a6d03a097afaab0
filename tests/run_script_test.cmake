# Runs one end-to-end script and compares what it prints with the expected output beside it.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
set(expected_file ${dir}/${name}.out)
set(exit_file ${dir}/${name}.exit)

set(expected_exit 0)
if(EXISTS ${exit_file})
  file(STRINGS ${exit_file} expected_exit LIMIT_COUNT 1)
endif()

set(args script)
if(EXISTS ${dir}/${name}.args)
  file(STRINGS ${dir}/${name}.args extra_args LIMIT_COUNT 1)
  separate_arguments(extra_args UNIX_COMMAND "${extra_args}")
  list(APPEND args ${extra_args})
endif()

execute_process(COMMAND ${EXE} ${args} ${SCRIPT}
  OUTPUT_VARIABLE actual ERROR_VARIABLE errors RESULT_VARIABLE status)

if(EXISTS ${expected_file})
  file(READ ${expected_file} expected)
else()
  set(expected "")
endif()

if(NOT status STREQUAL expected_exit)
  message(FATAL_ERROR "${name}: exit status ${status}, expected ${expected_exit}\n${errors}")
endif()
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "${name}: output differs\n--- expected\n${expected}--- actual\n${actual}--- stderr\n${errors}")
endif()
