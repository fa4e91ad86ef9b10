// Every test of this folder runs in a private home: user folders, the registry store, the program folder and temp.
#pragma once

#include <string>

// The folders the environment points at; each test that writes clears what it needs.
struct PlatformTestFolders {
    std::string root;         // ends with '/'
    std::string programDir;   // TAVRIN_AV_PROGRAM_DIR
    std::string commonData;   // TAVRIN_AV_COMMON_DATA
    std::string registryFile; // TAVRIN_AV_REGISTRY_FILE
};

const PlatformTestFolders& TestFolders();

// Removes the registry store file and everything below the program and common-data folders.
void ResetTestFolders();

// Writes a file, making its folders; testsupport::ReadAll reads one back.
void WriteTestFile(const std::string& path, const std::string& bytes);
