#pragma once
// The name of a form or routine in the registry, with the type of the
// arguments it is opened with and the type of the result it gives back. Each
// subsystem declares the names it registers or calls in its names.h:
//
//   inline constexpr platform::name<std::string> cdnote{"cdnote"};  // "D" or "C"
//   inline constexpr platform::name<int, int> psf{"psf"};           // start value -> choice
//
// Qt-free, so that routines may name what they open.
#include <string_view>

namespace vemo::platform {

// The arguments of a name opened without any.
struct no_args {
  bool operator==(const no_args&) const = default;
};

template <class Args = no_args, class Result = void>
struct name {
  using args_type = Args;
  using result_type = Result;
  std::string_view text;
};

}  // namespace vemo::platform
