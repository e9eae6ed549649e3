// Taking the file-system rights of another account on the calling thread,
// for the link rule (link_rule-posix.h).
//
// AccountRights(uid): while the object lives, every folder the calling
//   thread searches and every file it opens or checks is judged by the
//   kernel as if the account `uid` did it: that user as the file-system
//   user (setfsuid), its primary group as the file-system group
//   (setfsgid) and the groups the account database gives it (looked up
//   once per account and run) as the supplementary groups. While the
//   file-system user is not root, the kernel also drops root's file
//   capabilities (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER and
//   their kin), so permission bits, ACLs, read-only mounts and immutable
//   files bind as they bind that account. Only the calling thread changes
//   (the raw system calls, not the wrappers that change every thread of
//   the process). The destructor gives the thread back the identity it
//   had. Neither copied nor moved: it lives in one scope.
// Taken(): whether the thread now holds that account's rights. False, with
//   the thread's identity unchanged, when the account database does not
//   know `uid` or the process may not take another identity (a run that is
//   not root): the caller must then treat the account as one that may open
//   nothing.
#ifndef VELMORA_PLATFORM_ACCOUNT_RIGHTS_POSIX_H
#define VELMORA_PLATFORM_ACCOUNT_RIGHTS_POSIX_H

#include <vector>

#include <sys/types.h>

class AccountRights {
 public:
  explicit AccountRights(uid_t uid);
  ~AccountRights();
  AccountRights(const AccountRights&) = delete;
  AccountRights& operator=(const AccountRights&) = delete;

  bool Taken() const { return taken; }

 private:
  void Restore();

  bool taken = false;
  bool groupsChanged = false;
  uid_t savedUser = 0;
  gid_t savedGroup = 0;
  std::vector<gid_t> savedGroups;
};

#endif  // VELMORA_PLATFORM_ACCOUNT_RIGHTS_POSIX_H
