// Whole-or-nothing output files: a temporary file renamed over the target.
#include "screen/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace screen {
namespace {

std::string Failure(const std::string& path, int error) {
  return "cannot write " + path + ": " + std::strerror(error);
}

bool IsDirectory(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

AtomicFile::~AtomicFile() { Discard(); }

bool AtomicFile::Open(const std::string& path, std::string* error) {
  Discard();
  if (path.empty() || path.back() == '/' || IsDirectory(path)) {
    if (error) *error = Failure(path, EISDIR);
    return false;
  }
  static std::atomic<unsigned> counter{0};
  // A hidden name beside the target, unique to this process and call; O_EXCL
  // never takes over an existing file. Mode 0666 less the umask, as for any
  // ordinary new file.
  const std::size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string temporary = folder + "." + name + ".tmp" + std::to_string(::getpid()) + "-" +
                            std::to_string(counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      if (error) *error = Failure(path, errno);
      return false;
    }
    stream_ = ::fdopen(fd, "wb");
    if (stream_ == nullptr) {
      const int saved = errno;
      ::close(fd);
      ::unlink(temporary.c_str());
      if (error) *error = Failure(path, saved);
      return false;
    }
    path_ = path;
    temporary_ = std::move(temporary);
    return true;
  }
  if (error) *error = Failure(path, EEXIST);
  return false;
}

bool AtomicFile::Commit(std::string* error) {
  if (stream_ == nullptr) {
    if (error) *error = Failure(path_, EBADF);
    return false;
  }
  int failure = 0;
  errno = 0;
  if (std::fflush(stream_) != 0 || std::ferror(stream_)) failure = errno != 0 ? errno : EIO;
  if (std::fclose(stream_) != 0 && failure == 0) failure = errno;
  stream_ = nullptr;
  if (failure == 0 && ::rename(temporary_.c_str(), path_.c_str()) != 0) failure = errno;
  if (failure == 0) {
    temporary_.clear();
    return true;
  }
  if (error) *error = Failure(path_, failure);
  Discard();
  return false;
}

void AtomicFile::Discard() {
  if (stream_ != nullptr) {
    std::fclose(stream_);
    stream_ = nullptr;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

bool CheckWritable(const std::string& path, std::string* error) {
  AtomicFile probe;
  return probe.Open(path, error);  // the destructor removes the probe
}

bool WriteFileAtomically(const std::string& path, const std::string& content,
                         std::string* error) {
  AtomicFile file;
  if (!file.Open(path, error)) return false;
  if (std::fwrite(content.data(), 1, content.size(), file.Stream()) != content.size()) {
    if (error) *error = Failure(path, errno);
    return false;
  }
  return file.Commit(error);
}

}  // namespace screen
