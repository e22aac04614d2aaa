#include <cstdio>

int main() {
  std::printf("Corvantis\n");
  return 0;
}
