// file_validate on names that are not regular files or folders: a FIFO, a
// socket, a device node, and links to them.  Each answers 0 at once
// without being opened (a FIFO's waiting writer stays waiting, no open
// reaches the node: inotify sees none), while a regular file and a folder,
// also through a link, answer as an input file stream opens them.
#include "tessarin.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

class FileValidateSpecial : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = scratch_.path(); }
  std::string make_fifo(const std::string &name) {
    const std::string fifo = dir_ + "/" + name;
    EXPECT_EQ(0, mkfifo(fifo.c_str(), 0600)) << fifo;
    return fifo;
  }
  // A Unix socket bound to a name in the scratch folder (kept bound).
  std::string make_socket(const std::string &name) {
    const std::string path = dir_ + "/" + name;
    socket_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socket_ < 0 || path.size() >= sizeof address.sun_path) return std::string();
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    if (bind(socket_, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0)
      return std::string();
    return path;
  }
  std::string link_to(const std::string &target, const std::string &name) {
    const std::string link = dir_ + "/" + name;
    EXPECT_EQ(0, symlink(target.c_str(), link.c_str())) << link;
    return link;
  }
  void TearDown() override {
    if (socket_ >= 0) close(socket_);
  }
  ScratchFolder scratch_;
  std::string dir_;
  int socket_ = -1;
};

TEST_F(FileValidateSpecial, AFifoWithoutAWriterAnswersZeroAtOnce) {
  const std::string fifo = make_fifo("fifo");
  auto answer = std::async(std::launch::async, [&] { return file_validate(fifo.c_str()); });
  if (answer.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    // Release the blocked call so that the test can end, then fail.
    const int writer = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    answer.wait();
    if (writer >= 0) close(writer);
    FAIL() << "file_validate waited for a writer";
  }
  EXPECT_EQ(0, answer.get());
}

// The state letter of /proc/PID/stat ('S' while blocked in open()).
char process_state(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '?';
}

// A child blocked in a blocking open for writing of the FIFO: file_validate
// must not be the reader that lets its open return (after which a write to
// a FIFO without a reader kills it with SIGPIPE).
TEST_F(FileValidateSpecial, AFifoWithAWaitingWriterLeavesItWaiting) {
  const std::string fifo = make_fifo("awaited");
  int ready[2];
  ASSERT_EQ(0, pipe(ready));
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    close(ready[0]);
    if (write(ready[1], "o", 1) != 1) _exit(3);
    const int fd = open(fifo.c_str(), O_WRONLY);  // waits for a reader
    if (fd < 0) _exit(4);
    const bool written = write(fd, "w", 1) == 1;  // SIGPIPE without a reader
    _exit(written ? 0 : 5);
  }
  close(ready[1]);
  char byte = 0;
  ASSERT_EQ(1, read(ready[0], &byte, 1));
  close(ready[0]);
  for (int i = 0; i < 200 && process_state(writer) != 'S'; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ('S', process_state(writer)) << "the writer never waited in its open";

  EXPECT_EQ(0, file_validate(fifo.c_str()));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int status = 0;
  EXPECT_EQ(0, waitpid(writer, &status, WNOHANG)) << "the writer's open returned";
  EXPECT_EQ('S', process_state(writer));

  // The test's own reader lets it write, and it ends of its own accord.
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  pollfd readable{reader, POLLIN, 0};
  EXPECT_EQ(1, poll(&readable, 1, 10000));
  ASSERT_EQ(writer, waitpid(writer, &status, 0));
  close(reader);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << (WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                              : "exit status " + std::to_string(WEXITSTATUS(status)));
}

// The first block device node in /dev, if any.
std::string a_block_device() {
  DIR *dev = opendir("/dev");
  if (dev == nullptr) return std::string();
  std::string found;
  while (const dirent *entry = readdir(dev)) {
    const std::string path = std::string("/dev/") + entry->d_name;
    struct stat node;
    if (stat(path.c_str(), &node) == 0 && S_ISBLK(node.st_mode)) {
      found = path;
      break;
    }
  }
  closedir(dev);
  return found;
}

TEST_F(FileValidateSpecial, DevicesSocketsAndFifosAnswerZero) {
  const std::string fifo = make_fifo("fifo");
  std::vector<std::string> names = {fifo, link_to(fifo, "link-to-fifo"), "/dev/null",
                                    "/dev/zero", "/dev/urandom", "/dev/ptmx",
                                    link_to("/dev/null", "link-to-null")};
  const std::string socket_name = make_socket("socket");
  if (!socket_name.empty()) names.push_back(socket_name);
  const std::string block = a_block_device();
  if (!block.empty()) names.push_back(block);
  for (const std::string &name : names) {
    struct stat node;
    ASSERT_EQ(0, stat(name.c_str(), &node)) << name;
    EXPECT_EQ(0, file_validate(name.c_str())) << name;
  }
}

// inotify reports every open of a watched file; none reaches a FIFO or a
// socket, while the regular file beside them shows that the watch works.
TEST_F(FileValidateSpecial, NothingButAFileIsOpened) {
  const std::string plain = dir_ + "/plain.txt";
  std::ofstream(plain) << "x";
  const std::string fifo = make_fifo("watched");
  const std::string socket_name = make_socket("socket");
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  for (const std::string &name : {plain, fifo, socket_name})
    ASSERT_GE(inotify_add_watch(watch, name.c_str(), IN_OPEN), 0) << name;
  struct Expected {
    std::string name;
    int answer;
    bool opened;
  };
  for (const Expected &e : {Expected{fifo, 0, false}, Expected{socket_name, 0, false},
                            Expected{plain, 1, true}}) {
    EXPECT_EQ(e.answer, file_validate(e.name.c_str())) << e.name;
    alignas(inotify_event) char events[4096];
    const ssize_t n = read(watch, events, sizeof events);
    EXPECT_EQ(e.opened, n > 0) << e.name;
  }
  close(watch);
}

TEST_F(FileValidateSpecial, FilesAndFoldersAnswerAsAnInputFileStreamOpensThem) {
  const std::string plain = dir_ + "/plain.txt";
  std::ofstream(plain) << "x";
  const std::string folder = dir_ + "/folder";
  ASSERT_EQ(0, mkdir(folder.c_str(), 0700));
  const std::string closed = dir_ + "/closed";
  ASSERT_EQ(0, mkdir(closed.c_str(), 0100));  // search, no reading
  const std::string unreadable = dir_ + "/unreadable.txt";
  std::ofstream(unreadable) << "x";
  ASSERT_EQ(0, chmod(unreadable.c_str(), 0));
  for (const std::string &path :
       {plain, folder, closed, unreadable, link_to(plain, "link-to-plain"),
        link_to(folder, "link-to-folder"), link_to(dir_ + "/missing", "dangling"),
        dir_ + "/missing", std::string()}) {
    const bool stream_opens = std::ifstream(path).is_open();
    EXPECT_EQ(stream_opens ? 1 : 0, file_validate(path.c_str())) << path;
  }
  chmod(closed.c_str(), 0700);
}

}  // namespace
