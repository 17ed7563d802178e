# Compiles probe.cpp including HEADER with the include directories INCLUDES
# (a subsystem's include root first) and checks the outcome:
# EXPECT=accepted: it compiles; EXPECT=refused: the compiler stops because
# HEADER is not found (any other failure is a fault of the test). CXX_FLAGS
# are the build's own compiler flags (the target's ABI macros among them).
#   cmake -DCXX=... -DCXX_FLAGS=... -DPROBE=... -DHEADER=... -DINCLUDES=a|b -DEXPECT=... -P compile_under.cmake
string(REPLACE "|" ";" includes "${INCLUDES}")
list(TRANSFORM includes PREPEND -I)
separate_arguments(flags UNIX_COMMAND "${CXX_FLAGS}")
execute_process(
  COMMAND ${CXX} ${flags} -std=c++20 -fsyntax-only ${includes} "-DVYN_PROBE=\"${HEADER}\"" ${PROBE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX REPLACE "([.+*?])" "\\\\\\1" header_re "${HEADER}")
if(EXPECT STREQUAL "accepted")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${HEADER} should be visible here but does not compile:\n${out}")
  endif()
elseif(EXPECT STREQUAL "refused")
  if(rc EQUAL 0)
    message(FATAL_ERROR "${HEADER} is visible from a subsystem below it")
  endif()
  if(NOT out MATCHES "${header_re}['\"]?(: No such file| file not found)")
    message(FATAL_ERROR "${HEADER} failed for another reason than being out of reach:\n${out}")
  endif()
else()
  message(FATAL_ERROR "EXPECT must be accepted or refused")
endif()
