# Debian's armhf, with g++-arm-linux-gnueabihf; the tests run under qemu-user.
set(GRAFO_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(GRAFO_EMULATOR qemu-arm -L /usr/${GRAFO_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
