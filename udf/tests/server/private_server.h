/*
** PrivateServer runs a Firebird server of its own for one test program:
** a private root folder (configuration, security database, lock and
** temporary folders) in a fresh scratch folder, a loopback port chosen at
** start, and a SYSDBA password drawn from /dev/urandom for this run alone.
** Legacy external functions load from udf_dir only, UDR modules from
** udr_dir.
**
**   start()      prepares the root, creates the security database with the
**                SYSDBA user and the given database with the statements of
**                the given scripts, in order (both with the engine embedded in an
**                isql-fb child, before the server runs), starts the server
**                binary itself (no guardian) with FIREBIRD pointing at the
**                root, and waits until it accepts connections on its port.
**                Throws std::runtime_error with the reason on failure.
**   stop()       ends the server with SIGTERM (repeated every 5 seconds,
**                SIGKILL after 20) and tells how it ended: "exited with
**                status N", "ended by SIGTERM", "killed: ..." or "crashed
**                with signal N"; also run by the destructor, which then
**                removes the scratch folder.
**   running_as_started()  true while the process that start() made is alive
**                and is still that process (same pid and start time).
**   database_url()  "inet://127.0.0.1:PORT/PATH" of the test database.
**   password()   the generated SYSDBA password (never written anywhere but
**                to the isql-fb child's standard input and the DPB).
**   new_log_text()  what the server appended to its log file since start()
**                (the packaged server's log path is built in:
**                /var/log/firebird/firebird3.0.log).
**   scratch()    the scratch folder, for files the test wants to name.
*/
#ifndef TESSARIN_TESTS_PRIVATE_SERVER_H
#define TESSARIN_TESTS_PRIVATE_SERVER_H

#include "test_support.h"

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

class PrivateServer {
 public:
  PrivateServer(std::string server_binary, std::string isql_binary,
                std::string engine_dir, std::string udf_dir,
                std::string udr_dir);
  ~PrivateServer();
  PrivateServer(const PrivateServer &) = delete;
  PrivateServer &operator=(const PrivateServer &) = delete;

  void start(const std::vector<std::string> &script_paths);
  std::string stop();
  bool running_as_started() const;

  std::string database_url() const;
  const std::string &password() const { return password_; }
  std::string new_log_text() const;
  const std::string &scratch() const { return scratch_; }

 private:
  void make_root();
  void run_isql(const std::string &input) const;
  void wait_until_listening();
  std::string process_start_time() const;

  std::string server_binary_, isql_binary_, engine_dir_, udf_dir_, udr_dir_;
  std::unique_ptr<ScratchFolder> scratch_folder_;
  std::string scratch_, root_, database_;
  std::string password_;
  int port_ = 0;
  pid_t pid_ = -1;
  std::string start_time_;
  long log_offset_ = 0;
};

#endif
