# Debian's mips64el, with g++-mips64el-linux-gnuabi64; the tests run under qemu-user.
set(GRAFO_TRIPLET mips64el-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64)
set(GRAFO_EMULATOR qemu-mips64el -L /usr/${GRAFO_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/debian-cross.cmake)
