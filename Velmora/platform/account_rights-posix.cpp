// AccountRights: contract in account_rights-posix.h. Linux: setfsuid and
// setfsgid act on the calling thread only; the setgroups system call does
// too (glibc's setgroups() would change every thread).
#include "platform/account_rights-posix.h"

#include <cerrno>
#include <map>
#include <mutex>

#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const uid_t kUnchangedUser = static_cast<uid_t>(-1);
const gid_t kUnchangedGroup = static_cast<gid_t>(-1);

// The primary group and every group of the account `uid`, from the
// account database; false when it does not know the account.
bool LookUpGroups(uid_t uid, gid_t* primary, std::vector<gid_t>* groups) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  int error = 0;
  while ((error = getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
         buffer.size() < (1u << 22))
    buffer.resize(buffer.size() * 2);
  if (error != 0 || found == nullptr) return false;
  *primary = entry.pw_gid;
  int count = 32;
  for (int attempt = 0; attempt < 8; ++attempt) {
    groups->resize(static_cast<std::size_t>(count));
    int got = count;
    if (getgrouplist(entry.pw_name, entry.pw_gid, groups->data(), &got) >= 0) {
      groups->resize(static_cast<std::size_t>(got));
      return true;
    }
    if (got <= count) return false;
    count = got;
  }
  return false;
}

struct AccountGroups {
  bool known = false;
  gid_t primary = 0;
  std::vector<gid_t> groups;
};

// LookUpGroups() once per account and run: a folder full of one account's
// links asks the account database once.
const AccountGroups& GroupsOf(uid_t uid) {
  static std::mutex guard;
  static std::map<uid_t, AccountGroups> known;
  const std::lock_guard<std::mutex> lock(guard);
  const auto found = known.find(uid);
  if (found != known.end()) return found->second;
  AccountGroups& account = known[uid];
  account.known = LookUpGroups(uid, &account.primary, &account.groups);
  return account;
}

bool SetThreadGroups(const std::vector<gid_t>& groups) {
  return syscall(SYS_setgroups, groups.size(), groups.data()) == 0;
}

}  // namespace

AccountRights::AccountRights(uid_t uid) {
  const AccountGroups& account = GroupsOf(uid);
  if (!account.known) return;
  const gid_t primary = account.primary;
  const std::vector<gid_t>& groups = account.groups;
  const int count = getgroups(0, nullptr);
  if (count < 0) return;
  savedGroups.resize(static_cast<std::size_t>(count));
  if (getgroups(count, savedGroups.data()) != count) return;
  savedUser = static_cast<uid_t>(setfsuid(kUnchangedUser));
  savedGroup = static_cast<gid_t>(setfsgid(kUnchangedGroup));
  if (!SetThreadGroups(groups)) return;
  groupsChanged = true;
  setfsgid(primary);
  setfsuid(uid);
  // setfsuid answers the identity before the call, never an error: ask
  // again whether the change took.
  taken = static_cast<uid_t>(setfsuid(kUnchangedUser)) == uid &&
          static_cast<gid_t>(setfsgid(kUnchangedGroup)) == primary;
  if (!taken) Restore();
}

AccountRights::~AccountRights() { Restore(); }

void AccountRights::Restore() {
  if (!groupsChanged) return;
  setfsuid(savedUser);
  setfsgid(savedGroup);
  SetThreadGroups(savedGroups);
  groupsChanged = false;
  taken = false;
}
