// UniqueHandle<Closer>: the one owner of a system handle (a file
// descriptor, a Windows HANDLE, a folder handle), closed when the owner is
// destroyed or reset. Move-only: a move hands the handle on and leaves the
// source not open.
//
// `Closer` says what a handle is and how it is closed:
//   Closer::Value            the handle's type;
//   Closer::kNone            the value of no handle (what Release() leaves);
//   Closer::IsOpen(value)    whether `value` is an open handle;
//   Closer::Close(value)     closes an open handle.
//
// Get(): the handle, still owned. IsOpen(): Closer::IsOpen() of it.
// Release(): the handle, no longer owned. Reset(): closes it, if open.
#ifndef VELMORA_PLATFORM_UNIQUE_HANDLE_H
#define VELMORA_PLATFORM_UNIQUE_HANDLE_H

template <typename Closer>
class UniqueHandleOf {
 public:
  using Value = typename Closer::Value;

  UniqueHandleOf() = default;
  explicit UniqueHandleOf(Value opened) : value(opened) {}
  ~UniqueHandleOf() { Reset(); }
  UniqueHandleOf(UniqueHandleOf&& other) noexcept : value(other.Release()) {}
  UniqueHandleOf& operator=(UniqueHandleOf&& other) noexcept {
    if (this != &other) {
      Reset();
      value = other.Release();
    }
    return *this;
  }
  UniqueHandleOf(const UniqueHandleOf&) = delete;
  UniqueHandleOf& operator=(const UniqueHandleOf&) = delete;

  Value Get() const { return value; }
  bool IsOpen() const { return Closer::IsOpen(value); }
  Value Release() {
    const Value released = value;
    value = Closer::kNone;
    return released;
  }
  void Reset() {
    if (IsOpen()) Closer::Close(value);
    value = Closer::kNone;
  }

 private:
  Value value = Closer::kNone;
};

#endif  // VELMORA_PLATFORM_UNIQUE_HANDLE_H
