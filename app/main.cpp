#include <cstdio>
int main() {
    std::fprintf(stderr, "bulwark: under construction\n");
    return 1;
}
