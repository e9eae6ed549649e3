/*
** TessarinBenchNoopUdr: UDR routines that do nothing, one noop_ROUTINE per
** routine of the functions (udr_routine_table.h, table_routines) with that
** routine's input and output messages, for the SQL benchmark only:
** scripts/bench-sql.sh declares them in its scratch database; nothing
** installs them and no shipped script declares them.
**
** The engine thus converts the same arguments and results as for the real
** routine; each reads no argument and sets the cheapest valid result of
** its kind, never NULL: an empty text (length 0), 0, 0.0 or FALSE -- the
** equivalent of the legacy do-nothing functions of noop_udf.cpp.  Beside
** them noop_engine_layout, below, for the forms of a call.  The library
** exports only firebird_udr_plugin (noop_udr.map).
*/
#include "routine_registration.h"
#include "udr_routine_table.h"

#include <cstring>

namespace {

void set_cheapest(double &result) { result = 0.0; }
void set_cheapest(ISC_LONG &result) { result = 0; }
void set_cheapest(FB_BOOLEAN &result) { result = FB_FALSE; }
template <unsigned N>
void set_cheapest(::Firebird::FbVarChar<N> &result) {
  result.length = 0;
}

template <class Description>
struct NoopBody {
  static void execute(::Firebird::ThrowStatusWrapper *, ::Firebird::IRoutineMetadata *,
                      const typename Description::In::Type &,
                      typename Description::Out::Type &out) {
    set_cheapest(out.result);
    out.resultNull = FB_FALSE;
  }
};

const tessarin_udr::Registrations<tessarin_udr::routines::table_routines, NoopBody>
    registered_noop_routines("noop_");

}  // namespace

/*
** noop_engine_layout: a do-nothing routine with no message of its own,
** so that the engine hands it the arguments in the layout of the
** declaration itself, converting nothing.  Declarable with any arguments
** and any one result; it reads no argument and sets the result's bytes to
** zero, not NULL: an empty text, 0, 0.0 or FALSE
** (scripts/bench-udr-call-forms.sh).
*/
FB_UDR_BEGIN_FUNCTION(noop_engine_layout)
  unsigned result_offset = 0;
  unsigned result_null_offset = 0;
  unsigned result_length = 0;

  FB_UDR_CONSTRUCTOR {
    ::Firebird::IMessageMetadata *result = metadata->getOutputMetadata(status);
    result_offset = result->getOffset(status, 0);
    result_null_offset = result->getNullOffset(status, 0);
    result_length = result->getLength(status, 0);
    result->release();
  }

  FB_UDR_EXECUTE_FUNCTION {
    (void)status;
    (void)context;
    (void)in;
    std::memset(out + result_offset, 0, result_length);
    const ISC_SHORT not_null = FB_FALSE;
    std::memcpy(out + result_null_offset, &not_null, sizeof not_null);
  }
FB_UDR_END_FUNCTION

FB_UDR_IMPLEMENT_ENTRY_POINT
