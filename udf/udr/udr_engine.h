/*
** The UDR engine's C++ headers (firebird/UdrCppEngine.h) with the settings
** they need: the export mark of the one entry point (FB_DLL_EXPORT) and the
** status type of every routine (ThrowStatusWrapper: a failed call into the
** server throws, and an exception thrown by a routine reaches the server
** as its error).  Every UDR library of this project includes this header
** instead of the engine's own.
*/
#ifndef TESSARIN_UDR_ENGINE_H
#define TESSARIN_UDR_ENGINE_H

#if defined(_WIN32)
#define FB_DLL_EXPORT __declspec(dllexport)
#else
#define FB_DLL_EXPORT __attribute__((visibility("default")))
#endif
#define FB_UDR_STATUS_TYPE ::Firebird::ThrowStatusWrapper

#include <firebird/UdrCppEngine.h>

// The message macros size a TIMESTAMP field by the unqualified name.
using ::Firebird::FbTimestamp;

#endif
