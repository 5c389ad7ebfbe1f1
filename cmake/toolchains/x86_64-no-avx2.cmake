# This machine's own x86-64 toolchain, with every test run under qemu-user
# as a processor without AVX2, Westmere (SSE4.2, no AVX): the library then
# chooses its SSE2 implementation at start-up, and the tests skip the AVX2
# one. A cross build in CMake's eyes, as the emulator makes it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-x86_64 -cpu Westmere)
# qemu-x86_64 7.2 faults as a cancelled thread unwinds from a write or a
# read, whatever processor model it is given, where the same test binary
# passes natively: every other x86-64 row runs those two tests.
set(GRAFO_SKIP_CANCELLATION_TESTS "qemu-x86_64 faults unwinding a cancelled thread")
