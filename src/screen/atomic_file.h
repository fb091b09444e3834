// Output files that appear whole or not at all: the content goes to a fresh
// temporary file in the target's folder, which is renamed over the target
// only once it is complete.
#pragma once

#include <cstdio>
#include <string>

namespace screen {

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();  // removes the temporary file unless committed

  // Creates the temporary file beside `path`. False with `error` set when the
  // folder cannot be written or `path` names a folder.
  bool Open(const std::string& path, std::string* error);
  std::FILE* Stream() { return stream_; }
  // Flushes and closes the temporary file and renames it to the target.
  bool Commit(std::string* error);
  // Closes and removes the temporary file; the target stays as it was.
  void Discard();

 private:
  std::string path_;
  std::string temporary_;
  std::FILE* stream_ = nullptr;
};

// Whether `path` could be written: a temporary file is made beside it and
// removed again. Nothing is left behind.
bool CheckWritable(const std::string& path, std::string* error);

// Writes `content` to `path` atomically.
bool WriteFileAtomically(const std::string& path, const std::string& content,
                         std::string* error);

}  // namespace screen
