#include <cstdio>

int main() {
    std::printf("Throwline %s\n", TL_VERSION);
    return 0;
}
