# Debian's i386, with g++-i686-linux-gnu. An x86-64 kernel runs its programs
# itself (qemu-i386 7.2 hangs in fork and pthread_create): a dynamic one
# through the target's own loader, which the system may lack.
set(GRAFO_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(GRAFO_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/i386-run.sh)
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
