/*
 * Walks the regular files under the first folder and expects each one's twin under the second
 * folder to exist and match byte for byte. A missing twin still counts as compared. Files that
 * exist only in the second folder go unseen.
 */
#include "support/same_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

int ExpectSameFiles(const fs::path& first, const fs::path& second) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(first)) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const fs::path twin = second / fs::relative(entry.path(), first);
    std::ifstream a(entry.path(), std::ios::binary), b(twin, std::ios::binary);
    EXPECT_TRUE(b.good()) << twin;
    if (!b.good()) continue;
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {}))
        << entry.path();
  }
  return files;
}
