# What every toolchain file here shares: Debian's cross compiler for
# GRAFO_TRIPLET (g++-<triplet>), the target's libraries under
# /usr/<triplet>, GoogleTest built for the target from Debian's sources
# (the googletest package), and the tests run through
# GRAFO_EMULATOR, qemu-user for a foreign architecture. The file that
# includes this one sets GRAFO_TRIPLET, CMAKE_SYSTEM_PROCESSOR and
# GRAFO_EMULATOR. tools/install-dependencies.sh --cross ARCH installs what
# it needs.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${GRAFO_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${GRAFO_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${GRAFO_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(CMAKE_CROSSCOMPILING_EMULATOR ${GRAFO_EMULATOR})
set(GRAFO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources, built for the target")
