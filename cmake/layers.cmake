# The library's layers: one object library per subsystem, each compiled
# against an include root of its own that holds only what it may include.
#
# vyn_subsystem(<name> SOURCES <file>... [DEPENDS <subsystem>...] [LIBS <target>...])
#
# Declares target vyn_<name> from the listed sources (paths under src/).
# DEPENDS names the subsystems right below it, which must be declared
# already; the subsystem may include those and everything they may include.
# LIBS are the platform stand-ins and packages its own sources use.
#
# The include root, ${PROJECT_BINARY_DIR}/layers/<name>/, holds links to
# src/<s>/ and to the public headers include/vynconfig/<s>.h and
# include/vynconfig/<s>/ for the subsystem itself and every subsystem below
# it, and nothing else: an include of anything above it ("interfaces/...",
# "vynconfig/bitsets.h") is not found, and the build stops there. Write
# includes from the src/ root ("foundation/check.hpp"), never with "../".
set(VYN_LAYER_ROOTS ${PROJECT_BINARY_DIR}/layers)

function(vyn_subsystem name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    message(FATAL_ERROR "subsystem ${name}: no SOURCES")
  endif()
  set(visible ${name})
  foreach(dep IN LISTS ARG_DEPENDS)
    get_property(below GLOBAL PROPERTY VYN_LAYER_${dep})
    if(NOT below)
      message(FATAL_ERROR "subsystem ${name} depends on ${dep}, which is not declared below it")
    endif()
    list(APPEND visible ${below})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set_property(GLOBAL PROPERTY VYN_LAYER_${name} ${visible})
  set_property(GLOBAL APPEND PROPERTY VYN_SUBSYSTEMS ${name})

  set(root ${VYN_LAYER_ROOTS}/${name})
  vyn_layer_root(${root} ${visible})
  set_property(GLOBAL PROPERTY VYN_LAYER_ROOT_${name} ${root})

  list(TRANSFORM ARG_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/)
  set_property(GLOBAL APPEND PROPERTY VYN_LISTED_SOURCES ${ARG_SOURCES})
  add_library(vyn_${name} OBJECT ${ARG_SOURCES})
  target_include_directories(vyn_${name} PRIVATE ${root})
  # The library's own calls to its exported functions bind to its own
  # definitions: direct, and inlinable within a file.
  target_compile_options(vyn_${name} PRIVATE -fno-semantic-interposition)
  if(VYN_FOR_SIZE)
    # After the build type's -O2, so that it wins; the library's link says
    # the same (src/CMakeLists.txt).
    target_compile_options(vyn_${name} PRIVATE -Os)
    set_property(TARGET vyn_${name} PROPERTY INTERPROCEDURAL_OPTIMIZATION ON)
  endif()
  list(TRANSFORM ARG_DEPENDS PREPEND vyn_)
  # PUBLIC: the stand-ins a lower subsystem's headers name reach the
  # subsystems above it.
  target_link_libraries(vyn_${name} PUBLIC ${ARG_DEPENDS} ${ARG_LIBS})
endfunction()

# vyn_layer_root(<dir> <subsystem>...): a fresh include root that shows the
# sources and the public headers of the given subsystems only, and the
# version header.
function(vyn_layer_root root)
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/vynconfig)
  # The version header stands below every subsystem.
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/include/vynconfig/version.h ${root}/vynconfig/version.h SYMBOLIC)
  foreach(s IN LISTS ARGN)
    if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/src/${s})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${s} ${root}/${s} SYMBOLIC)
    endif()
    foreach(public ${s}.h ${s})
      if(EXISTS ${PROJECT_SOURCE_DIR}/include/vynconfig/${public})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/include/vynconfig/${public} ${root}/vynconfig/${public} SYMBOLIC)
      endif()
    endforeach()
  endforeach()
endfunction()

# vyn_check_all_sources_listed(<src dir>): every .cpp under src/ belongs to
# a subsystem's list; a file left out would silently drop its functions.
function(vyn_check_all_sources_listed dir)
  file(GLOB_RECURSE present CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  get_property(listed GLOBAL PROPERTY VYN_LISTED_SOURCES)
  list(REMOVE_ITEM present ${listed})
  if(present)
    list(JOIN present "\n  " unlisted)
    message(FATAL_ERROR "sources under src/ in no subsystem's SOURCES:\n  ${unlisted}")
  endif()
endfunction()

# vyn_subsystem_piece(<target> <subsystem> SOURCES <file>... [LIBS <target>...])
#
# A static library of sources of a subsystem that are not part of
# libVYNconfig.so: data over the subsystem's headers and the library's
# exported functions that programs beside the library link (the keyword
# registry, for the tool and the tests). It compiles against the
# subsystem's include root, which its users see too, and links the library.
function(vyn_subsystem_piece target subsystem)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  get_property(root GLOBAL PROPERTY VYN_LAYER_ROOT_${subsystem})
  if(NOT root)
    message(FATAL_ERROR "piece ${target}: subsystem ${subsystem} is not declared")
  endif()
  list(TRANSFORM ARG_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/src/)
  set_property(GLOBAL APPEND PROPERTY VYN_LISTED_SOURCES ${ARG_SOURCES})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC VYNconfig ${ARG_LIBS})
endfunction()
