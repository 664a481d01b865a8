#include "platform/files.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <system_error>
#include <unordered_map>

#include "platform/text.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

std::string g_program_folder;

std::string executable_folder() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return fs::current_path(ec).string();
  return exe.parent_path().string();
}

// A name part no other file beside the target is likely to have: the process and a random number.
std::string fresh_suffix() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  char text[40];
  std::snprintf(text, sizeof text, "%ld-%016llx", static_cast<long>(::getpid()),
                static_cast<unsigned long long>(generator()));
  return text;
}

// A folder's names by their lower-case form, each the least of the names alike, as read while the
// folder was as its status tells (the same folder, its entries and its status last changed at the
// same times) and watched for names that come or go since.
struct FolderNames {
  dev_t device = 0;
  ino_t inode = 0;
  timespec changed{};
  timespec status_changed{};
  int watch = -1;
  std::unordered_map<std::string, std::string> names;
};

constexpr size_t kMostFoldersKept = 256;

// The folders read so far, with the watch that tells when one of them changes (-1: no watch to be
// had, nothing kept; -2: not made yet).
struct FolderCache {
  std::mutex mutex;
  int watches = -2;
  std::unordered_map<std::string, FolderNames> folders;
  std::unordered_map<int, std::string> by_watch;
};

FolderCache& folder_cache() {
  static FolderCache* cache = new FolderCache;  // outlives every other static's destructor
  return *cache;
}

void forget_folder(FolderCache& c, int watch) {
  const auto it = c.by_watch.find(watch);
  if (it == c.by_watch.end()) return;
  c.folders.erase(it->second);
  ::inotify_rm_watch(c.watches, watch);
  c.by_watch.erase(it);
}

void forget_all_folders(FolderCache& c) {
  while (!c.by_watch.empty()) forget_folder(c, c.by_watch.begin()->first);
}

// Forgets the folders where a name came or went since they were read.
void forget_changed_folders(FolderCache& c) {
  alignas(inotify_event) char events[4096];
  for (;;) {
    const ssize_t n = ::read(c.watches, events, sizeof events);
    if (n <= 0) return;
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= n;) {
      inotify_event event{};
      std::memcpy(&event, events + at, sizeof event);
      if (event.mask & IN_Q_OVERFLOW)
        forget_all_folders(c);
      else
        forget_folder(c, event.wd);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event.len);
    }
  }
}

bool same_status(const FolderNames& f, const struct stat& info) {
  return f.device == info.st_dev && f.inode == info.st_ino && f.changed.tv_sec == info.st_mtim.tv_sec &&
         f.changed.tv_nsec == info.st_mtim.tv_nsec && f.status_changed.tv_sec == info.st_ctim.tv_sec &&
         f.status_changed.tv_nsec == info.st_ctim.tv_nsec;
}

// The name `folder` holds for `part` regardless of case (the least of several), or "" when none.
// A folder is read once for all the names looked up in it while no name comes or goes there.
std::string name_in_folder(const fs::path& folder, const std::string& part) {
  const std::string key = folder.string();
  const std::string lower = to_lower(part);
  FolderCache& c = folder_cache();
  std::lock_guard<std::mutex> lock(c.mutex);
  if (c.watches == -2) c.watches = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (c.watches >= 0) forget_changed_folders(c);
  struct stat info {};
  const bool known = ::stat(key.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  if (known) {
    const auto kept = c.folders.find(key);
    if (kept != c.folders.end() && same_status(kept->second, info)) {
      const auto found = kept->second.names.find(lower);
      return found == kept->second.names.end() ? std::string() : found->second;
    }
  }
  // Watched before it is read: a name that comes while it is read is seen at the next lookup.
  if (c.folders.size() >= kMostFoldersKept) forget_all_folders(c);
  FolderNames read;
  if (known && c.watches >= 0)
    read.watch = ::inotify_add_watch(c.watches, key.c_str(),
                                     IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF |
                                         IN_MOVE_SELF | IN_ONLYDIR);
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    const auto [at, added] = read.names.emplace(to_lower(name), name);
    if (!added && name < at->second) at->second = std::move(name);
  }
  const auto found = read.names.find(lower);
  std::string result = found == read.names.end() ? std::string() : found->second;
  if (read.watch < 0) return result;
  // What was kept under this path, or for this folder under another path, gives way.
  if (const auto kept = c.folders.find(key); kept != c.folders.end() && kept->second.watch != read.watch)
    forget_folder(c, kept->second.watch);
  if (const auto shared = c.by_watch.find(read.watch); shared != c.by_watch.end()) c.folders.erase(shared->second);
  if (ec) {
    c.by_watch.erase(read.watch);
    ::inotify_rm_watch(c.watches, read.watch);
    return result;
  }
  read.device = info.st_dev;
  read.inode = info.st_ino;
  read.changed = info.st_mtim;
  read.status_changed = info.st_ctim;
  c.by_watch[read.watch] = key;
  c.folders[key] = std::move(read);
  return result;
}
}  // namespace

std::string program_folder() {
  if (g_program_folder.empty()) g_program_folder = executable_folder();
  return g_program_folder;
}

void set_program_folder(std::string folder) {
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  g_program_folder = std::move(folder);
}

std::string host_path(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  // Split into components, dropping empty ones (doubled separators).
  bool absolute = !p.empty() && p[0] == '/';
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= p.size()) {
    size_t slash = p.find('/', start);
    if (slash == std::string::npos) slash = p.size();
    if (slash > start) parts.push_back(p.substr(start, slash - start));
    start = slash + 1;
  }
  fs::path current = absolute ? fs::path("/") : fs::path();
  bool resolving = true;
  for (const auto& part : parts) {
    if (resolving && part != "." && part != "..") {
      fs::path dir = current.empty() ? fs::path(".") : current;
      std::error_code ec;
      fs::path exact = current / part;
      if (!fs::exists(exact, ec)) {
        const std::string found = name_in_folder(dir, part);
        if (!found.empty()) {
          current /= found;
          continue;
        }
        resolving = false;
      }
    }
    current /= part;
  }
  return current.string();
}

bool file_exists(std::string_view path) {
  std::error_code ec;
  return fs::is_regular_file(host_path(path), ec);
}

bool folder_exists(std::string_view path) {
  std::error_code ec;
  return fs::is_directory(host_path(path), ec);
}

bool name_matches(std::string_view name, std::string_view pattern) {
  std::string n = to_lower(name), p = to_lower(pattern);
  // Iterative wildcard match with backtracking on the last '*'.
  size_t ni = 0, pi = 0, star = std::string::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) { ++ni; ++pi; }
    else if (pi < p.size() && p[pi] == '*') { star = pi++; mark = ni; }
    else if (star != std::string::npos) { pi = star + 1; ni = ++mark; }
    else return false;
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

std::vector<std::string> list_files(std::string_view folder, std::string_view pattern) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(host_path(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    std::string name = it->path().filename().string();
    if (name_matches(name, pattern)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool read_file(std::string_view path, std::string& bytes, size_t largest) {
  bytes.clear();
  largest = std::min(largest, largest_whole_file);
  // Non-blocking, so that a named pipe without a writer does not hold the open; the type is checked
  // on the open file itself, so nothing can be swapped in between.
  int fd = ::open(host_path(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
      static_cast<uint64_t>(info.st_size) > largest) {
    ::close(fd);
    return false;
  }
  // The size is a hint (one byte more shows the end at once): a file that grows while it is read is
  // still held to the cap.
  std::string data;
  data.resize(static_cast<size_t>(info.st_size) + 1);
  size_t filled = 0;
  bool ok = true;
  for (;;) {
    if (filled == data.size()) {
      if (data.size() > largest) {
        ok = false;
        break;
      }
      data.resize(std::min(largest + 1, data.size() + 65536));
    }
    ssize_t n = ::read(fd, data.data() + filled, data.size() - filled);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;
    filled += static_cast<size_t>(n);
  }
  ::close(fd);
  if (!ok) return false;
  data.resize(filled);
  bytes = std::move(data);
  return true;
}

bool write_file_atomic(std::string_view path, std::string_view bytes) {
  const std::string target = host_path(path);
  // A link in the target's place is not replaced: the link would be lost, or a save meant for the
  // program folder written where it points.
  struct stat info {};
  if (::lstat(target.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) return false;
  // The new file under a name of its own, made here and now: never an old file, a link or another
  // writer's file found in its place.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    temp = target + ".tmp-" + fresh_suffix();
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      ::unlink(temp.c_str());
      return false;
    }
    written += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0 || ::close(fd) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename replaces the directory entry itself, whatever it has become meanwhile: it never
  // writes through a link.
  if (std::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  return true;
}

bool append_file(std::string_view path, std::string_view bytes) {
  std::ofstream out(host_path(path), std::ios::binary | std::ios::app);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  return static_cast<bool>(out);
}

bool make_folder(std::string_view path) {
  std::error_code ec;
  std::string host = host_path(path);
  fs::create_directories(host, ec);
  return fs::is_directory(host, ec);
}

bool remove_file(std::string_view path) {
  std::error_code ec;
  std::string host = host_path(path);
  fs::remove(host, ec);
  return !fs::exists(host, ec);
}

std::string program_path(std::string_view system_path) {
  return program_folder() + std::string(system_path);
}

}  // namespace platform
