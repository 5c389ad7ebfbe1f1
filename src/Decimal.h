#ifndef GRAFO_DECIMAL_H
#define GRAFO_DECIMAL_H

#include <cstdint>

/// Writes `valor` in plain decimal (a minus sign when negative, no leading
/// zeros) at `p` and returns the end of what it wrote. Up to eight bytes past
/// that end may be written over, so the space must have them to spare.
char* EscreveDecimal(char* p, std::int32_t valor);

#endif  // GRAFO_DECIMAL_H
