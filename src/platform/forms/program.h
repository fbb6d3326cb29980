#pragma once
// What all forms of one running program share: the context and messages they
// work with, the registry of forms and routines, the program-wide hot keys,
// the keyboard buffer and the forms that are open.
//
// Program-wide hot keys are bound and released explicitly (by a form or a
// routine) and act in every form while they are bound; they take precedence
// over a form's own bindings. Keys put into the keyboard buffer are delivered,
// one per turn of the event loop, to the form shown last that is still open,
// so a key that opens a form sends the next key to that form.
#include <QKeyCombination>
#include <QObject>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/forms/hot_keys.h"
#include "platform/forms/registry.h"
#include "runtime/context.h"
#include "runtime/messages.h"

namespace vemo::platform {

class form;

class program {
 public:
  program(runtime::context& ctx, runtime::messages& msg);
  program(const program&) = delete;
  program& operator=(const program&) = delete;

  runtime::context& ctx() const { return ctx_; }
  runtime::messages& msg() const { return msg_; }
  registry& forms() { return forms_; }
  hot_keys& keys() { return keys_; }

  // Keyboard buffer: a key, or the keys that type `text`.
  void keyboard(QKeyCombination key);
  void keyboard(const QString& text);
  // A key with the text it types (a key held while a form opened, opening.h).
  void keyboard(QKeyCombination key, const QString& text);
  bool typeahead() const { return !buffer_.empty(); }

  // Waits for the next key pressed in a form (taken from the keyboard buffer
  // when it holds one); nullopt when `timeout` passes first. Without a
  // timeout it waits as long as it takes (an empty key if the program quits).
  std::optional<QKeyCombination> wait_key(std::chrono::milliseconds timeout);
  QKeyCombination wait_key();

  // The last key pressed in a form (no modifier-only keys).
  QKeyCombination last_key() const { return last_key_; }
  // The form shown last that is still open, or nullptr.
  form* active_form() const;

  // For the forms layer: a form reports keys and its showing and hiding.
  // take_waited() returns true when a wait_key() took the key.
  void note_key(QKeyCombination key) { last_key_ = key; }
  bool take_waited(QKeyCombination key);
  void shown(form* f);
  void hidden(form* f);

 private:
  struct typed {
    QKeyCombination key;
    QString text;
  };
  void schedule_delivery();
  void deliver_one();

  runtime::context& ctx_;
  runtime::messages& msg_;
  registry forms_{*this};
  hot_keys keys_;
  std::deque<typed> buffer_;
  bool delivery_pending_ = false;
  std::function<void(QKeyCombination)> waiter_;
  QKeyCombination last_key_;
  std::vector<form*> open_;  // in the order shown
  QObject anchor_;           // context of queued deliveries
};

}  // namespace vemo::platform
