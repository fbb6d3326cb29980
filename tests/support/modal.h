#pragma once
// Driving modal windows from a test: acting on the next one once it is up, as the
// user would, and finding or closing the top-level windows a test left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <vector>

namespace vemo::testing {

namespace detail {

// The polls of when_modal() started by the running test.
inline std::vector<QPointer<QTimer>>& polls() {
  static std::vector<QPointer<QTimer>> all;
  return all;
}

// At the end of each test, a poll still waiting fails that test and stops: it
// must not act on a window of the next one.
class leftover_polls : public ::testing::EmptyTestEventListener {
  void OnTestEnd(const ::testing::TestInfo&) override {
    int left = 0;
    for (QPointer<QTimer>& p : polls())
      if (p && p->isActive()) {
        ++left;
        delete p.data();
      }
    polls().clear();
    if (left) ADD_FAILURE() << left << " window(s) awaited with when_modal never came up";
  }
};

}  // namespace detail

namespace detail {

inline void await_modal(std::function<void(QWidget*)> act, std::chrono::milliseconds patience,
                        bool skip_current) {
  [[maybe_unused]] static const bool watched = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new detail::leftover_polls);
    return true;
  }();
  auto* poll = new QTimer(QCoreApplication::instance());
  detail::polls().emplace_back(poll);
  QElapsedTimer waited;
  waited.start();
  QPointer<QWidget> from(skip_current ? QApplication::activeModalWidget() : nullptr);
  QObject::connect(poll, &QTimer::timeout, [poll, act = std::move(act), waited, patience,
                                            from]() mutable {
    QWidget* w = QApplication::activeModalWidget();
    if (from && w != from) from = nullptr;  // left: shown again, it counts as new
    if (w && w != from) {
      poll->stop();
      poll->deleteLater();
      // What the dialog queued when it showed (a deferred focus) runs first, however
      // late this poll came round on a busy machine.
      QPointer<QWidget> up(w);
      QCoreApplication::processEvents();
      if (!up) {
        ADD_FAILURE() << "the modal window closed before the test could act";
        return;
      }
      act(up);
      // A fatal failure inside `act` leaves its window up: hidden, its loop ends, and
      // the test fails instead of waiting for ever.
      if (up && up->isVisible() && ::testing::Test::HasFatalFailure()) up->hide();
    } else if (waited.elapsed() > patience.count()) {
      poll->stop();
      poll->deleteLater();
      ADD_FAILURE() << "no modal window came up";
    }
  });
  poll->start(10);
}

}  // namespace detail

// Runs `act` once on the window that is modal when the next 10 ms poll finds one up
// (hidden after it when `act` failed fatally). The window already modal when the
// poll starts is not it: work that processes events before it opens the awaited
// window (a wait notice) must not find the window it was started from.
// The poll belongs to the application and stops after `patience`, failing the
// running test, when no modal window came up; one still waiting when the test
// ends fails it.
inline void when_modal(std::function<void(QWidget*)> act,
                       std::chrono::milliseconds patience = std::chrono::seconds(30)) {
  detail::await_modal(std::move(act), patience, true);
}

// Runs `act` once on the window that is modal at the next poll, the one up now
// included: the window a test comes back to once the window on top of it closes.
inline void when_back(std::function<void(QWidget*)> act,
                      std::chrono::milliseconds patience = std::chrono::seconds(30)) {
  detail::await_modal(std::move(act), patience, false);
}

// Runs `act` on the first modal window of type T to come up, passing over the
// modal windows of other types that come before it.
template <class T>
void when_modal_as(std::function<void(T*)> act) {
  when_modal([act](QWidget* w) {
    if (auto* t = qobject_cast<T*>(w))
      act(t);
    else
      when_modal_as<T>(act);
  });
}

// The first visible top-level window of type T, or nullptr.
template <class T>
T* top_level() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<T*>(w); t && t->isVisible()) return t;
  return nullptr;
}

// Deletes the top-level windows of type T left (a window may go with its parent
// first), then what waits for deferred deletion.
template <class T>
void delete_top_levels() {
  std::vector<QPointer<T>> left;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* t = qobject_cast<T*>(w)) left.emplace_back(t);
  for (auto& t : left) delete t.data();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes the window it holds, when still shown, on leaving the scope: a test that
// fails part way through a modal window's loop leaves no window up.
struct close_on_exit {
  QPointer<QWidget> w;
  ~close_on_exit() {
    if (w && w->isVisible()) w->close();
  }
};

// Closes every top-level window, then deletes what waits for deferred deletion.
inline void close_top_levels() {
  for (QWidget* w : QApplication::topLevelWidgets()) w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace vemo::testing
