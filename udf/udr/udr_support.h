/*
** What every routine of the UDR module shares: the status type the
** routines throw through, how an argument field reaches a core function,
** and how a result leaves a routine.
**
**   set_text<length>(status, field, field_null, text)   a VARCHAR result
**       declared with `length` characters; a longer text raises the
**       server's string-truncation error ("arithmetic exception, numeric
**       overflow, or string truncation" / "string right truncation" /
**       "expected length <length>, actual <its length>", as for a legacy
**       result), never a cut-off text.  A field of more bytes than
**       characters (UTF8, 4 bytes a character) counts characters of UTF-8,
**       the others bytes.
**   set_double(status, field, field_null, x)     a DOUBLE PRECISION result;
**       an infinite x raises "Floating-point overflow", NaN raises
**       "Floating-point invalid operand" (the engine's own arithmetic
**       errors), never a non-finite number in a table.
**   set_integer(status, field, field_null, x)    an INTEGER number.
**   set_integer_truth(status, field, field_null, truth)   INTEGER 1 or 0;
**   set_boolean_truth(status, field, field_null, truth)   BOOLEAN.
**   text_of(field)                                the bytes of a VARCHAR
**       argument, zero bytes included.
**   text_before_zero(field)                       the bytes of a VARCHAR
**       argument before its first zero byte, as a legacy CSTRING argument
**       reaches an entry point.
**   TerminatedText text(field)                    the same bytes followed
**       by a zero byte, on the stack (no allocation), used where a
**       const char * is wanted; the text ends at its first zero byte.
**   timestamp_of(field)                           a TIMESTAMP argument as
**       an ISC_TIMESTAMP, which the client library decodes.
**
** guarded(status, routine, body) runs a routine's body: an exception thrown
** by the server's interfaces passes on unchanged, any other becomes the
** failure answer of the table "NULL and failure" in
** docs/tessarin-functions.md: nothing but a server error ever leaves a
** routine.
*/
#ifndef TESSARIN_UDR_SUPPORT_H
#define TESSARIN_UDR_SUPPORT_H

#include "udr_engine.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string>

namespace tessarin_udr {

using Status = ::Firebird::ThrowStatusWrapper;

[[noreturn]] inline void raise(Status *status, const ISC_STATUS *vector) {
  throw ::Firebird::FbException(status, vector);
}

template <unsigned N>
std::string text_of(const ::Firebird::FbVarChar<N> &field) {
  return std::string(field.str, field.length);
}

template <unsigned N>
class TerminatedText {
 public:
  explicit TerminatedText(const ::Firebird::FbVarChar<N> &field) {
    const std::size_t length = field.length < N ? field.length : N;
    std::memcpy(bytes_, field.str, length);
    bytes_[length] = '\0';
  }
  operator const char *() const { return bytes_; }

 private:
  char bytes_[N + 1];
};

template <unsigned N>
TerminatedText(const ::Firebird::FbVarChar<N> &) -> TerminatedText<N>;

template <unsigned N>
std::string text_before_zero(const ::Firebird::FbVarChar<N> &field) {
  const void *zero = std::memchr(field.str, '\0', field.length);
  const std::size_t length =
      zero == nullptr ? field.length
                      : static_cast<std::size_t>(static_cast<const char *>(zero) - field.str);
  return std::string(field.str, length);
}

/* The length of a text as its declaration counts it: characters of UTF-8
   where a character may take several bytes of the field, else bytes. */
inline std::size_t declared_length_of(const std::string &text, bool utf8) {
  if (!utf8) return text.size();
  std::size_t characters = 0;
  for (const char byte : text)
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++characters;
  return characters;
}

template <unsigned Length, unsigned N>
void set_text(Status *status, ::Firebird::FbVarChar<N> &field,
              ISC_SHORT &field_null, const std::string &text) {
  static_assert(N >= Length, "a field holds at least its declared length");
  const std::size_t length = declared_length_of(text, N > Length);
  if (length > Length || text.size() > N) {
    const ISC_STATUS vector[] = {
        isc_arg_gds, isc_arith_except, isc_arg_gds, isc_string_truncation,
        isc_arg_gds, isc_trunc_limits, isc_arg_number, static_cast<ISC_STATUS>(Length),
        isc_arg_number, static_cast<ISC_STATUS>(length), isc_arg_end};
    raise(status, vector);
  }
  field.length = static_cast<ISC_USHORT>(text.size());
  if (!text.empty()) std::memcpy(field.str, text.data(), text.size());
  field_null = FB_FALSE;
}

inline void set_double(Status *status, double &field, ISC_SHORT &field_null,
                       double x) {
  if (std::isinf(x)) {
    static const ISC_STATUS kOverflow[] = {
        isc_arg_gds, isc_arith_except, isc_arg_gds,
        isc_exception_float_overflow, isc_arg_end};
    raise(status, kOverflow);
  }
  if (std::isnan(x)) {
    static const ISC_STATUS kInvalid[] = {
        isc_arg_gds, isc_arith_except, isc_arg_gds,
        isc_exception_float_invalid_operand, isc_arg_end};
    raise(status, kInvalid);
  }
  field = x;
  field_null = FB_FALSE;
}

/* A truth value as the INTEGER 1 or 0, and as a BOOLEAN. */
inline void set_integer_truth(Status *, ISC_LONG &field, ISC_SHORT &field_null,
                              bool truth) {
  field = truth ? 1 : 0;
  field_null = FB_FALSE;
}

inline void set_boolean_truth(Status *, FB_BOOLEAN &field, ISC_SHORT &field_null,
                              bool truth) {
  field = truth ? FB_TRUE : FB_FALSE;
  field_null = FB_FALSE;
}

/* A number as the INTEGER it is. */
inline void set_integer(Status *, ISC_LONG &field, ISC_SHORT &field_null, int x) {
  field = x;
  field_null = FB_FALSE;
}

inline ISC_TIMESTAMP timestamp_of(const ::Firebird::FbTimestamp &field) {
  ISC_TIMESTAMP moment;
  moment.timestamp_date = field.date.value;
  moment.timestamp_time = field.time.value;
  return moment;
}

template <class Body>
void guarded(Status *status, const char *routine, Body &&body) {
  try {
    body();
  } catch (const ::Firebird::FbException &) {
    throw;
  } catch (const std::bad_alloc &) {
    static const ISC_STATUS kNoMemory[] = {isc_arg_gds, isc_virmemexh,
                                           isc_arg_end};
    raise(status, kNoMemory);
  } catch (...) {
    const ISC_STATUS vector[] = {
        isc_arg_gds, isc_random, isc_arg_string,
        reinterpret_cast<ISC_STATUS>(routine), isc_arg_end};
    raise(status, vector);
  }
}

}  // namespace tessarin_udr

#endif
