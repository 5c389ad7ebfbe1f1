# Debian's armel, with g++-arm-linux-gnueabi; the tests run under qemu-user.
set(GRAFO_TRIPLET arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
set(GRAFO_EMULATOR qemu-arm -L /usr/${GRAFO_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
