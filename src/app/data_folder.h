// Where the game finds its asset folders. Every asset path is relative to
// the working directory, so once a data folder is found the game simply
// moves into it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct DataFolderSearch {
  std::vector<std::filesystem::path> tried;  // in the order they were looked at
  std::filesystem::path found;               // empty when none holds an asset folder
};

// A folder is a data folder when it holds at least one of the asset folders.
bool HoldsAssetFolders(const std::filesystem::path& folder);

// The folders a player expects, in order: the working directory, the one
// given with --data (when not empty), then the folders beside the program:
// `../data` of a build and the installed data folder.
DataFolderSearch FindDataFolder(const std::filesystem::path& working_dir,
                                const std::string& data_option,
                                const std::filesystem::path& program_dir);

// The folder of the running program; empty when it cannot be told.
std::filesystem::path ProgramFolder();

// Searches from the process's own working directory and program folder and
// moves into the folder found. When none is found, says on standard error
// which folders were tried; the game still runs, without pictures or sounds.
void EnterDataFolder(const std::string& data_option);
