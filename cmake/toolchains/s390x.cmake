# Debian's s390x, with g++-s390x-linux-gnu; big-endian; the tests run under qemu-user.
set(GRAFO_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(GRAFO_EMULATOR qemu-s390x -L /usr/${GRAFO_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
