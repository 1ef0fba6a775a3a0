// The program of a layer's link check: it takes in the whole layer, so any call into a
// layer it does not link fails to link.
int main() { return 0; }
