/*
 * Starts a private Firebird server as a child of this process and stops it again. start builds a
 * root in a scratch folder around a free loopback port. It then creates the security database with
 * a random SYSDBA password and the test database with the declaration scripts through isql, forks
 * and execs the server binary, and waits until the port accepts connections. The child's pid and
 * its start time from /proc let running_as_started tell whether that process still runs. stop
 * signals it and reports how it ended, and new_log_text gives what the server log gained since
 * start.
 */
#include "private_server.h"

#include "private_root.h"
#include "run_command.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;
using tessarin_test::make_private_root;
using tessarin_test::write_text_file;

namespace {

// Fixed system log path; start records its size so new_log_text returns only what this run added.
const char kLogFile[] = "/var/log/firebird/firebird3.0.log";

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Rejection sampling over 57 letters: bytes below 228 (57 * 4) map evenly, four bytes per letter,
// and bytes 228 to 255 are dropped so no letter is favoured; byte 100 gives kAlphabet[43].
std::string random_password() {
  static const char kAlphabet[] =
      "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  std::ifstream random("/dev/urandom", std::ios::binary);
  std::string password;
  while (password.size() < 20) {
    const int byte = random.get();
    if (byte == EOF) throw std::runtime_error("cannot read /dev/urandom");
    if (byte < 57 * 4) password += kAlphabet[byte % 57];
  }
  return password;
}

// Binding to port 0 makes the kernel pick a free port, which getsockname reads back; the socket is
// closed before the server binds that port.
int free_loopback_port() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) throw std::runtime_error("socket failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
    close(s);
    throw std::runtime_error("no free loopback port");
  }
  close(s);
  return ntohs(address.sin_port);
}

// True when a TCP connect to the loopback port succeeds; start uses it to see the server
// listening, stop to wake its listener.
bool port_accepts(int port) {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok =
      connect(s, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
  close(s);
  return ok;
}

// Doubles each single quote inside SQL literals: it's becomes 'it''s'.
std::string sql_quoted(const std::string &text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// A missing log reads as size 0, so new_log_text then returns the whole file.
long file_size_or_zero(const char *path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  return error ? 0 : static_cast<long>(size);
}

}  // namespace

PrivateServer::PrivateServer(std::string server_binary, std::string isql_binary,
                             std::string engine_dir, std::string udf_dir,
                             std::string udr_dir)
    : server_binary_(std::move(server_binary)),
      isql_binary_(std::move(isql_binary)),
      engine_dir_(std::move(engine_dir)),
      udf_dir_(std::move(udf_dir)),
      udr_dir_(std::move(udr_dir)) {}

// The server is stopped before the scratch folder is dropped, so its root and databases outlive
// the process.
PrivateServer::~PrivateServer() {
  stop();
  scratch_folder_.reset();
}

// The port is chosen before the configuration text because RemoteServicePort embeds it; UdfAccess
// uses scratch_/root, the folder make_private_root creates.
void PrivateServer::make_root() {
  scratch_folder_ = std::make_unique<ScratchFolder>();
  scratch_ = scratch_folder_->path();
  database_ = scratch_ + "/tessarin-load.fdb";
  port_ = free_loopback_port();
  const tessarin_test::FirebirdEngine engine = tessarin_test::loaded_engine(engine_dir_);
  const std::string root = scratch_ + "/root";
  root_ = make_private_root(scratch_, engine,
                            "# Private configuration of the test server.\n"
                            "Providers = Remote, " + engine.provider + ", Loopback\n"
                            "ServerMode = Super\n"
                            "RemoteServicePort = " + std::to_string(port_) + "\n"
                            "RemoteBindAddress = 127.0.0.1\n"
                            "SecurityDatabase = " + scratch_ + "/security3.fdb\n"
                            "UdfAccess = Restrict " + root + "/UDF\n")
              .string();
  tessarin_test::install_module(fs::path(udf_dir_) / TESSARIN_LIBRARY_FILE_NAME,
                                root_ + "/UDF");
  tessarin_test::install_module(fs::path(udr_dir_) / TESSARIN_UDR_LIBRARY_FILE_NAME,
                                root_ + "/plugins/udr");
  // An empty databases.conf defines no aliases; database_url names the database by its path.
  write_text_file(root_ + "/databases.conf", "");
}

// The script goes to isql on standard input; a nonzero status or any output containing "failed" is
// taken as failure, with the output in the message.
void PrivateServer::run_isql(const std::string &input) const {
  const CommandRun run = run_command("'" + isql_binary_ + "' -q", input);
  const std::string &text = run.output;
  if (run.status != 0 || text.find("Statement failed") != std::string::npos ||
      text.find("failed") != std::string::npos)
    throw std::runtime_error("isql-fb failed: " + text);
}

void PrivateServer::start(const std::vector<std::string> &script_paths) {
  make_root();
  password_ = random_password();
  // Both databases are made before the server runs; the security database is the one
  // firebird.conf's SecurityDatabase names, holding SYSDBA with the new password.
  run_isql("CREATE DATABASE " + sql_quoted(scratch_ + "/security3.fdb") +
           " USER 'SYSDBA';\nCREATE USER SYSDBA PASSWORD " +
           sql_quoted(password_) + ";\nCOMMIT;\n");
  std::string declarations;
  // Each script is committed on its own after it is read.
  for (const std::string &path : script_paths)
    declarations += "INPUT " + sql_quoted(path) + ";\nCOMMIT;\n";
  run_isql("CREATE DATABASE " + sql_quoted(database_) + " USER 'SYSDBA';\n" +
           declarations);

  // Recorded before the fork so log lines written by the starting server count as new.
  log_offset_ = file_size_or_zero(kLogFile);
  const std::string server_output = scratch_ + "/server.out";
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  // In the child, stdout goes to server.out and stderr joins it only when that redirection
  // succeeded; exit status 127 marks an exec that failed.
  if (pid_ == 0) {
    std::FILE *out = std::freopen(server_output.c_str(), "w", stdout);
    if (out != nullptr) dup2(fileno(stdout), fileno(stderr));
    execl(server_binary_.c_str(), server_binary_.c_str(), static_cast<char *>(nullptr));
    _exit(127);
  }
  start_time_ = process_start_time();
  wait_until_listening();
}

void PrivateServer::wait_until_listening() {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      throw std::runtime_error("the server exited at start: " +
                               read_file(scratch_ + "/server.out"));
    }
    if (port_accepts(port_)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  throw std::runtime_error("the server did not listen on port " +
                           std::to_string(port_));
}

// The last ')' is searched because the command name may itself hold spaces or parentheses; the
// fields after ") " start at field 3, and the loop leaves field 22 in field, or returns "" when
// the file cannot be read.
std::string PrivateServer::process_start_time() const {
  // Field 22 of /proc/PID/stat; the command name (field 2) is in parentheses.
  const std::string stat = read_file("/proc/" + std::to_string(pid_) + "/stat");
  const std::size_t close_paren = stat.rfind(')');
  if (close_paren == std::string::npos) return std::string();
  std::istringstream fields(stat.substr(close_paren + 2));
  std::string field;
  for (int i = 3; i <= 22 && fields >> field; ++i) {
  }
  return field;
}

// False when no child is recorded, when waitpid reports it ended or errs, or when the process at
// that pid began at another time.
bool PrivateServer::running_as_started() const {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != 0) return false;
  return process_start_time() == start_time_;
}

// Sends SIGTERM, repeats it every 5 seconds and kills after 20, then returns how the server ended
// and clears pid_ so a second call returns "not running".
std::string PrivateServer::stop() {
  if (pid_ <= 0) return "not running";
  kill(pid_, SIGTERM);
  int status = 0;
  const auto started = std::chrono::steady_clock::now();
  const auto deadline = started + std::chrono::seconds(20);
  auto next_signal = started + std::chrono::seconds(5);
  pid_t done = 0;
  // The server's listener notices the shutdown only when its poll() returns,
  // which without traffic takes up to a minute: a connection wakes it.
  // After a heavy load the server sometimes leaves SIGTERM unheeded (its
  // listener stays in poll()); the signal is repeated, and after 20 seconds
  // the server is killed.
  while ((done = waitpid(pid_, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    if (std::chrono::steady_clock::now() >= next_signal) {
      kill(pid_, SIGTERM);
      next_signal += std::chrono::seconds(5);
    }
    // The connection attempt wakes the listener out of poll() so it sees the shutdown.
    port_accepts(port_);
  }
  std::string how;
  if (done == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    how = "killed: no exit within 20 seconds of SIGTERM";
  } else if (WIFEXITED(status)) {
    how = "exited with status " + std::to_string(WEXITSTATUS(status));
  } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) {
    how = "ended by SIGTERM";
  } else {
    how = "crashed with signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : -1);
  }
  pid_ = -1;
  return how;
}

std::string PrivateServer::database_url() const {
  return "inet://127.0.0.1:" + std::to_string(port_) + "/" + database_;
}

std::string PrivateServer::new_log_text() const {
  const std::string all = read_file(kLogFile);
  // A log that did not grow, or shrank below the recorded offset, yields "".
  if (static_cast<long>(all.size()) <= log_offset_) return std::string();
  return all.substr(static_cast<std::size_t>(log_offset_));
}
