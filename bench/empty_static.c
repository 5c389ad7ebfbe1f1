/* What any process costs: an empty C program, linked statically. */
int main(void) { return 0; }
