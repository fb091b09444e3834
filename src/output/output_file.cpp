#include "output/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "output/termination.h"
#include "text/utf8.h"

namespace output {
namespace {

constexpr int kMaxLinks = 40;  // as the system's own limit on links in a path

std::string Failure(const std::string& path, int error) {
  const std::string name = path == "-" ? "- (standard output)" : text::EscapedPath(path);
  return "cannot write " + name + ": " + std::strerror(error);
}

bool Fail(const std::string& path, int error, std::string& message) {
  message = Failure(path, error);
  return false;
}

// The folder part of `path` ("" for a bare name; "/" at the root) and its name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash == 0 ? 1 : slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writes all of `data`; false with errno set.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

OutputFile::~OutputFile() { Discard(); }

bool OutputFile::Resolve(const std::string& path, std::string& error) {
  Discard();
  path_ = path;
  target_ = path;
  exists_ = false;
  newName_.clear();
  struct stat info {};
  if (path.empty()) {
    error = "cannot write an empty file name";
    return false;
  }
  if (path == "-") {
    if (::fstat(STDOUT_FILENO, &info) != 0) return Fail(path, errno, error);
    exists_ = true;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    return true;
  }
  for (int links = 0;; ++links) {
    if (::lstat(target_.c_str(), &info) != 0) {
      if (errno != ENOENT) return Fail(path, errno, error);
      break;  // a new file
    }
    if (!S_ISLNK(info.st_mode)) {
      exists_ = true;
      break;
    }
    if (links == kMaxLinks) return Fail(path, ELOOP, error);
    std::string link(static_cast<std::size_t>(info.st_size) + 1, '\0');
    const ssize_t length = ::readlink(target_.c_str(), link.data(), link.size());
    if (length < 0) return Fail(path, errno, error);
    if (static_cast<std::size_t>(length) >= link.size()) return Fail(path, ENAMETOOLONG, error);
    link.resize(static_cast<std::size_t>(length));
    const std::string folder = FolderOf(target_);
    target_ = link.front() == '/' || folder.empty() ? link
              : folder == "/"                       ? "/" + link
                                                    : folder + "/" + link;
  }
  if (exists_) {
    if (S_ISDIR(info.st_mode)) return Fail(path, EISDIR, error);
    device_ = info.st_dev;
    inode_ = info.st_ino;
    return true;
  }
  newName_ = NameOf(target_);
  if (newName_.empty()) return Fail(path, EISDIR, error);
  const std::string folder = FolderOf(target_);
  const std::string where = folder.empty() ? "." : folder;
  if (::stat(where.c_str(), &info) != 0) return Fail(path, errno, error);
  if (!S_ISDIR(info.st_mode)) return Fail(path, ENOTDIR, error);
  const long longest = ::pathconf(where.c_str(), _PC_NAME_MAX);
  if (longest > 0 && newName_.size() > static_cast<std::size_t>(longest)) {
    return Fail(path, ENAMETOOLONG, error);
  }
  device_ = info.st_dev;
  inode_ = info.st_ino;
  return true;
}

bool OutputFile::SameFile(const OutputFile& other) const {
  return exists_ == other.exists_ && device_ == other.device_ && inode_ == other.inode_ &&
         newName_ == other.newName_;
}

bool OutputFile::SameFile(dev_t device, ino_t inode) const {
  return exists_ && device_ == device && inode_ == inode;
}

bool OutputFile::Open(std::string& error) {
  if (path_.empty()) return Fail(path_, ENOENT, error);
  if (path_ == "-") {
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return Fail(path_, EBADF, error);
    fd_ = STDOUT_FILENO;
    ownsFd_ = false;
    kind_ = Kind::Stream;
    return true;
  }
  struct stat info {};
  if (exists_) {
    // Opened as ">" would open it: refused where ">" is refused.
    int fd;
    do {
      fd = ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return Fail(path_, errno, error);
    fd_ = fd;
    ownsFd_ = true;
    if (::fstat(fd, &info) != 0) {
      const int saved = errno;
      Discard();
      return Fail(path_, saved, error);
    }
    if (!S_ISREG(info.st_mode)) {
      kind_ = Kind::Stream;
      return true;
    }
    if (info.st_nlink > 1) {  // replacing it would split the links
      kind_ = Kind::InPlace;
      return true;
    }
  }

  const std::string folder = FolderOf(target_);
  std::string temporary = (folder.empty() ? "" : folder == "/" ? "/" : folder + "/") + ".plXXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) {
    const int saved = errno;
    if (exists_) {  // a folder closed to new files: the file itself, as ">" would
      kind_ = Kind::InPlace;
      return true;
    }
    Discard();
    return Fail(path_, saved, error);
  }
  const int slot = RegisterTemporary(temporary.c_str());
  bool keeps = true;
  if (exists_) {
    struct stat made {};
    const bool sameOwner =
        ::fstat(fd, &made) == 0 && made.st_uid == info.st_uid && made.st_gid == info.st_gid;
    keeps = sameOwner || ::fchown(fd, info.st_uid, info.st_gid) == 0;
    keeps = keeps && ::fchmod(fd, info.st_mode & 07777) == 0;
  } else {
    keeps = ::fchmod(fd, NewFileMode()) == 0;
  }
  if (!keeps) {
    // The owner cannot be kept: write the file itself, as ">" would.
    const int saved = errno;
    ::close(fd);
    ::unlink(temporary.c_str());
    UnregisterTemporary(slot);
    if (!exists_) return Fail(path_, saved, error);
    kind_ = Kind::InPlace;
    return true;
  }
  if (ownsFd_) ::close(fd_);
  fd_ = fd;
  ownsFd_ = true;
  temporary_ = std::move(temporary);
  slot_ = slot;
  kind_ = Kind::Replace;
  return true;
}

void OutputFile::Discard() {
  if (fd_ >= 0 && ownsFd_) ::close(fd_);
  fd_ = -1;
  ownsFd_ = false;
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
  UnregisterTemporary(slot_);
  slot_ = -1;
  kind_ = Kind::None;
}

bool CommitOutputs(const std::vector<OutputFile*>& files,
                   const std::vector<std::string_view>& contents, std::string& error) {
  auto failAll = [&](const OutputFile& file, int reason) {
    const std::string message = Failure(file.path_, reason);
    for (OutputFile* f : files) f->Discard();
    error = message;
    return false;
  };
  if (files.size() != contents.size()) return failAll(*files.front(), EINVAL);
  for (const OutputFile* file : files) {
    if (file->kind_ == OutputFile::Kind::None) return failAll(*file, EBADF);
  }
  // 1. The new contents, whole, in the temporary files.
  for (std::size_t i = 0; i < files.size(); ++i) {
    OutputFile& file = *files[i];
    if (file.kind_ != OutputFile::Kind::Replace) continue;
    const bool written = WriteAll(file.fd_, contents[i]);
    const int reason = errno;
    const int closed = ::close(file.fd_);
    file.fd_ = -1;
    if (!written) return failAll(file, reason);
    if (closed != 0 && errno != EINTR) return failAll(file, errno);
  }
  // 2. The streams, which cannot wait nor be taken back.
  for (std::size_t i = 0; i < files.size(); ++i) {
    OutputFile& file = *files[i];
    if (file.kind_ != OutputFile::Kind::Stream) continue;
    if (!WriteAll(file.fd_, contents[i])) return failAll(file, errno);
  }
  // 3. Everything in place at once.
  const TerminationHold hold;
  for (std::size_t i = 0; i < files.size(); ++i) {
    OutputFile& file = *files[i];
    if (file.kind_ == OutputFile::Kind::Replace) {
      if (::rename(file.temporary_.c_str(), file.target_.c_str()) != 0) return failAll(file, errno);
      file.temporary_.clear();
    } else if (file.kind_ == OutputFile::Kind::InPlace) {
      if (::ftruncate(file.fd_, 0) != 0 || ::lseek(file.fd_, 0, SEEK_SET) != 0 ||
          !WriteAll(file.fd_, contents[i])) {
        return failAll(file, errno);
      }
    }
  }
  for (OutputFile* file : files) file->Discard();
  return true;
}

bool WriteOutput(const std::string& path, std::string_view content, std::string& error) {
  OutputFile file;
  if (!file.Resolve(path, error) || !file.Open(error)) return false;
  return CommitOutputs({&file}, {content}, error);
}

}  // namespace output
