/*
 * Gives file tests a private directory that lives as long as the object, with helpers to read and
 * write whole files as raw bytes.
 */
#pragma once
// A fresh folder under the system temp folder, removed with everything in it at the end.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace engine::testing {

class ScratchDir {
public:
    ScratchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "oden-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs a writable buffer. A failure marks the
        // test as failed but does not stop it.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        _path = pattern;
    }
    ~ScratchDir() {
        std::error_code ec;
        // The error code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(_path, ec);
    }
    // Two copies would both delete the same folder.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string File(const std::string& name) const { return (_path / name).string(); }

    static std::string Read(const std::string& file) {
        // A file that can't be opened reads as an empty string.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::string& file, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the bytes can be read back
        // right away.
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path _path;
};

}  // namespace engine::testing
