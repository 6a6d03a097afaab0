# cmake -DBUILD_DIR=... -DTARGET=... -DEXPECT=builds|fails [-DMISSING=header] -P run_layer_probe.cmake
# A probe that must fail has to fail for the header it names, not for any other reason.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(EXPECT STREQUAL "builds")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TARGET} should build:\n${output}")
  endif()
elseif(status EQUAL 0)
  message(FATAL_ERROR "${TARGET} built, but its layer must not reach ${MISSING}")
else()
  string(FIND "${output}" "${MISSING}: No such file" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TARGET} failed, but not for want of ${MISSING}:\n${output}")
  endif()
endif()
