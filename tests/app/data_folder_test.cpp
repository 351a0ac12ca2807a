#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/platform_fixture.h"

namespace fs = std::filesystem;

namespace {

// A scratch tree: a working folder, a folder named with --data, and a
// program folder with its build data beside it.
class DataFolderSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"work", "given", "build/bin", "build/data", "usr/bin"}) {
      fs::create_directories(root_ / dir);
    }
  }
  void MakeAssets(const fs::path& folder, const char* name = "画像") {
    fs::create_directories(folder / fs::u8path(name));
  }

  TempDir scratch_;
  fs::path root_ = scratch_.Path("tree");
};

TEST_F(DataFolderSearchTest, WorkingDirectoryWinsWhenItHoldsAssetFolders) {
  MakeAssets(root_ / "work", "sound");
  MakeAssets(root_ / "given");
  MakeAssets(root_ / "build/data");
  const DataFolderSearch search = FindDataFolder(root_ / "work", root_ / "given", root_ / "build/bin");
  EXPECT_EQ(search.found, root_ / "work");
  EXPECT_EQ(search.tried.size(), 1u);
}

TEST_F(DataFolderSearchTest, DataOptionComesNextAndIsRelativeToTheWorkingDirectory) {
  MakeAssets(root_ / "given", "SE");
  MakeAssets(root_ / "build/data");
  const DataFolderSearch search = FindDataFolder(root_ / "work", "../given", root_ / "build/bin");
  EXPECT_EQ(fs::canonical(search.found), fs::canonical(root_ / "given"));
}

TEST_F(DataFolderSearchTest, BuildDataBesideTheProgramComesBeforeTheInstalledData) {
  MakeAssets(root_ / "build/data");
  const fs::path installed = (root_ / "usr/bin" / MIRELTO_INSTALLED_DATA).lexically_normal();
  MakeAssets(installed);
  EXPECT_EQ(FindDataFolder(root_ / "work", "", root_ / "build/bin").found, root_ / "build/data");
  // An installed program has no data folder beside it, only the installed one.
  EXPECT_EQ(FindDataFolder(root_ / "work", "", root_ / "usr/bin").found, installed);
}

TEST_F(DataFolderSearchTest, NothingFoundListsEveryFolderTriedInOrder) {
  // A plain file of an asset folder's name does not make a data folder.
  std::FILE* file = std::fopen((root_ / "work" / fs::u8path("画像")).c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  const DataFolderSearch search = FindDataFolder(root_ / "work", root_ / "given", root_ / "build/bin");
  EXPECT_TRUE(search.found.empty());
  ASSERT_EQ(search.tried.size(), 4u);
  EXPECT_EQ(search.tried[0], root_ / "work");
  EXPECT_EQ(search.tried[1], root_ / "given");
  EXPECT_EQ(search.tried[2], root_ / "build/data");
  EXPECT_EQ(search.tried[3], (root_ / "build/bin" / MIRELTO_INSTALLED_DATA).lexically_normal());
}

}  // namespace
