/*
** The core of a row with the option names_module (udf/function_table.txt),
** whose core takes the module that calls it before its arguments
** (tessarin::Module, core/function_cores.h), as a core of the arguments
** alone:
**
**   in_module<core, module>   a function of core's arguments but the
**       first, answering core(module, arguments...)
**
** Each module's generated entry point or routine hands it to its answer
** (legacy/entry_call.h, udr/routine_call.h) as it hands any core: the
** legacy entry points with Module::legacy, the UDR routines with
** Module::udr.
*/
#ifndef TESSARIN_FIREBIRD_MODULE_CORE_H
#define TESSARIN_FIREBIRD_MODULE_CORE_H

#include "function_cores.h"

namespace tessarin_firebird {

template <auto core, tessarin::Module module>
struct InModule;

template <class Result, class... Parameters, Result (*core)(tessarin::Module, Parameters...),
          tessarin::Module module>
struct InModule<core, module> {
  static Result call(Parameters... arguments) { return core(module, arguments...); }
};

template <auto core, tessarin::Module module>
inline constexpr auto in_module = &InModule<core, module>::call;

}  // namespace tessarin_firebird

#endif
