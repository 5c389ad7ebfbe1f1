// Does nothing but start and stop with the iostream library loaded: the cost
// below which no run of grafo can go.
#include <iostream>

int main() { return 0; }
