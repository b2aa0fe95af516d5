#include <cstdio>

int main() {
    std::puts("Ovalune: la fenêtre n'est pas encore disponible.");
    return 0;
}
