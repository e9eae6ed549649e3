/*
** Helpers for the direct-call tests of the text entry points.
**
** take_result(result), from owned_result.h, takes over a text result the
** way the server does.
**
** regex_answer(entry, subject, pattern, fallback) is the text that entry
** (regex_substring or regex_substring_utf8) answers, "<null>" for a null
** result; RegexCase is one row of a table of such calls.
**
** run_on_small_stack(stack_bytes, body) runs body on a new thread whose
** stack is stack_bytes long, as the server runs its external functions,
** and waits for it.
*/
#ifndef TESSARIN_TESTS_TEXT_RESULT_H
#define TESSARIN_TESTS_TEXT_RESULT_H

#include "owned_result.h"

#include <pthread.h>

#include <functional>
#include <stdexcept>
#include <string>

struct RegexCase {
  const char *subject;
  const char *pattern;
  const char *expected;
};

template <class Entry>
std::string regex_answer(Entry entry, const std::string &subject,
                         const std::string &pattern, const std::string &fallback) {
  return take_result(entry(subject.c_str(), pattern.c_str(), fallback.c_str()))
      .value_or("<null>");
}

inline void run_on_small_stack(std::size_t stack_bytes,
                               const std::function<void()> &body) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  if (pthread_attr_setstacksize(&attr, stack_bytes) != 0)
    throw std::runtime_error("stack size refused");
  pthread_t thread;
  auto start = [](void *arg) -> void * {
    (*static_cast<const std::function<void()> *>(arg))();
    return nullptr;
  };
  const int rc = pthread_create(&thread, &attr, start,
                                const_cast<std::function<void()> *>(&body));
  pthread_attr_destroy(&attr);
  if (rc != 0) throw std::runtime_error("thread not started");
  pthread_join(thread, nullptr);
}

#endif
