/*
** A routine of the UDR engine made from a description of
** udr_routine_table.h: Routine<Description, Body> takes the description's
** input and output messages and runs Body::execute(status, metadata, in,
** out) for each call, where Body is the description itself (its execute,
** which udr_routines.cpp or udr/own_routines.cpp defines) or another body
** over the same messages
** (the benchmark's do-nothing routines).
**
** Registrations<std::tuple<Description...>, Body> registers one routine per
** description, named prefix + Description::name, with the engine's list of
** routines, at load time: a static object of it per library is the whole
** registration.
*/
#ifndef TESSARIN_UDR_ROUTINE_REGISTRATION_H
#define TESSARIN_UDR_ROUTINE_REGISTRATION_H

#include "udr_engine.h"

#include <cstddef>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace tessarin_udr {

/* The description itself as the body of its routine. */
template <class Description>
using OwnBody = Description;

template <class Description, template <class> class Body>
class Routine final
    : public ::Firebird::Udr::Function<Routine<Description, Body>,
                                       ::Firebird::ThrowStatusWrapper> {
 public:
  using InMessage = typename Description::In;
  using OutMessage = typename Description::Out;

  Routine(::Firebird::ThrowStatusWrapper *, ::Firebird::IExternalContext *,
          ::Firebird::IRoutineMetadata *metadata)
      : metadata_(metadata) {}

  void execute(::Firebird::ThrowStatusWrapper *status, ::Firebird::IExternalContext *,
               void *in, void *out) {
    Body<Description>::execute(status, metadata_, input(in),
                               *static_cast<typename OutMessage::Type *>(out));
  }

 private:
  // A routine without arguments (an input message without fields, whose
  // Type is one byte) may be handed no input message at all.
  static const typename InMessage::Type &input(const void *in) {
    if constexpr (std::is_same_v<typename InMessage::Type, unsigned char>) {
      static const unsigned char none = 0;
      if (in == nullptr) return none;
    }
    return *static_cast<const typename InMessage::Type *>(in);
  }

  ::Firebird::IRoutineMetadata *metadata_;
};

template <class Descriptions, template <class> class Body,
          class Indices = std::make_index_sequence<std::tuple_size_v<Descriptions>>>
class Registrations;

template <class... Descriptions, template <class> class Body, std::size_t... I>
class Registrations<std::tuple<Descriptions...>, Body, std::index_sequence<I...>> {
 public:
  explicit Registrations(const char *prefix)
      : names_{(prefix + std::string(Descriptions::name))...},
        factories_(names_[I].c_str()...) {}

 private:
  // The engine keeps the name pointers: the names live as long as this.
  std::string names_[sizeof...(Descriptions)];
  std::tuple<::Firebird::Udr::FunctionFactoryImpl<Routine<Descriptions, Body>,
                                                  ::Firebird::ThrowStatusWrapper>...>
      factories_;
};

}  // namespace tessarin_udr

#endif
