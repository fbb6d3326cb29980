#include "common/forms/type_ahead.h"

#include <string>

namespace vemo::common {

namespace {

constexpr std::string_view punctuation = "-/<>\\:()[]!@*&#.,?= ";

template <class F>
void each_key(F f) {
  auto both = [&](char c) {
    const auto k = static_cast<Qt::Key>(static_cast<unsigned char>(c));
    f(QKeyCombination(Qt::NoModifier, k), c);
    f(QKeyCombination(Qt::ShiftModifier, k), c);
  };
  for (char c = 'A'; c <= 'Z'; ++c) both(c);
  for (char c = '0'; c <= '9'; ++c) both(c);
  for (char c : punctuation) both(c);
}

}  // namespace

type_ahead::type_ahead(platform::program& prog, std::function<void(char)> kp,
                       std::function<void()> rk)
    : prog_(prog), kp_(std::move(kp)), rk_(std::move(rk)) {}

type_ahead::~type_ahead() {
  if (bound_) ko();
}

bool type_ahead::search_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         punctuation.find(c) != std::string_view::npos;
}

void type_ahead::ok() {
  each_key([this](QKeyCombination k, char c) { prog_.keys().bind(k, [this, c] { kp_(c); }); });
  prog_.keys().bind(QKeyCombination(Qt::Key_Backspace), [this] { rk_(); });
  bound_ = true;
}

void type_ahead::ko() {
  each_key([this](QKeyCombination k, char) { prog_.keys().release(k); });
  for (Qt::Key k : {Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter})
    prog_.keys().release(QKeyCombination(k));
  bound_ = false;
}

}  // namespace vemo::common
