// The sanitizers' options for the test binaries, built into them, so that
// every way of running a test (ctest, a test binary by hand, a preset) runs
// it the same way, with no environment to set.
extern "C" {

// The runtimes look these names up: they cannot be renamed.
// NOLINTNEXTLINE(bugprone-reserved-identifier)
const char* __asan_default_options() { return "detect_leaks=1:abort_on_error=1"; }

// NOLINTNEXTLINE(bugprone-reserved-identifier)
const char* __ubsan_default_options() { return "print_stacktrace=1"; }

// NOLINTNEXTLINE(bugprone-reserved-identifier)
const char* __tsan_default_options() { return "halt_on_error=1:second_deadlock_stack=1"; }
}
