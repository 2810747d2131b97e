# Builds one probe object and checks the outcome: -DBUILD_DIR=... -DPROBE=name -DEXPECT=ok|missing.
# "missing" passes only when the compiler stopped because it could not find the header, so a probe
# broken for another reason does not pass by accident.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${PROBE}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(EXPECT STREQUAL "ok")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROBE} should compile:\n${out}")
  endif()
elseif(rc EQUAL 0)
  message(FATAL_ERROR "${PROBE} compiled: the header is visible across a forbidden edge")
elseif(NOT out MATCHES "No such file or directory")
  message(FATAL_ERROR "${PROBE} failed, but not for a missing header:\n${out}")
endif()
