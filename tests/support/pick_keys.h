#pragma once
// Driving the next pop-up choice list by keys: the highlight one row down,
// then the key that leaves it (Esc or Enter), as the user would.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QString>
#include <QTest>

#include "platform/forms/choice_list.h"
#include "support/modal.h"

namespace vemo::testing {

// `highlighted` (when given) gets the text of the row left highlighted, trimmed.
inline void down_then(Qt::Key leave, QString* highlighted = nullptr) {
  when_modal([leave, highlighted](QWidget* w) {
    auto* l = qobject_cast<platform::choice_list*>(w);
    ASSERT_NE(l, nullptr) << "not a choice list";
    ASSERT_GE(l->list()->count(), 2) << "a list of one row shows no moved highlight";
    QTest::keyClick(l->list(), Qt::Key_Down);
    if (highlighted) *highlighted = l->list()->currentItem()->text().trimmed();
    QTest::keyClick(l->list(), leave);
  });
}

}  // namespace vemo::testing
