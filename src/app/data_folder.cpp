/*
 * Finds a folder holding at least one asset folder and makes it the working directory.
 * FindDataFolder lists its candidates in order: the working directory, that directory joined with
 * the data option, then the program folder's `../data` and the installed data path. It records
 * each candidate in `tried` and stops at the first one that passes HoldsAssetFolders.
 * EnterDataFolder supplies the working directory (or "." when it cannot be read) and
 * ProgramFolder's answer, then moves into the folder found. If nothing is found or the move fails,
 * it lists the tried folders on stderr and leaves the directory as it was.
 */
#include "app/data_folder.h"

#include <cstdio>
#include <system_error>

#include "assets/asset_paths.h"

#ifndef MIRELTO_INSTALLED_DATA
// This is the default installed location, relative to the program's folder; because of the #ifndef
// guard, a build can define the macro to replace it.
#define MIRELTO_INSTALLED_DATA "../share/mirelto"
#endif

namespace fs = std::filesystem;

bool HoldsAssetFolders(const fs::path& folder) {
  for (const char* name : asset_path::kAssetFolders) {
    std::error_code ec;
    // The error_code overload makes a missing or unreadable path count as "not a folder" instead
    // of throwing, so the search simply moves on.
    if (fs::is_directory(folder / fs::u8path(name), ec)) return true;
  }
  return false;
}

DataFolderSearch FindDataFolder(const fs::path& working_dir, const std::string& data_option,
                                const fs::path& program_dir) {
  std::vector<fs::path> candidates = {working_dir};
  // Joining onto working_dir does not anchor an absolute option: std::filesystem's `/` drops the
  // left side when the right side is absolute.
  if (!data_option.empty()) candidates.push_back(working_dir / data_option);
  if (!program_dir.empty()) {
    // A build keeps its data in build/data beside build/bin; an install keeps
    // it where the install rules put it, relative to the program's folder.
    candidates.push_back((program_dir / "../data").lexically_normal());
    // lexically_normal folds `..` in the text only and follows no links, so the `tried` list shows
    // the tidied path.
    candidates.push_back((program_dir / MIRELTO_INSTALLED_DATA).lexically_normal());
  }
  DataFolderSearch search;
  for (const fs::path& folder : candidates) {
    search.tried.push_back(folder);
    if (HoldsAssetFolders(folder)) {
      search.found = folder;
      break;
    }
  }
  return search;
}

fs::path ProgramFolder() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  // An empty result tells FindDataFolder there is no program folder, which drops both
  // program-relative candidates.
  return ec ? fs::path() : program.parent_path();
}

void EnterDataFolder(const std::string& data_option) {
  std::error_code ec;
  const fs::path working = fs::current_path(ec);
  const DataFolderSearch search = FindDataFolder(ec ? fs::path(".") : working, data_option,
                                                 ProgramFolder());
  if (!search.found.empty()) {
    fs::current_path(search.found, ec);
    if (!ec) return;
  }
  std::string tried;
  for (const fs::path& folder : search.tried) {
    // The separator goes before every name but the first, so folders a and b print as "a, b".
    tried += (tried.empty() ? "" : ", ") + folder.string();
  }
  std::fprintf(stderr, "mirelto: no asset folders (画像, SE, sound) found in %s; "
               "running without pictures and sounds\n", tried.c_str());
}
