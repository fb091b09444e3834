// Output files written whole (output_file.h). A file rewritten in place (it
// has several hard links, or cannot be replaced without losing its owner or
// attributes) is the one case without a rename: its old content is read
// first, the new content's part beyond the old size is written before
// anything of the old is touched (a full disk or a file size limit then
// leaves the file as it was), and if overwriting the rest fails the old
// content is written back; only when even that fails does the reason say the
// old content could not be kept.
#include "output/output_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "output/termination.h"
#include "text/utf8.h"

namespace output {
namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

std::string Failure(const std::string& path, int error) {
  const std::string name = path == "-" ? "- (standard output)" : text::EscapedPath(path);
  return "cannot write " + name + ": " + std::strerror(error);
}

std::string NotRegular(const std::string& path) {
  return "cannot write " + text::EscapedPath(path) + ": not a regular file";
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

std::string InFolder(const std::string& folder, const std::string& name) {
  return (folder.empty() ? "" : folder == "/" ? "/" : folder + "/") + name;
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

// Writes all of `data` at `offset`; false with errno set.
bool WriteAllAt(int fd, std::string_view data, off_t offset) {
  while (!data.empty()) {
    const ssize_t n = ::pwrite(fd, data.data(), data.size(), offset);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
    offset += n;
  }
  return true;
}

// The whole content of the file open (for writing) on `fd`, read through a
// second opening of it; false when it cannot be read (no read permission).
bool ReadBack(int fd, std::string& content) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  int in;
  do {
    in = ::open(self.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  } while (in < 0 && errno == EINTR);
  if (in < 0) return false;
  content.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(in);
      return n == 0;
    }
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

// An in-place rewrite: the file keeps its identity, and its old content when
// the new one cannot be written whole.
struct InPlaceRewrite {
  std::string old;      // the content before, to put back
  bool oldKnown = false;

  // Reads the old content, before anything is written.
  void Keep(int fd) { oldKnown = ReadBack(fd, old); }

  // Writes `content` in place. The part beyond the old size goes first: when
  // the disk (or the file size limit) has no room for it, the file is cut
  // back to its old size untouched. Then the old part is overwritten; should
  // that fail, the old content is written back. False with errno set;
  // `lost` then says whether the old content could not be put back.
  bool Write(int fd, std::string_view content, bool& lost) const {
    lost = false;
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    const std::size_t oldSize = static_cast<std::size_t>(info.st_size);
    if (content.size() > oldSize && !WriteAllAt(fd, content.substr(oldSize), static_cast<off_t>(oldSize))) {
      const int reason = errno;
      lost = ::ftruncate(fd, static_cast<off_t>(oldSize)) != 0;
      errno = reason;
      return false;
    }
    if (!WriteAllAt(fd, content.substr(0, std::min(content.size(), oldSize)), 0) ||
        ::ftruncate(fd, static_cast<off_t>(content.size())) != 0) {
      const int reason = errno;
      lost = !Restore(fd);
      errno = reason;
      return false;
    }
    return true;
  }

  // Puts the old content back; false when it is not known or not written.
  bool Restore(int fd) const {
    return oldKnown && WriteAllAt(fd, old, 0) && ::ftruncate(fd, static_cast<off_t>(old.size())) == 0;
  }
};

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Where an open file is, as the kernel found it; "" when it cannot say
// (no /proc, or the file has no name any more).
std::string PathOfOpenFile(int fd) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::string path(4096, '\0');
  const ssize_t length = ::readlink(link.c_str(), path.data(), path.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size() || path.front() != '/') {
    return {};
  }
  path.resize(static_cast<std::size_t>(length));
  if (path.size() > 10 && path.compare(path.size() - 10, 10, " (deleted)") == 0) return {};
  return path;
}

// A new file of a short unique name in `folder`, created with `mode` (the
// umask and the folder's default ACL apply, as to any new file), and
// registered with the signal handlers in `slot`. The termination signals wait
// meanwhile: a signal never finds it made and not yet registered. Fails
// (errno EMFILE) when it cannot be registered, removing it.
int MakeTemporary(const std::string& folder, mode_t mode, std::string& path, int& slot) {
  const TerminationHold hold;
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char random[6] = {};
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
      for (unsigned char& r : random) r = static_cast<unsigned char>(std::rand());
    }
    std::string name = ".pl";
    for (const unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
    path = InFolder(folder, name);
    const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return fd;
    slot = RegisterTemporary(path.c_str());
    if (slot >= 0) return fd;
    ::close(fd);
    ::unlink(path.c_str());
    errno = EMFILE;
    return -1;
  }
  errno = EEXIST;
  return -1;
}

// Gives `to` the extended attributes of `from`, its ACL among them, and no
// access ACL `from` lacks (one inherited from the folder); false (errno
// set) when one cannot be read or given.
bool CopyExtendedAttributes(int from, int to) {
  ssize_t size = ::flistxattr(from, nullptr, 0);
  if (size < 0) return errno == ENOTSUP;  // none on this file system
  std::string names(static_cast<std::size_t>(size), '\0');
  size = size == 0 ? 0 : ::flistxattr(from, names.data(), names.size());
  if (size < 0) return false;
  names.resize(static_cast<std::size_t>(size));
  bool hasAcl = false;
  for (std::size_t at = 0; at < names.size();) {
    const std::string name(names.c_str() + at);
    at += name.size() + 1;
    if (name.empty()) continue;
    hasAcl = hasAcl || name == kAccessAcl;
    const ssize_t length = ::fgetxattr(from, name.c_str(), nullptr, 0);
    if (length < 0) return false;
    std::string value(static_cast<std::size_t>(length), '\0');
    const ssize_t got = length == 0 ? 0 : ::fgetxattr(from, name.c_str(), value.data(), value.size());
    if (got < 0) return false;
    if (::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(got), 0) != 0) {
      return false;
    }
  }
  if (!hasAcl && ::fremovexattr(to, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP) {
    return false;
  }
  return true;
}

}  // namespace

OutputFile::~OutputFile() { Discard(); }

base::Status OutputFile::Resolve(const std::string& path) {
  Discard();
  path_ = path;
  target_ = path;
  exists_ = false;
  danglingLink_ = false;
  type_ = 0;
  newName_.clear();
  struct stat info {};
  if (path.empty()) {
    return base::Fail("cannot write an empty file name");
  }
  if (path == "-") {
    if (::fstat(STDOUT_FILENO, &info) != 0) return base::Fail(Failure(path, errno));
    exists_ = true;
    type_ = info.st_mode & S_IFMT;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    return {};
  }
  // The kernel follows the links (and applies its protections to them); a
  // path-only descriptor neither opens the file nor waits on a FIFO.
  const int fd = OpenRetrying(path.c_str(), O_PATH | O_CLOEXEC);
  if (fd >= 0) {
    const bool known = ::fstat(fd, &info) == 0;
    const int saved = errno;
    ::close(fd);
    if (!known) return base::Fail(Failure(path, saved));
    if (S_ISDIR(info.st_mode)) return base::Fail(Failure(path, EISDIR));
    exists_ = true;
    type_ = info.st_mode & S_IFMT;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    return {};
  }
  if (errno != ENOENT) return base::Fail(Failure(path, errno));
  // A new name, or a link to nothing (its file is made by Open, through the
  // kernel).
  newName_ = NameOf(path);
  if (newName_.empty()) return base::Fail(Failure(path, EISDIR));
  const std::string folder = FolderOf(path);
  const std::string where = folder.empty() ? "." : folder;
  if (::stat(where.c_str(), &info) != 0) return base::Fail(Failure(path, errno));
  if (!S_ISDIR(info.st_mode)) return base::Fail(Failure(path, ENOTDIR));
  struct stat own {};
  danglingLink_ = ::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
  const long longest = ::pathconf(where.c_str(), _PC_NAME_MAX);
  if (!danglingLink_ && longest > 0 && newName_.size() > static_cast<std::size_t>(longest)) {
    return base::Fail(Failure(path, ENAMETOOLONG));
  }
  device_ = info.st_dev;
  inode_ = info.st_ino;
  return {};
}

bool OutputFile::SameFile(const OutputFile& other) const {
  if (danglingLink_ || other.danglingLink_) return false;  // known after Open
  if (exists_ && type_ == S_IFCHR) return false;           // /dev/null twice
  if (exists_ != other.exists_) {
    // A new name that a link's file, made by Open, now stands under.
    const OutputFile& fresh = exists_ ? other : *this;
    const OutputFile& made = exists_ ? *this : other;
    struct stat info {};
    return ::stat(fresh.path_.c_str(), &info) == 0 && made.SameFile(info.st_dev, info.st_ino);
  }
  return device_ == other.device_ && inode_ == other.inode_ && newName_ == other.newName_;
}

bool OutputFile::SameFile(dev_t device, ino_t inode) const {
  return exists_ && type_ != S_IFCHR && device_ == device && inode_ == inode;
}

base::Status OutputFile::Adopt(int fd, struct stat& info) {
  fd_ = fd;
  ownsFd_ = true;
  if (::fstat(fd, &info) == 0) return {};
  const int saved = errno;
  Discard();
  return base::Fail(Failure(path_, saved));
}

base::Status OutputFile::Open(Accept accept) {
  if (path_.empty()) return base::Fail(Failure(path_, ENOENT));
  const bool regularOnly = accept == Accept::RegularOnly;
  if (path_ == "-") {
    const int flags = ::fcntl(STDOUT_FILENO, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) return base::Fail(Failure(path_, EBADF));
    if (regularOnly && type_ != S_IFREG) {
      return base::Fail(NotRegular(path_));
    }
    fd_ = STDOUT_FILENO;
    ownsFd_ = false;
    kind_ = Kind::Stream;
    return {};
  }
  const int nonBlocking = regularOnly ? O_NONBLOCK : 0;
  struct stat info {};
  if (danglingLink_) {
    // Made where the link leads, by the kernel, as ">" makes it: refused
    // where the system's protections refuse to follow the link. The
    // termination signals wait until the new file is registered.
    const TerminationHold hold;
    const int fd = OpenRetrying(path_.c_str(),
                                O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | nonBlocking,
                                0666);
    if (fd < 0) return base::Fail(Failure(path_, errno));
    if (base::Status adopted = Adopt(fd, info); !adopted) return adopted;
    if (regularOnly && !S_ISREG(info.st_mode)) {
      Discard();
      return base::Fail(NotRegular(path_));
    }
    exists_ = true;
    danglingLink_ = false;
    type_ = info.st_mode & S_IFMT;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    newName_.clear();
    if (!S_ISREG(info.st_mode)) {
      kind_ = Kind::Stream;
      return {};
    }
    if (info.st_size == 0 && info.st_uid == ::geteuid()) {
      created_ = PathOfOpenFile(fd);
      if (!created_.empty()) createdSlot_ = RegisterTemporary(created_.c_str());
    }
    kind_ = Kind::InPlace;
    return {};
  }
  if (exists_) {
    // Opened as ">" opens it (O_CREAT too: the kernel's rules on other users'
    // files in sticky folders apply): refused where ">" is refused.
    const int fd = OpenRetrying(path_.c_str(),
                                O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | nonBlocking,
                                NewFileMode());
    if (fd < 0 && errno == ENXIO && regularOnly) {  // a FIFO without a reader
      return base::Fail(NotRegular(path_));
    }
    if (fd < 0) return base::Fail(Failure(path_, errno));
    if (base::Status adopted = Adopt(fd, info); !adopted) return adopted;
    type_ = info.st_mode & S_IFMT;
    device_ = info.st_dev;
    inode_ = info.st_ino;
    if (!S_ISREG(info.st_mode)) {
      if (regularOnly) {
        Discard();
        return base::Fail(NotRegular(path_));
      }
      kind_ = Kind::Stream;
      return {};
    }
    // Replacing it would split the links; without its place the rename
    // cannot be aimed at it.
    target_ = PathOfOpenFile(fd);
    if (info.st_nlink > 1 || target_.empty()) {
      kind_ = Kind::InPlace;
      return {};
    }
  }

  std::string temporary;
  int slot = -1;
  const int fd = MakeTemporary(FolderOf(target_), exists_ ? 0600 : 0666, temporary, slot);
  if (fd < 0) {
    const int saved = errno;
    if (exists_) {  // a folder closed to new files: the file itself, as ">" would
      kind_ = Kind::InPlace;
      return {};
    }
    Discard();
    return base::Fail(Failure(path_, saved));
  }
  bool keeps = true;
  if (exists_) {
    // Owner, then mode, then the attributes (an access ACL sets the group
    // bits from its mask, as on the file replaced).
    struct stat made {};
    const bool sameOwner =
        ::fstat(fd, &made) == 0 && made.st_uid == info.st_uid && made.st_gid == info.st_gid;
    keeps = sameOwner || ::fchown(fd, info.st_uid, info.st_gid) == 0;
    keeps = keeps && ::fchmod(fd, info.st_mode & 07777) == 0;
    keeps = keeps && CopyExtendedAttributes(fd_, fd);
  }
  if (!keeps) {
    // The file cannot be copied as it is: write the file itself, as ">" would.
    ::close(fd);
    ::unlink(temporary.c_str());
    UnregisterTemporary(slot);
    kind_ = Kind::InPlace;
    return {};
  }
  if (ownsFd_) ::close(fd_);
  fd_ = fd;
  ownsFd_ = true;
  temporary_ = std::move(temporary);
  slot_ = slot;
  kind_ = Kind::Replace;
  return {};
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
  if (!created_.empty()) {
    ::unlink(created_.c_str());
    created_.clear();
  }
  UnregisterTemporary(createdSlot_);
  createdSlot_ = -1;
  kind_ = Kind::None;
}

base::Status CommitOutputs(const std::vector<OutputFile*>& files,
                           const std::vector<std::string_view>& contents) {
  auto failAll = [&](const OutputFile& file, int reason) -> base::Status {
    base::Error failure = base::Fail(Failure(file.path_, reason));
    for (OutputFile* f : files) f->Discard();
    return failure;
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
  // 3. Everything in place at once: the files rewritten in place first (each
  // keeps its old content when it cannot take the new one, and those already
  // rewritten take theirs back when a later output fails), then the renames.
  const TerminationHold hold;
  std::vector<InPlaceRewrite> rewrites(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i]->kind_ == OutputFile::Kind::InPlace) rewrites[i].Keep(files[i]->fd_);
  }
  std::size_t rewritten = 0;  // in-place files before this index are rewritten
  auto undo = [&](const OutputFile& failed, int reason, bool lost) -> base::Status {
    for (std::size_t k = 0; k < rewritten; ++k) {
      if (files[k]->kind_ == OutputFile::Kind::InPlace) lost = !rewrites[k].Restore(files[k]->fd_) || lost;
    }
    base::Error failure = base::Fail(Failure(failed.path_, reason));
    if (lost) failure.reason += " (rewritten in place: the old content could not be kept)";
    for (OutputFile* f : files) f->Discard();
    return failure;
  };
  for (std::size_t i = 0; i < files.size(); ++i, rewritten = i) {
    OutputFile& file = *files[i];
    if (file.kind_ != OutputFile::Kind::InPlace) continue;
    bool lost = false;
    if (!rewrites[i].Write(file.fd_, contents[i], lost)) return undo(file, errno, lost);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    OutputFile& file = *files[i];
    if (file.kind_ != OutputFile::Kind::Replace) continue;
    if (::rename(file.temporary_.c_str(), file.target_.c_str()) != 0) return undo(file, errno, false);
    file.temporary_.clear();
  }
  for (OutputFile* file : files) {
    file->created_.clear();  // a link's new file, now written: kept
    file->Discard();
  }
  return {};
}

base::Status WriteOutput(const std::string& path, std::string_view content,
                         OutputFile::Accept accept) {
  OutputFile file;
  if (base::Status resolved = file.Resolve(path); !resolved) return resolved;
  if (base::Status opened = file.Open(accept); !opened) return opened;
  return CommitOutputs({&file}, {content});
}

base::Status CheckWritableFolder(const std::string& option, const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    return base::Fail(option + ": \"" + text::EscapedText(path, 80) + "\" is not a folder");
  }
  if (::access(path.c_str(), W_OK | X_OK) != 0) {
    return base::Fail(option + ": cannot write into \"" + text::EscapedText(path, 80) + "\"");
  }
  return {};
}

base::Error StandardOutputFailure(std::string_view what) {
  return base::Fail("cannot write " + std::string(what) + " to the standard output: " +
                    std::strerror(errno != 0 ? errno : EIO));
}

}  // namespace output
