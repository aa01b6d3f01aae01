# Cross-compiling for 64-bit Windows on Debian with MinGW-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW-w64-x86_64.cmake -DKELMIRA_BUILD_UI=OFF
# scripts/test-windows.sh builds the core and its tests this way and runs them under Wine.
#
# The posix flavour of the compiler is the one whose C++ library has std::thread and
# std::mutex (through winpthreads). Without Qt, executables are linked statically
# (libstdc++, libgcc, winpthreads), so that they need no DLL beside them. Wine, when installed, is the
# emulator that ctest and gtest_discover_tests run them under.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# Libraries, headers and CMake packages come from the MinGW tree, never from the host's;
# tools (windres, wine) from the host. KELMIRA_WINDOWS_QT names the prefix of a Qt built
# for Windows (scripts/windows-qt.sh), searched as a root of its own; its moc, rcc and uic
# are the Linux Qt's of the same version.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
if(KELMIRA_WINDOWS_QT)
  # as Qt's own toolchain file does: the prefix a root, its lib/cmake the package path (a
  # prefix path equal to a root would be joined to it, not collapsed)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${KELMIRA_WINDOWS_QT})
  list(PREPEND CMAKE_PREFIX_PATH ${KELMIRA_WINDOWS_QT}/lib/cmake)
  set(QT_HOST_PATH /usr)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
endif()
# KELMIRA_WINDOWS_EXPAT: the prefix of expat built for Windows (scripts/windows-expat.sh),
# a root of its own too
if(KELMIRA_WINDOWS_EXPAT)
  list(PREPEND CMAKE_FIND_ROOT_PATH ${KELMIRA_WINDOWS_EXPAT})
  list(PREPEND CMAKE_PREFIX_PATH ${KELMIRA_WINDOWS_EXPAT}/lib/cmake)
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# With a Qt for Windows, whose DLLs take the compiler's run-time DLLs, the program and its
# module take the same DLLs (one C++ library in the process), shipped beside them.
if(NOT KELMIRA_WINDOWS_QT)
  set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
endif()

# Debian's wine64 package alone puts its loader in /usr/lib/wine; the wine package adds
# /usr/bin/wine.
find_program(KELMIRA_WINE NAMES wine64 wine PATHS /usr/lib/wine DOC "Wine, to run the .exe files here")
if(KELMIRA_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${KELMIRA_WINE})
endif()
