// The floor of the benchmark: a program that includes <iostream>, linked
// dynamically, and does nothing. Whatever a C++ program costs to start and
// stop, this costs; grafo is measured against it.
#include <iostream>

int main() { return 0; }
