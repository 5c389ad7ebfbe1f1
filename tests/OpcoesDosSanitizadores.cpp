// The sanitizers' options for the test binaries, built into them, so that
// every way of running a test (ctest, a test binary by hand, a preset) runs
// it the same way, with no environment to set. GRAFO_FUGAS is 0 in a cross
// build, whose tests run under qemu-user, where LeakSanitizer cannot stop
// the program's threads to look for leaks and ends it instead.
extern "C" {

// The runtimes look these names up: they cannot be renamed.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
const char* __asan_default_options() {
  return GRAFO_FUGAS ? "detect_leaks=1:abort_on_error=1" : "detect_leaks=0:abort_on_error=1";
}

// NOLINTNEXTLINE(bugprone-reserved-identifier)
const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// NOLINTNEXTLINE(bugprone-reserved-identifier)
const char* __tsan_default_options() { return "halt_on_error=1:second_deadlock_stack=1"; }
}
