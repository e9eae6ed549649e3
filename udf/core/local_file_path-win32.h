/*
** The names that can_open_for_reading() may open on Windows: files on a
** drive of this machine, never a name that makes the machine connect to
** another one or that opens a device.  Included by -win32 units only.
**
** wide_file_name(name, &wide) gives the UTF-16 form of a zero-terminated
** name: the name read as UTF-8 where it is valid UTF-8 (what a declaration
** with a character set hands over), otherwise read in the ANSI code page
** (CP_ACP) as the system's narrow file functions read it (the database's
** own bytes of an old declaration without a character set).  It returns
** false, and leaves *wide empty, for an empty name or one that neither
** reading converts.
**
** local_file_path(name, drive_type) returns the full path of name
** (GetFullPathNameW) when it names a file on a drive of this machine, and
** the empty text when the name is refused:
**   - UNC and WebDAV names (two slashes or backslashes first: \\host\share,
**     //host/share, \\host@SSL@443\DavWWWRoot), which connect to the host
**     and authenticate there with the account of the server;
**   - the \\?\ and \\.\ namespaces (\\?\UNC\host\share, \\.\pipe\NAME,
**     \\.\COM1, \\?\GLOBALROOT\...): named pipes, whose owner may
**     impersonate the client, and devices;
**   - reserved device names in any folder, with any extension and trailing
**     dots or spaces: CON, PRN, AUX, NUL, COM1-COM9, LPT1-LPT9 (also with
**     the superscript digits 1, 2, 3), CONIN$, CONOUT$ (C:\data\nul.txt,
**     "com1 .log", aux...);
**   - a name that holds a wildcard or a character no file name may hold
**     (? * < > " |), or whose full path is not drive-absolute (X:\...);
**   - a drive whose type is remote (a mapped network drive): drive_type
**     (GetDriveTypeW, or a stand-in in tests) answers DRIVE_REMOTE for its
**     root "X:\".
** It never opens, creates or connects to anything itself.
**
** Both throw std::bad_alloc when memory is exhausted.
*/
#ifndef TESSARIN_LOCAL_FILE_PATH_WIN32_H
#define TESSARIN_LOCAL_FILE_PATH_WIN32_H

#include <windows.h>

#include <string>

namespace tessarin {

using DriveTypeOf = UINT(WINAPI *)(LPCWSTR root);

bool wide_file_name(const char *name, std::wstring *wide);

std::wstring local_file_path(const std::wstring &name, DriveTypeOf drive_type = GetDriveTypeW);

}  // namespace tessarin

#endif
