# Debian's riscv64, with g++-riscv64-linux-gnu; the tests run under qemu-user.
set(GRAFO_TRIPLET riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(GRAFO_EMULATOR qemu-riscv64 -L /usr/${GRAFO_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
