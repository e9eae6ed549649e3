/*
** Helpers for the direct-call tests of the text entry points.
**
** take_text(result) copies a text result of an entry point into a string
** and frees the buffer the way the server does (ib_util_malloc() blocks are
** malloc() blocks); a null result gives std::nullopt.
**
** run_on_small_stack(stack_bytes, body) runs body on a new thread whose
** stack is stack_bytes long, as the server runs its external functions,
** and waits for it.
*/
#ifndef TESSARIN_TESTS_TEXT_RESULT_H
#define TESSARIN_TESTS_TEXT_RESULT_H

#include <pthread.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

inline std::optional<std::string> take_text(char *result) {
  if (result == nullptr) return std::nullopt;
  std::string text(result);
  std::free(result);
  return text;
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
