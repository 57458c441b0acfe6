#include <cstdio>

int main() {
    std::puts("Pagecraft: the window arrives with the presentation step.");
    return 0;
}
