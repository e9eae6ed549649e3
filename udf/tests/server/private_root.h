/*
** What the embedded-engine fixture and the private server share: the
** Firebird engine a test runs, a private Firebird root for it, and the UDR
** declarations under other names.
**
**   FirebirdEngine  an engine's folder (plugins/, intl/, firebird.msg,
**       tzdata/ from 4.0 on; on Windows the client library and the DLLs it
**       needs beside them), the name of its engine provider (Engine12 for
**       3.0, Engine13 from 4.0 on), and whether it is a kit: an engine as
**       Firebird ships it, which takes relative folders of its
**       configuration (UdfAccess = Restrict UDF) from its root, as a
**       site's installation does; Debian's packaged engine takes them from
**       its build.
**   loaded_engine(default_dir)  the engine this process runs: that of the
**       client library it loaded, when the library sits in an engine kit
**       (kit/lib/libfbclient.so.2 on Linux, kit\fbclient.dll on Windows:
**       the test command picks a kit by the loader's search path), else
**       the engine installed at default_dir.  Throws std::runtime_error
**       when neither holds an engine.
**   make_private_root(scratch, engine, firebird_conf)
**       builds scratch/root as a site's Firebird root: the engine's files
**       (hard links where the file system allows, copies elsewhere; the
**       character-set module refuses to load through a symbolic link),
**       an empty UDF/ and plugins/udr/, a plugins.conf whose UDR engine
**       loads modules from that plugins/udr, and firebird.conf with the given
**       text; the folders scratch/lock and scratch/tmp; and points the
**       FIREBIRD, FIREBIRD_LOCK and FIREBIRD_TMP environment variables of
**       the process at them (prepare_lock_folder of engine_host.h readies
**       the lock folder).  Returns the root.  Throws
**       std::runtime_error or std::filesystem::filesystem_error on
**       failure.
**   install_module(file, folder)  the module file placed in folder (UDF/
**       or plugins/udr/ of a root) under its own name, as a site installs
**       it.
**   write_text_file(path, content)  the file holds exactly content; throws
**       std::runtime_error when it cannot be written.
**   with_prefixed_functions(script, prefix)  the declaration script with
**       every line that begins "CREATE OR ALTER FUNCTION name" declaring
**       prefix + name instead (one database cannot hold a legacy and a UDR
**       function of one name), and without the script's refusal of the
**       other module's declarations (from "-- The refusal" to "-- End of
**       the refusal."), which looks up the names without the prefix and
**       which a database holding both modules' functions would meet.
*/
#ifndef TESSARIN_TESTS_PRIVATE_ROOT_H
#define TESSARIN_TESTS_PRIVATE_ROOT_H

#include <filesystem>
#include <string>

namespace tessarin_test {

struct FirebirdEngine {
  std::filesystem::path dir;
  std::string provider;
  bool is_kit = false;
};

FirebirdEngine loaded_engine(const std::filesystem::path &default_dir);

std::filesystem::path make_private_root(const std::filesystem::path &scratch,
                                        const FirebirdEngine &engine,
                                        const std::string &firebird_conf);

void install_module(const std::filesystem::path &file,
                    const std::filesystem::path &folder);

void write_text_file(const std::filesystem::path &path, const std::string &content);

std::string with_prefixed_functions(const std::string &script,
                                    const std::string &prefix);

}  // namespace tessarin_test

#endif
