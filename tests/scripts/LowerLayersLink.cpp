// Linked with every object of the engine, core foundations and data libraries and nothing of the
// game layer: that it links at all is the check (an upward call is an undefined symbol).
int main() {
    return 0;
}
