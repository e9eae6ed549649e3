/*
** TESSARIN_EXPORT marks a function as one of the module's exported entry
** points.  Everything else in the library has hidden visibility, and the
** linker's export list (tessarin.map on ELF platforms, tessarin.def on
** Windows) names exactly the exported entry points.
*/
#ifndef TESSARIN_UDF_EXPORT_H
#define TESSARIN_UDF_EXPORT_H

#if defined(_WIN32)
#define TESSARIN_EXPORT __declspec(dllexport)
#else
#define TESSARIN_EXPORT __attribute__((visibility("default")))
#endif

#endif
