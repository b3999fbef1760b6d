// A program around one layer's library, linked whole: it builds only when
// every object of the layer finds what it calls in the layers below it and
// in the definers of its own interface declarations.

int main() { return 0; }
