# Run by `cmake --install`: writes the pkg-config file with the absolute
# directories of this install (CMAKE_INSTALL_PREFIX is the one given to
# --install, DESTDIR aside). VYN_PC_IN, VYN_PC_OUT, VYN_LIBDIR, VYN_INCLUDEDIR
# PROJECT_VERSION and VYN_PC_ABI_CFLAGS (a 32-bit target's ABI macros, or
# empty) come from the build.
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${VYN_${kind}}")
    set(VYN_PC_${kind} "${VYN_${kind}}")
  else()
    set(VYN_PC_${kind} "${CMAKE_INSTALL_PREFIX}/${VYN_${kind}}")
  endif()
endforeach()
set(VYN_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
configure_file("${VYN_PC_IN}" "${VYN_PC_OUT}" @ONLY)
