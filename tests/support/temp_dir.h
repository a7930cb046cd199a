#pragma once

// A fresh directory for one test, removed with everything in it at the end of the test.

#include <cstdint>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory, ending in "/".
    const std::string& path() const { return path_; }
    std::string path(const std::string& name) const { return path_ + name; }

    void write(const std::string& name, const std::string& bytes) const;
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const;
    std::string read(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Names of the directory's entries (without "." and ".."), sorted.
    std::vector<std::string> list() const;
    // Takes the read permission from a file. Where that does not keep this process from
    // reading it (a test run as root), the next opening of a file for reading fails with
    // "Permission denied" by fault injection instead.
    void makeUnreadable(const std::string& name) const;

private:
    std::string path_;
};

// Makes a directory the current one for the lifetime of the object.
class ScopedCurrentDir {
public:
    explicit ScopedCurrentDir(const std::string& directory);
    ~ScopedCurrentDir();
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
    std::string previous_;
};
