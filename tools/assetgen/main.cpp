// mirelto-assetgen OUT_DIR: writes the whole asset set into OUT_DIR.
#include <cstdio>
#include <filesystem>

#include "generate.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mirelto-assetgen OUT_DIR\n");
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
