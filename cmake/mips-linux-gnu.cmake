# Cross build for the router's processor: 32-bit big-endian MIPS Linux, with
# Debian's cross toolchain (g++-mips-linux-gnu, libc6-dev-mips-cross). Target
# programs, the tests among them, run under qemu user emulation.
#
# VYN_MIPS_PREFIX (cache variable or environment) is where the target's own
# third-party libraries are installed (cJSON, GoogleTest, libxcrypt, ...);
# scripts/cross-mips.sh builds them there. Nothing is ever taken from the
# host's /usr/lib or /usr/include.
#
# Every program run under the emulator sees VYN_UNDER_EMULATION=1, so a test
# that needs the real kernel can skip itself with a message.

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR mips)

# The target's ABI: 64-bit file offsets and inode numbers (readdir and stat
# report large inode numbers as errors otherwise) and a 64-bit time_t (dates
# after January 2038). Everything built for the target, the third-party
# libraries included, is compiled with these; scripts/cross-mips.sh reads
# them from this line for the libraries that do not build with CMake.
set(VYN_MIPS_ABI_FLAGS "-D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64")
# (Set, not appended: CMake reads this file more than once.)
set(CMAKE_C_FLAGS_INIT "${VYN_MIPS_ABI_FLAGS}")
set(CMAKE_CXX_FLAGS_INIT "${VYN_MIPS_ABI_FLAGS}")

# The router's flash and memory are small: the library is built for size
# (-Os, link-time optimisation; see VYN_FOR_SIZE in CMakeLists.txt).
set(VYN_FOR_SIZE ON CACHE BOOL "Build the library for size")

set(CMAKE_C_COMPILER mips-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER mips-linux-gnu-g++)
find_program(CMAKE_NM mips-linux-gnu-nm REQUIRED)
find_program(CMAKE_AR mips-linux-gnu-ar REQUIRED)
find_program(CMAKE_RANLIB mips-linux-gnu-ranlib REQUIRED)
find_program(CMAKE_STRIP mips-linux-gnu-strip REQUIRED)

if(NOT VYN_MIPS_PREFIX AND DEFINED ENV{VYN_MIPS_PREFIX})
  set(VYN_MIPS_PREFIX "$ENV{VYN_MIPS_PREFIX}")
endif()
if(NOT VYN_MIPS_PREFIX)
  message(FATAL_ERROR "set VYN_MIPS_PREFIX to the target libraries' prefix (scripts/cross-mips.sh does)")
endif()
set(VYN_MIPS_PREFIX "${VYN_MIPS_PREFIX}" CACHE PATH "prefix of the target's third-party libraries")
# try_compile projects read this file again and need the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VYN_MIPS_PREFIX)

# Libraries, headers and CMake packages come from the prefix only; build
# tools from the host.
set(CMAKE_FIND_ROOT_PATH "${VYN_MIPS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads the prefix's .pc files and none of the host's. They carry
# the prefix's absolute paths, so no sysroot is prepended.
set(ENV{PKG_CONFIG_LIBDIR} "${VYN_MIPS_PREFIX}/lib/pkgconfig:${VYN_MIPS_PREFIX}/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})
unset(ENV{PKG_CONFIG_SYSROOT_DIR})

# The C library and the loader come from the cross toolchain's tree; the
# prefix's shared libraries are on the library path. The build tree's own
# libraries are found through the build RUNPATH.
set(CMAKE_CROSSCOMPILING_EMULATOR
  qemu-mips -L /usr/mips-linux-gnu
  -E "LD_LIBRARY_PATH=${VYN_MIPS_PREFIX}/lib"
  -E VYN_UNDER_EMULATION=1)
