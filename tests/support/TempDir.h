// A folder of a test's own in the temporary folder ($TMPDIR, else /tmp), removed with all it holds
// when the helper goes, so that a test leaves the temporary folder as it found it. Files a test
// makes (FIFOs and links among them) go inside it.
#pragma once

#include <string>
#include <vector>

namespace tarra_test {

class TempDir {
public:
    // A failure to make the folder fails the test.
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    bool made() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    // The path of name in the folder.
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }
    // Writes a file (making the folders it lies in) below the folder; returns its full path. A file
    // that cannot be written fails the test.
    std::string write(const std::string& relative, const std::string& contents) const;
    std::string write(const std::string& relative, const std::vector<unsigned char>& contents) const;

private:
    std::string m_path;
};

}  // namespace tarra_test
