/*
 * Ties a directory, and the process's current directory, to the lifetime of an object. A
 * ScopedCurrentDir that enters a TempDir should be declared after it: destruction runs in reverse,
 * so the process leaves the directory before it is removed.
 */
#include "support/temp_dir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/file_io.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "ts10test.XXXXXX").string();
    // mkdtemp replaces the six X's in the string itself, so pattern holds the real name
    // afterwards.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern + "/";
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempDir::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path(name));
}

void TempDir::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    write(name, std::string(bytes.begin(), bytes.end()));
}

std::string TempDir::read(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path(name));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool TempDir::exists(const std::string& name) const { return fs::exists(path(name)); }

void TempDir::makeUnreadable(const std::string& name) const {
    if (::chmod(path(name).c_str(), 0) != 0) throw std::runtime_error("cannot change the mode of " + path(name));
    // access() still succeeds for root after chmod 0; only then is the fault needed.
    if (::access(path(name).c_str(), R_OK) == 0) injectFault(FaultPoint::Open, 1, EACCES);
}

std::vector<std::string> TempDir::list() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives entries in no defined order.
    std::sort(names.begin(), names.end());
    return names;
}

ScopedCurrentDir::ScopedCurrentDir(const std::string& directory)
    : previous_(fs::current_path().string()) {
    // The old directory was stored by the initialiser before this change; if the change throws,
    // the destructor does not run.
    fs::current_path(directory);
}

ScopedCurrentDir::~ScopedCurrentDir() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
}
