/*
** tessarin_version(): which module and version a database calls.
**
**   tessarin_version()  "VERSION MODULE": the version of the build (the
**       project's version, TESSARIN_VERSION, given by the build) and the
**       name of the module that answers, "legacy" (Tessarin) or "udr"
**       (TessarinUdr), one space between: "1.0.0 udr".
**
** The entry point and the routine pass their module (the option
** names_module of the function's row), so one database answers by the
** declarations it holds: after the migration to the UDR module, "udr".
*/
#include "function_cores.h"

#include <string>

#ifndef TESSARIN_VERSION
#error "the build gives TESSARIN_VERSION, the project's version"
#endif

namespace tessarin {

std::string tessarin_version(Module module) {
  return std::string(TESSARIN_VERSION) + (module == Module::udr ? " udr" : " legacy");
}

}  // namespace tessarin
