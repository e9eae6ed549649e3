/*
** The one exported name of the UDR module: firebird_udr_plugin, through
** which the server's UDR engine finds the routines that udr_routines.cpp
** registers (its Registrations, routine_registration.h, add every
** routine of the table to the engine's list at load time).  tessarin_udr.map and tessarin_udr.def keep every
** other name of the library hidden.
*/
#include "udr_support.h"

FB_UDR_IMPLEMENT_ENTRY_POINT
