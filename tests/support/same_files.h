// Compares two folders file by file, for the generators' promise that the
// same source writes the same bytes.
#pragma once

#include <filesystem>

// Expects every regular file under `first` to have a byte-identical twin at
// the same relative path under `second`; returns how many files it compared.
int ExpectSameFiles(const std::filesystem::path& first, const std::filesystem::path& second);
