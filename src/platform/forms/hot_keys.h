#pragma once
// A set of hot-key bindings: a key (function key, Ctrl or Alt combination,
// Ins ...) and the action it runs. Binding a bound key replaces its action.
#include <QKeyCombination>
#include <functional>
#include <map>

namespace vemo::platform {

// The key as bindings see it: the keypad mark dropped.
QKeyCombination plain_key(QKeyCombination key);

class hot_keys {
 public:
  using action = std::function<void()>;

  void bind(QKeyCombination key, action what);
  void release(QKeyCombination key);
  bool bound(QKeyCombination key) const;
  // A copy of the action bound to `key` (empty when none), safe to run even
  // when the action releases its own binding.
  action find(QKeyCombination key) const;

 private:
  std::map<int, action> actions_;  // by QKeyCombination::toCombined()
};

}  // namespace vemo::platform
