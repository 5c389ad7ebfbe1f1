# Debian's ppc64el, with g++-powerpc64le-linux-gnu; the tests run under qemu-user.
set(GRAFO_TRIPLET powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(GRAFO_EMULATOR qemu-ppc64le -L /usr/${GRAFO_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
