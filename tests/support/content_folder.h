/*
 * The constructor writes the files and the destructor deletes the whole tree, so path() is of use
 * only while the object lives.
 */
#pragma once
// A content folder on disk for one test (file name -> text), removed afterwards.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace testing_support {

class ContentFolder {
 public:
  explicit ContentFolder(const std::map<std::string, std::string>& files) {
    static int count = 0;
    // The process id separates test programs running side by side, the counter separates folders
    // within one.
    root_ = std::filesystem::temp_directory_path() /
            ("driftblade-content-" + std::to_string(getpid()) + "-" + std::to_string(++count));
    for (auto& [name, text] : files) {
      // Names may contain subfolders.
      std::filesystem::create_directories((root_ / name).parent_path());
      std::ofstream(root_ / name) << text;
    }
  }
  ~ContentFolder() { std::filesystem::remove_all(root_); }
  // A copy's destructor would delete the folder while the original still used it.
  ContentFolder(const ContentFolder&) = delete;
  ContentFolder& operator=(const ContentFolder&) = delete;
  std::string path() const { return root_.string(); }

 private:
  std::filesystem::path root_;
};

}  // namespace testing_support
