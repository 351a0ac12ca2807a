// mirelto-assetgen OUT_DIR: writes the whole asset set into OUT_DIR.
// mirelto-assetgen --icon FILE: writes the desktop icon as FILE.
#include <cstdio>
#include <filesystem>
#include <string>

#include "generate.h"

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--icon") {
    GenerateIcon(argv[2]);
    return 0;
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: mirelto-assetgen OUT_DIR | --icon FILE\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "mirelto-assetgen: cannot create %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  GenerateImages(out);
  GenerateSounds(out);
  return 0;
}
