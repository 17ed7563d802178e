# CLI11, the command-line client's option parser: headers only, the same for
# every target. A cross build whose prefix has no CLI11 package takes the
# build machine's headers (libcli11-dev), copied alone into an include
# directory of their own so that no other host header is seen.
find_package(CLI11 CONFIG QUIET)
if(NOT TARGET CLI11::CLI11)
  find_path(VYN_CLI11_HOST_INCLUDE CLI/CLI.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(NOT VYN_CLI11_HOST_INCLUDE)
    message(FATAL_ERROR "CLI11 not found: install libcli11-dev")
  endif()
  file(COPY ${VYN_CLI11_HOST_INCLUDE}/CLI DESTINATION ${CMAKE_BINARY_DIR}/cli11/include)
  add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
  target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/cli11/include)
endif()
