// One run of Velmora over a directory.
//
// RunVelmora(arguments): `arguments` is the whole command line as wide
// texts, the program's name first. Writes the run log "settings_sync.log"
// into the current working directory:
//   NOW (DD.MM.YY HH:MM:SS): d.m.yy h:m:s   (plain decimal, year - 2000)
//   Sync Version: 2.0
//   argv[0]: <arguments[0]>
//   argv[1]: <arguments[1]>
//   oldPath: <directory>_OLD_template_OLD_<sep>
//   newPath: <directory>template<sep>
//   =====================================
//   one line per "*.xml" entry of newPath: the name right-aligned in 35
//     columns, "  :  ", then "OLD FILE DOESN`T EXIST", the result of
//     ParameterSync::Sync() (-1, 0 or the count), "SAVE FAILED", or
//     "LINK REFUSED" (either entry, or the old folder, is a link that the
//     link rule of platform/folder.h refuses; nothing of the pair is saved)
//   DONE
// The installation folder and its two template folders are opened once as
// folder handles (platform/folder.h) and every entry relative to them. A
// pair whose documents do not fit into the memory left fails alone (-1);
// the run goes on. A refused "template" link syncs nothing, as a missing
// folder does, and says so on standard error.
// where <directory> is arguments[1] with the path separator appended unless
// it already ends in one. Returns 0.
//
// Without a directory argument it writes "usage: Velmora DIRECTORY" to
// standard error, logs the first two lines, that same usage line and
// "DONE", touches no template and returns 2.
#ifndef VELMORA_PROGRAM_RUN_H
#define VELMORA_PROGRAM_RUN_H

#include <string>
#include <vector>

int RunVelmora(const std::vector<std::wstring>& arguments);

#endif  // VELMORA_PROGRAM_RUN_H
