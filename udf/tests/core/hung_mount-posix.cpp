// hung_mount MOUNTPOINT: mounts a FUSE file system at MOUNTPOINT that
// answers the kernel's INIT and then never answers anything: every lookup,
// attribute read, open and statfs waits for ever, as on a network mount
// whose server stopped answering.  Runs until it is killed (which ends the
// connection: the kernel then fails every waiting request).  Exits with 2
// when the file system cannot be mounted here.
#define FUSE_USE_VERSION 34
#include <fuse_lowlevel.h>

#include <cstdio>

namespace {

void no_lookup(fuse_req_t, fuse_ino_t, const char *) {}
void no_getattr(fuse_req_t, fuse_ino_t, fuse_file_info *) {}
void no_open(fuse_req_t, fuse_ino_t, fuse_file_info *) {}
void no_access(fuse_req_t, fuse_ino_t, int) {}
void no_statfs(fuse_req_t, fuse_ino_t) {}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hung_mount MOUNTPOINT\n");
    return 1;
  }
  fuse_lowlevel_ops operations{};
  operations.lookup = no_lookup;
  operations.getattr = no_getattr;
  operations.open = no_open;
  operations.opendir = no_open;
  operations.access = no_access;
  operations.statfs = no_statfs;
  char *arguments[] = {argv[0]};
  fuse_args args = FUSE_ARGS_INIT(1, arguments);
  fuse_session *session = fuse_session_new(&args, &operations, sizeof operations, nullptr);
  if (session == nullptr || fuse_session_mount(session, argv[1]) != 0) return 2;
  std::printf("mounted\n");
  std::fflush(stdout);
  fuse_session_loop(session);
  return 0;
}
