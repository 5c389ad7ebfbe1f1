# Debian's arm64, with g++-aarch64-linux-gnu; the tests run under qemu-user.
set(GRAFO_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(GRAFO_EMULATOR qemu-aarch64 -L /usr/${GRAFO_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
