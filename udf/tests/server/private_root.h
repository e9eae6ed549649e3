/*
** What the embedded-engine fixture and the private server share: a private
** Firebird root, and the UDR declarations under other names.
**
**   make_private_root(scratch, engine_dir, udr_dir, firebird_conf)
**       builds scratch/root (links to the installed engine's plugins and
**       message file, a copy of its character-set module, which refuses to
**       load through a link, a plugins.conf whose UDR engine loads modules
**       from udr_dir, and firebird.conf with the given text) and the
**       folders scratch/lock and scratch/tmp, and points the FIREBIRD,
**       FIREBIRD_LOCK and FIREBIRD_TMP environment variables of the process
**       at them.  Returns the root.  Throws std::runtime_error or
**       std::filesystem::filesystem_error on failure.
**   write_text_file(path, content)  the file holds exactly content; throws
**       std::runtime_error when it cannot be written.
**   with_prefixed_functions(script, prefix)  the declaration script with
**       every line that begins "CREATE OR ALTER FUNCTION name" declaring
**       prefix + name instead (one database cannot hold a legacy and a UDR
**       function of one name).
*/
#ifndef TESSARIN_TESTS_PRIVATE_ROOT_H
#define TESSARIN_TESTS_PRIVATE_ROOT_H

#include <filesystem>
#include <string>

namespace tessarin_test {

std::filesystem::path make_private_root(const std::filesystem::path &scratch,
                                        const std::filesystem::path &engine_dir,
                                        const std::string &udr_dir,
                                        const std::string &firebird_conf);

void write_text_file(const std::filesystem::path &path, const std::string &content);

std::string with_prefixed_functions(const std::string &script,
                                    const std::string &prefix);

}  // namespace tessarin_test

#endif
