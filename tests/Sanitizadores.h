#ifndef GRAFO_TESTS_SANITIZADORES_H
#define GRAFO_TESTS_SANITIZADORES_H

// Which sanitizer this test binary runs under, for the few cases that one
// of them cannot follow: gcc says so with __SANITIZE_*__, clang with
// __has_feature.
#if defined(__has_feature)
#define GRAFO_TEM(recurso) __has_feature(recurso)  // NOLINT(cppcoreguidelines-macro-usage)
#else
#define GRAFO_TEM(recurso) 0  // NOLINT(cppcoreguidelines-macro-usage)
#endif

#if defined(__SANITIZE_ADDRESS__) || GRAFO_TEM(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

#if defined(__SANITIZE_THREAD__) || GRAFO_TEM(thread_sanitizer)
constexpr bool kThreadSanitizer = true;
#else
constexpr bool kThreadSanitizer = false;
#endif

#undef GRAFO_TEM

#endif  // GRAFO_TESTS_SANITIZADORES_H
