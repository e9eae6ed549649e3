/*
** can_open_for_reading(path) tells whether the named file can be opened as
** an input file stream (read access, text mode) on this machine.  The file
** is opened with sharing that denies nobody and closed at once; nothing is
** read or written.  Every reason for failing (no such file, no right to
** read it, a name the file system refuses, an empty name) gives false.
** One implementation per platform: file_open_check-posix.cpp and
** file_open_check-win32.cpp.
*/
#ifndef TESSARIN_FILE_OPEN_CHECK_H
#define TESSARIN_FILE_OPEN_CHECK_H

bool can_open_for_reading(const char *path);

#endif
