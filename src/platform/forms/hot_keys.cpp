#include "platform/forms/hot_keys.h"

namespace vemo::platform {

QKeyCombination plain_key(QKeyCombination key) {
  return QKeyCombination(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
}

void hot_keys::bind(QKeyCombination key, action what) {
  actions_[plain_key(key).toCombined()] = std::move(what);
}

void hot_keys::release(QKeyCombination key) { actions_.erase(plain_key(key).toCombined()); }

bool hot_keys::bound(QKeyCombination key) const {
  return actions_.count(plain_key(key).toCombined()) != 0;
}

hot_keys::action hot_keys::find(QKeyCombination key) const {
  auto it = actions_.find(plain_key(key).toCombined());
  return it == actions_.end() ? action{} : it->second;
}

}  // namespace vemo::platform
