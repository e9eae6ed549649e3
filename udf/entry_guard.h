/*
** guarded_text(body) runs body(), which builds a text result and returns it
** as a result pointer, and returns that pointer.  Any exception thrown by
** body() is caught here and turned into a null result, which the server
** reads as SQL NULL: no exception ever leaves an entry point.
*/
#ifndef TESSARIN_ENTRY_GUARD_H
#define TESSARIN_ENTRY_GUARD_H

template <class Body>
char *guarded_text(Body &&body) noexcept {
  try {
    return body();
  } catch (...) {
    return nullptr;
  }
}

#endif
