/*
** The exported entry points of the Tessarin external-function module, one
** per function of udf/function_table.txt, declared by the build in
** tessarin_entry_points.h (the declarations it makes for the server are in
** tessarin.sql).
**
** The database server calls each of them with one pointer per declared SQL
** argument, in declaration order, and never with anything else:
**   DOUBLE PRECISION -> const double *, SMALLINT -> const short *,
**   INTEGER -> const ISC_LONG *, TIMESTAMP -> const ISC_TIMESTAMP *,
**   CSTRING -> const char * (zero-terminated);
** a null pointer is SQL NULL.  A text result is a zero-terminated byte
** string in a buffer from ib_util_malloc() that the server frees
** (declared FREE_IT); a null result pointer is SQL NULL.  Numbers are
** returned by value, truth values as a whole int 1 or 0.  What each answers
** for NULL and on failure: the table "NULL and failure" in
** docs/tessarin-functions.md (made in entry_call.h).  No entry point writes through an
** argument pointer, keeps state between calls, or changes a process-wide
** setting.
*/
#ifndef TESSARIN_H
#define TESSARIN_H

#include "tessarin_entry_points.h"

#endif
