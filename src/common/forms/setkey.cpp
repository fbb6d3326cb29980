#include "common/forms/setkey.h"

#include <cctype>

namespace vemo::common {

incremental_seek::incremental_seek(platform::program& prog, std::function<table::area*()> target,
                                   std::function<void()> moved)
    : prog_(prog), target_(std::move(target)), moved_(std::move(moved)) {}

incremental_seek::~incremental_seek() {
  if (bound_) setkey(0);
}

template <class F>
void incremental_seek::each_key(F f) {
  for (char c = '1'; c <= '9'; ++c) f(QKeyCombination(static_cast<Qt::Key>(c)), c);
  for (char c = 'A'; c <= 'Z'; ++c) {
    f(QKeyCombination(Qt::NoModifier, static_cast<Qt::Key>(c)), static_cast<char>(std::tolower(c)));
    f(QKeyCombination(Qt::ShiftModifier, static_cast<Qt::Key>(c)), c);
  }
}

void incremental_seek::setkey(int on) {
  if (on == 1) {
    each_key(
        [this](QKeyCombination k, char c) { prog_.keys().bind(k, [this, c] { keypres(c); }); });
    bound_ = true;
  } else {
    each_key([this](QKeyCombination k, char) { prog_.keys().release(k); });
    bound_ = false;
  }
}

void incremental_seek::focus_moved(const QWidget* now, const QWidget& owner,
                                   const QWidget* filter) {
  if (!now) return;  // another program has the focus
  if (now == filter) {
    setkey(0);
    away_ = false;
  } else if (now->window() != owner.window()) {
    if (bound_) {
      setkey(0);
      away_ = true;
    }
  } else if (away_) {
    away_ = false;
    setkey(1);
  }
}

void incremental_seek::seek(const std::string& text) {
  table::area* a = target_();
  if (!a || !a->current_order()) return;
  a->seek(table::value(text), true);
  if (moved_) moved_();
}

std::string incremental_seek::keypres(char c) {
  std::string text(1, static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  seek(text);
  while (std::optional<QKeyCombination> k = prog_.wait_key(pause)) {
    const int code = k->key();
    if (code >= 0x20 && code < 0x7f) text += static_cast<char>(std::toupper(code));
    seek(text);
  }
  return text;
}

}  // namespace vemo::common
