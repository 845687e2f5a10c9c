// packcheck: runs a compress-then-decompress cycle through its own archive module around
// an operator's Enter. The module's two steps take their file names and touch no file.
#include <cstdio>
#include <iostream>
#include <string>

namespace archive {

void Compress(const std::string& /*source*/, const std::string& /*target*/) {}
void Decompress(const std::string& /*source*/, const std::string& /*target*/) {}

}  // namespace archive

int main() {
  archive::Compress("in.bmp", "out.dat");
  std::cout << "Compression complete!" << std::endl;
  if (!std::cout) {
    std::perror("packcheck: standard output");
    return 1;
  }
  std::string line;
  std::getline(std::cin, line);  // end of input ends the wait as Enter does
  if (std::cin.bad()) {
    std::perror("packcheck: standard input");
    return 1;
  }
  archive::Decompress("out.dat", "unarc.bmp");
  return 0;
}
